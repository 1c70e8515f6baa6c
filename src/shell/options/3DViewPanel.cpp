/*
 * Builds and drives the 3D view page's window. Most controls pass their change straight to
 * C3DViewDlg, which applies it to the view, and the panel then redraws from the page's values so
 * clamped or synchronised results show. The check boxes write the page's values directly.
 * InitialisePage fills every control from the page and the document's settings, and
 * ExchangeFromControls checks the horizon and far depth texts before copying the check boxes into
 * the page. Redraws use ChangeValue, which raises no wxEVT_TEXT, so they do not start the text
 * handlers again.
 */
#include "shell/options/3DViewPanel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <optional>

#include "document/HousDoc.h"
#include "plan2d/ColourSwatch.h"
#include "shell/options/3DViewDlg.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"
#include "shell/widgets/StepSpin.h"

using namespace option_panel;

namespace {

// These arrays are indexed by C3DViewDlg::Component, so entry 0 is red, 1 is green and 2 is blue;
// all three must keep that order.
constexpr std::array<int, 3> kSliderIds = {1017, 1019, 1021};
constexpr std::array<int, 3> kTextIds = {1018, 1020, 1022};
constexpr std::array<const char*, 3> kComponentNames = {"紅", "綠", "藍"};

// These members are paired by index with the check boxes built from switches in the constructor.
// Both lists must stay in the same order: wall lock, lights, shadow, reflection, textures.
int32_t OptionPageValues::*const kSwitchMembers[5] = {
    &OptionPageValues::wallLock, &OptionPageValues::showLight, &OptionPageValues::showShadow,
    &OptionPageValues::showMirror, &OptionPageValues::showTexture};

}  // namespace

C3DViewPanel::C3DViewPanel(wxWindow* parent, C3DViewDlg& page)
    : CPropertyPageWnd(parent), m_page(page) {
    m_pPicture =
        new wxTextCtrl(this, 1247, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
    auto* change = new wxButton(this, 1140, wxString::FromUTF8("變更"));
    auto* remove = new wxButton(this, 1141, wxString::FromUTF8("刪除"));
    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    pictureRow->Add(m_pPicture, 1, wxRIGHT, 4);
    pictureRow->Add(change, 0, wxRIGHT, 4);
    pictureRow->Add(remove);
    wxArrayString backgrounds;
    for (const char* name : {"白色", "黑色", "預設值"}) {
        backgrounds.Add(wxString::FromUTF8(name));
    }
    m_pBackground = new wxChoice(this, 1204, wxDefaultPosition, wxDefaultSize, backgrounds);
    m_pHorizon = Edit(this, 1308, 50);
    auto* horizonSpin = new CStepSpin(this, 1107, [this](int steps) {
        m_page.StepHorizon(steps);
        // The edit shows the page's value rather than its own sum, so the clamp is visible: 100
        // stepped up stays 100.
        m_pHorizon->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().horizon)));
    });
    auto* horizonRow = Row(this, "地平面位置比例", m_pHorizon);
    horizonRow->Add(horizonSpin, 0, wxALIGN_CENTER_VERTICAL);
    horizonRow->Add(Label(this, "(上) 100% - 0% (下)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto* background = Group(this, "3D景觀背景圖");
    background->Add(pictureRow, 0, wxEXPAND | wxALL, 4);
    background->Add(Row(this, "背景色", m_pBackground), 0, wxALL, 4);
    background->Add(horizonRow, 0, wxALL, 4);

    auto* ambient = Group(this, "設定環境光源");
    for (std::size_t i = 0; i < 3; ++i) {
        m_ambientSliders[i] =
            new wxSlider(this, kSliderIds[i], 0, 0, 255, wxDefaultPosition, wxSize(160, -1));
        m_ambientTexts[i] = Edit(this, kTextIds[i], 44);
        auto* row = Row(this, kComponentNames[i], m_ambientSliders[i]);
        row->Add(m_ambientTexts[i], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        ambient->Add(row, 0, wxALL, 2);
        m_ambientSliders[i]->Bind(wxEVT_SLIDER, [this, i](wxCommandEvent&) {
            m_page.MoveAmbient(static_cast<C3DViewDlg::Component>(i),
                               m_ambientSliders[i]->GetValue());
            // All three rows are redrawn because sync may have moved the other two.
            ShowAmbient();
        });
        m_ambientTexts[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
            // Handling is deferred so the text is read after the event returns. A refusal's
            // message and the text reset then run outside the text event.
            CallAfter([this, i] { OnAmbientText(static_cast<int>(i)); });
        });
    }
    m_pPreview = Check(this, 1023, "立即顯示");
    m_pSync = Check(this, 1043, "同步");
    m_pAmbient = new CColourSwatch(this, 1471, 0);
    auto* ambientRow = new wxBoxSizer(wxHORIZONTAL);
    ambientRow->Add(m_pPreview, 0, wxRIGHT, 8);
    ambientRow->Add(m_pSync, 0, wxRIGHT, 8);
    ambientRow->Add(m_pAmbient);
    ambient->Add(ambientRow, 0, wxALL, 4);

    m_pFarDepth = Edit(this, 1254, 70);
    auto* farSpin = new CStepSpin(this, 1255, [this](int steps) {
        m_page.StepFarDepth(steps);
        m_pFarDepth->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().farDepth)));
    });
    auto* farRow = Row(this, "最遠視野深度 >= 10 公尺", m_pFarDepth);
    farRow->Add(farSpin, 0, wxALIGN_CENTER_VERTICAL);
    farRow->Add(Label(this, "公尺"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    // The slider covers 30..90 degrees and starts at 45 until InitialisePage sets the document's
    // angle.
    m_pViewAngle = new wxSlider(this, 1290, 45, 30, 90, wxDefaultPosition, wxSize(160, -1));
    m_pViewAngleText = Label(this, "45", 1289);
    auto* angleRow = Row(this, "視角調整", m_pViewAngle);
    angleRow->Add(m_pViewAngleText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    angleRow->Add(Label(this, "度"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    m_pGridColour = new CColourSwatch(this, 1469, 0);
    m_pLevelShadow = Check(this, 1497, "陰影依所在樓層顯示");

    auto* startup = Group(this, "開機初始狀態");
    const std::array<std::pair<int, const char*>, 5> switches = {{{1300, "牆鎖定"},
                                                                  {1303, "顯示光源外型"},
                                                                  {1302, "顯示陰影"},
                                                                  {1301, "顯示反射"},
                                                                  {1470, "顯示貼圖"}}};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        m_switches[i] = Check(this, switches[i].first, switches[i].second);
        startup->Add(m_switches[i], 0, wxALL, 2);
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(background, 0, wxEXPAND | wxALL, 3);
    left->Add(ambient, 0, wxEXPAND | wxALL, 3);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(farRow, 0, wxALL, 5);
    right->Add(angleRow, 0, wxALL, 5);
    right->Add(Row(this, "3D格線顏色", m_pGridColour), 0, wxALL, 5);
    right->Add(m_pLevelShadow, 0, wxALL, 5);
    right->Add(startup, 0, wxEXPAND | wxALL, 3);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxALL, 3);
    sizer->Add(right, 0, wxALL, 3);
    SetSizer(sizer);

    change->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_page.ChooseBackgroundPicture()) {
            m_pPicture->ChangeValue(Utf8(m_page.GetValues().backgroundFile));
        }
    });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_page.RemoveBackgroundPicture();
        m_pPicture->ChangeValue(wxString());
    });
    // The page clamps the selection index and applies it at once.
    m_pBackground->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_page.SelectBackgroundColour(m_pBackground->GetSelection());
    });
    m_pPreview->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The flag is written straight into the page values, so the next MoveAmbient uses it at
        // once.
        m_page.GetValues().preview = m_pPreview->GetValue() ? 1 : 0;
    });
    m_pSync->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_page.GetValues().syncColour = m_pSync->GetValue() ? 1 : 0;
    });
    OnDoubleClick(m_pAmbient, [this] {
        if (m_page.ChooseAmbientColour()) {
            ShowAmbient();
        }
    });
    OnDoubleClick(m_pGridColour, [this] {
        if (m_page.ChooseGridColour()) {
            // The swatch reads the colour back from the settings, where ChooseGridColour stored
            // it.
            m_pGridColour->SetColour(m_page.GetDocument().Settings().grid3DColor);
        }
    });
    m_pFarDepth->Bind(wxEVT_KILL_FOCUS, &C3DViewPanel::OnFarDepthLeft, this);
    m_pViewAngle->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& event) {
        // The event is skipped so the slider's own handling still runs. The text and view angle
        // follow on release as well as on each move.
        event.Skip();
        m_pViewAngleText->SetLabel(wxString::Format("%d", m_pViewAngle->GetValue()));
        m_page.SetViewAngle(m_pViewAngle->GetValue());
    });
    m_pViewAngle->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_pViewAngleText->SetLabel(wxString::Format("%d", m_pViewAngle->GetValue()));
        m_page.SetViewAngle(m_pViewAngle->GetValue());
    });
}

void C3DViewPanel::InitialisePage() {
    const C3DViewDlg::Values& values = m_page.GetValues();
    const HousSettings& settings = m_page.GetDocument().Settings();
    m_pPicture->ChangeValue(Utf8(values.backgroundFile));
    // The background choice and the view angle come from the settings, not the page values,
    // because the page keeps them only there.
    m_pBackground->SetSelection(settings.bgColor);
    m_pHorizon->ChangeValue(Utf8(WholeNumberText(values.horizon)));
    m_pPreview->SetValue(values.preview != 0);
    m_pSync->SetValue(values.syncColour != 0);
    ShowAmbient();
    m_pFarDepth->ChangeValue(Utf8(WholeNumberText(values.farDepth)));
    m_pViewAngle->SetValue(settings.viewAngle);
    m_pViewAngleText->SetLabel(wxString::Format("%d", settings.viewAngle));
    m_pGridColour->SetColour(settings.grid3DColor);
    m_pLevelShadow->SetValue(values.showLevelShadow != 0);
    const OptionPageValues& switches = m_page.GetStartupSwitches();
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
        // Each box shows its switch through the member pointer at the same index.
        m_switches[i]->SetValue(switches.*kSwitchMembers[i] != 0);
    }
}

void C3DViewPanel::ShowAmbient() {
    const C3DViewDlg::Values& values = m_page.GetValues();
    const std::array<int, 3> components = {values.red, values.green, values.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        m_ambientSliders[i]->SetValue(components[i]);
        m_ambientTexts[i]->ChangeValue(Utf8(WholeNumberText(components[i])));
    }
    m_pAmbient->SetColour(m_page.GetAmbientColour());
}

void C3DViewPanel::OnAmbientText(int component) {
    // TypeAmbient's result is not needed, since ShowAmbient shows either the accepted value or,
    // after a refusal, the kept one. Typing 300 digit by digit accepts 3 and 30, then refuses 300
    // and shows 30 again.
    const std::string text = TextOf(m_ambientTexts[static_cast<std::size_t>(component)]);
    m_page.TypeAmbient(static_cast<C3DViewDlg::Component>(component), text);
    ShowAmbient();
}

void C3DViewPanel::OnFarDepthLeft(wxFocusEvent& event) {
    // The event is skipped so focus handling continues, and the check waits until the focus change
    // is done.
    event.Skip();
    CallAfter([this] {
        if (!m_page.LeaveFarDepth(TextOf(m_pFarDepth))) {
            m_pFarDepth->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().farDepth)));
        }
    });
}

bool C3DViewPanel::ExchangeFromControls() {
    C3DViewDlg::Values& values = m_page.GetValues();
    const std::string far = TextOf(m_pFarDepth);
    // A changed far depth goes through the same check as leaving the edit. A refused one is reset
    // to the kept depth, so the range check below then sees a valid number.
    if (far != WholeNumberText(values.farDepth) && !m_page.LeaveFarDepth(far)) {
        m_pFarDepth->ChangeValue(Utf8(WholeNumberText(values.farDepth)));
    }
    // A horizon that yields no whole number in 0..100 stops the exchange with focus on its edit.
    const std::optional<int> horizon = ExchangeWholeNumberInRange(TextOf(m_pHorizon), 0, 100);
    if (!horizon) {
        m_pHorizon->SetFocus();
        return false;
    }
    const std::optional<int> depth =
        ExchangeWholeNumberInRange(TextOf(m_pFarDepth), 0, C3DViewDlg::kMaxFarDepth);
    if (!depth) {
        m_pFarDepth->SetFocus();
        return false;
    }
    // The fields below are copied only after both checks pass.
    values.horizon = *horizon;
    values.farDepth = *depth;
    values.preview = m_pPreview->GetValue() ? 1 : 0;
    values.syncColour = m_pSync->GetValue() ? 1 : 0;
    values.showLevelShadow = m_pLevelShadow->GetValue() ? 1 : 0;
    OptionPageValues& switches = m_page.GetStartupSwitches();
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
        switches.*kSwitchMembers[i] = m_switches[i]->GetValue() ? 1 : 0;
    }
    return true;
}
