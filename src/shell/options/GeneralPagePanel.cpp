/*
 * Builds the General page's window and keeps it in step with CGeneralPage. The constructor lays
 * out the work, ground, shift, music and settings-file groups, and binds handlers that mostly
 * write straight into the page's Values or call its methods at once. ShowValues pushes every value
 * into the controls; ExchangeFromControls checks the sizes and the four shift numbers, then pulls
 * the text fields back. CheckGround is the one path by which typed sizes reach the page, used both
 * when an edit loses focus and on exchange.
 */
#include "shell/options/GeneralPagePanel.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/radiobut.h>

#include <optional>

#include "platform/desktop/ToolIcon.h"
#include "shell/options/GeneralPage.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"

using namespace option_panel;

CGeneralPagePanel::CGeneralPagePanel(wxWindow* parent, CGeneralPage& page,
                                     std::function<void()> reloadPages)
    : CPropertyPageWnd(parent), m_page(page), m_reloadPages(std::move(reloadPages)) {
    m_pName = Edit(this, 1230, 220);
    m_pDesigner = Edit(this, 1231, 220);
    m_pIntro = Edit(this, 1232, 220);
    auto* design = Group(this, "作品");
    design->Add(Row(this, "作品名稱", m_pName), 0, wxALL, 3);
    design->Add(Row(this, "設計者", m_pDesigner), 0, wxALL, 3);
    design->Add(Row(this, "作品說明", m_pIntro), 0, wxALL, 3);

    m_pWidth = Edit(this, 1005, 60);
    m_pLength = Edit(this, 1006, 60);
    // These are placeholders until ShowArea writes the page's area and ping text.
    m_pArea = Label(this, "0", 1287);
    m_pPing = Label(this, "0.00", 1288);
    auto* ground = Group(this, "範圍 ( 10..300 公尺 )");
    ground->Add(Row(this, "寬度", m_pWidth, "公尺"), 0, wxALL, 3);
    ground->Add(Row(this, "長度", m_pLength, "公尺"), 0, wxALL, 3);
    auto* area = new wxBoxSizer(wxHORIZONTAL);
    area->Add(m_pArea, 0, wxRIGHT, 4);
    area->Add(Label(this, "平方公尺"), 0, wxRIGHT, 12);
    area->Add(m_pPing, 0, wxRIGHT, 4);
    area->Add(Label(this, "坪"));
    ground->Add(area, 0, wxALL, 3);

    // wxRB_GROUP starts a new radio group, so this button and the next one exclude each other.
    m_pByOffset = new wxRadioButton(this, 1212, wxString::FromUTF8("偏移量"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    m_pToPosition = new wxRadioButton(this, 1213, wxString::FromUTF8("指定位置"));
    m_pOffsetX = Edit(this, 1136, 60);
    m_pOffsetY = Edit(this, 1137, 60);
    m_pPositionX = Edit(this, 1138, 60);
    m_pPositionY = Edit(this, 1140, 60);
    auto* shift = Group(this, "整體移動 (公分)");
    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    offsetRow->Add(m_pByOffset, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    offsetRow->Add(Row(this, "水平", m_pOffsetX), 0, wxRIGHT, 6);
    offsetRow->Add(Row(this, "垂直", m_pOffsetY));
    auto* positionRow = new wxBoxSizer(wxHORIZONTAL);
    positionRow->Add(m_pToPosition, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    positionRow->Add(Row(this, "水平", m_pPositionX), 0, wxRIGHT, 6);
    positionRow->Add(Row(this, "垂直", m_pPositionY));
    shift->Add(offsetRow, 0, wxALL, 3);
    shift->Add(positionRow, 0, wxALL, 3);

    m_pMusic = Edit(this, 1264, 220);
    auto* change = new wxButton(this, 1265, wxString::FromUTF8("變更"));
    auto* play = new wxBitmapButton(this, kPlayId, LoadToolIcon("music-play"));
    auto* stop = new wxBitmapButton(this, kStopId, LoadToolIcon("music-stop"));
    play->SetToolTip(wxString::FromUTF8("播放"));
    stop->SetToolTip(wxString::FromUTF8("停止"));
    m_pAutoPlay = Check(this, 1266, "自動播放");
    auto* musicRow = new wxBoxSizer(wxHORIZONTAL);
    // The music path takes the spare width of the row.
    musicRow->Add(m_pMusic, 1, wxRIGHT, 4);
    musicRow->Add(change, 0, wxRIGHT, 4);
    musicRow->Add(play, 0, wxRIGHT, 2);
    musicRow->Add(stop);
    auto* music = Group(this, "背景音樂");
    music->Add(musicRow, 0, wxEXPAND | wxALL, 3);
    music->Add(m_pAutoPlay, 0, wxALL, 3);

    m_pSaveAll = Check(this, 1299, "按 \"確定\" 時儲存設定檔,做為開啟新專案用");
    auto* saveFile = new wxButton(this, 1229, wxString::FromUTF8("另存設定檔"));
    auto* loadFile = new wxButton(this, 1197, wxString::FromUTF8("載入設定檔"));
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(saveFile, 0, wxRIGHT, 6);
    files->Add(loadFile);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(design, 0, wxEXPAND | wxALL, 3);
    sizer->Add(ground, 0, wxEXPAND | wxALL, 3);
    sizer->Add(shift, 0, wxEXPAND | wxALL, 3);
    sizer->Add(music, 0, wxEXPAND | wxALL, 3);
    sizer->Add(m_pSaveAll, 0, wxALL, 5);
    sizer->Add(files, 0, wxALL, 5);
    SetSizer(sizer);

    m_pWidth->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // Skip keeps the default focus handling. CheckGround can show a message box, so CallAfter
        // runs it once the focus event is done rather than inside it.
        event.Skip();
        CallAfter([this] { CheckGround(m_pWidth, false); });
    });
    m_pLength->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] { CheckGround(m_pLength, true); });
    });
    // The mode goes into the page's values at once, and only the matching pair of edits is
    // enabled.
    m_pByOffset->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_page.GetValues().positionMode = 0;
        EnableShiftEdits();
    });
    m_pToPosition->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_page.GetValues().positionMode = 1;
        EnableShiftEdits();
    });
    // Every change of the music text replaces the page's music and marks the design modified.
    m_pMusic->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.SetMusicText(TextOf(m_pMusic)); });
    change->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_page.ChooseMusic();
        // ChangeValue shows the chosen or cleared path without raising wxEVT_TEXT, so the handler
        // above does not run again.
        m_pMusic->ChangeValue(Utf8(m_page.GetValues().music));
    });
    play->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.PlayMusic(); });
    stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.StopMusic(); });
    m_pAutoPlay->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_page.GetValues().autoPlay = m_pAutoPlay->GetValue() ? 1 : 0;
    });
    m_pSaveAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_page.SetSaveAllSettings(m_pSaveAll->GetValue());
    });
    saveFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // If ExchangeWholeNumber rejects any shift edit, nothing is saved and that edit gets the
        // focus.
        if (ExchangeFromControls()) {
            m_page.SaveSettingsFile();
        }
    });
    loadFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // After a successful load, this window shows the new values and the other pages are told
        // to reload.
        if (m_page.LoadSettingsFile()) {
            ShowValues();
            if (m_reloadPages) {
                m_reloadPages();
            }
        }
    });
}

void CGeneralPagePanel::InitialisePage() {
    // The page first recomputes the ground from the settings and clears the offset; the controls
    // then show the result.
    m_page.InitialisePage();
    ShowValues();
}

void CGeneralPagePanel::ShowValues() {
    const CGeneralPage::Values& values = m_page.GetValues();
    m_pName->ChangeValue(Utf8(values.showName));
    m_pDesigner->ChangeValue(Utf8(values.designer));
    m_pIntro->ChangeValue(Utf8(values.intro));
    m_pWidth->ChangeValue(Utf8(WholeNumberText(values.width)));
    m_pLength->ChangeValue(Utf8(WholeNumberText(values.length)));
    m_pOffsetX->ChangeValue(Utf8(WholeNumberText(values.offsetX)));
    m_pOffsetY->ChangeValue(Utf8(WholeNumberText(values.offsetY)));
    m_pPositionX->ChangeValue(Utf8(WholeNumberText(values.positionX)));
    m_pPositionY->ChangeValue(Utf8(WholeNumberText(values.positionY)));
    (values.positionMode == 0 ? m_pByOffset : m_pToPosition)->SetValue(true);
    EnableShiftEdits();
    m_pMusic->ChangeValue(Utf8(values.music));
    m_pAutoPlay->SetValue(values.autoPlay != 0);
    m_pSaveAll->SetValue(m_page.GetSaveAllSettings() != 0);
    ShowArea();
}

void CGeneralPagePanel::ShowArea() {
    m_pArea->SetLabel(Utf8(m_page.GetAreaText()));
    m_pPing->SetLabel(Utf8(m_page.GetPingText()));
    // Layout lets the row resize for the new label widths, such as "0.00" growing to "181.50".
    Layout();
}

void CGeneralPagePanel::EnableShiftEdits() {
    const bool byOffset = m_page.GetValues().positionMode == 0;
    m_pOffsetX->Enable(byOffset);
    m_pOffsetY->Enable(byOffset);
    m_pPositionX->Enable(!byOffset);
    m_pPositionY->Enable(!byOffset);
}

void CGeneralPagePanel::CheckGround(wxTextCtrl* edit, bool length) {
    const std::string text = TextOf(edit);
    const CGeneralPage::Values& values = m_page.GetValues();
    const int kept = length ? values.length : values.width;
    // Text that already shows the kept size is left alone, so leaving an unchanged edit gives no
    // message and no modification: with a kept 20 and the text "20", the method returns here.
    if (text == WholeNumberText(kept)) {
        return;
    }
    const bool taken = length ? m_page.AcceptLength(text) : m_page.AcceptWidth(text);
    if (!taken) {
        // A refused size puts the kept number back in the edit; the area is refreshed in either
        // case.
        edit->ChangeValue(Utf8(WholeNumberText(kept)));
    }
    ShowArea();
}

bool CGeneralPagePanel::ExchangeFromControls() {
    // A refused size does not keep the page: the kept size stays.
    CheckGround(m_pLength, true);
    // Length is checked before width, so when both are out of range the length message comes
    // first.
    CheckGround(m_pWidth, false);
    CGeneralPage::Values& values = m_page.GetValues();
    std::optional<int> shift[4];
    wxTextCtrl* const edits[4] = {m_pOffsetX, m_pOffsetY, m_pPositionX, m_pPositionY};
    // All four numbers are parsed, the disabled ones too. The first one that ExchangeWholeNumber
    // rejects takes the focus, and false is returned before any value is written.
    for (int i = 0; i < 4; ++i) {
        shift[i] = ExchangeWholeNumber(TextOf(edits[i]));
        if (!shift[i]) {
            edits[i]->SetFocus();
            return false;
        }
    }
    values.offsetX = *shift[0];
    values.offsetY = *shift[1];
    values.positionX = *shift[2];
    values.positionY = *shift[3];
    // The text fields are copied only after every number has passed.
    values.showName = TextOf(m_pName);
    values.designer = TextOf(m_pDesigner);
    values.intro = TextOf(m_pIntro);
    values.music = TextOf(m_pMusic);
    values.autoPlay = m_pAutoPlay->GetValue() ? 1 : 0;
    // The plan's extent is refreshed on every successful exchange, whether or not the ground
    // changed.
    m_page.UpdatePlanExtent();
    return true;
}
