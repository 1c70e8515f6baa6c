/*
 * Builds the input/output page's window over CIOSetting: a left column of DXF icon, picture, save
 * and reminder groups, and a right column for image output. The check boxes only enable their
 * edits. The backup choice, size-source buttons, standard-size choice, size edits and ratio lock
 * call the page at once, and ShowImageSize redisplays the size and estimate after a size changes.
 * InitialisePage fills every control from the page's values, and ExchangeFromControls validates
 * all number edits before copying any control back.
 */
#include "shell/options/IOSettingPanel.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include <optional>

#include "document/HousSettings.h"
#include "shell/options/IOSetting.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"
#include "shell/options/OptionSettingRange.h"

using namespace option_panel;

namespace {

// The number of an edit within the range the settings file keeps.
std::optional<int> ExchangeSetting(wxTextCtrl* edit, int32_t HousSettings::*member) {
    // The range comes from the settings member passed in, so each edit is checked against what its
    // HousSettings field allows; an edit that fails takes the focus, and nullopt is returned.
    const IntSettingRange range = GetIntSettingRange(member);
    std::optional<int> value =
        ExchangeWholeNumberInRange(TextOf(edit), range.minimum, range.maximum);
    if (!value) {
        edit->SetFocus();
    }
    return value;
}

}  // namespace

CIOSettingPanel::CIOSettingPanel(wxWindow* parent, CIOSetting& page,
                                 std::function<wxSize()> viewSize)
    : CPropertyPageWnd(parent), m_page(page), m_viewSize(std::move(viewSize)) {
    m_pDxfFullSize = Check(this, 1297, "以此長寬完全展開");
    m_pDxfHeight = Edit(this, 1382, 50);
    m_pDxfWidth = Edit(this, 1384, 50);
    auto* dxf = Group(this, "DXF圖示");
    dxf->Add(m_pDxfFullSize, 0, wxALL, 2);
    auto* dxfRow = Row(this, "高", m_pDxfHeight);
    dxfRow->Add(Row(this, "寬", m_pDxfWidth), 0, wxLEFT, 8);
    dxf->Add(dxfRow, 0, wxALL, 2);

    m_pFixedMapSize = Check(this, 1398, "自訂固定尺寸");
    m_pMapHeight = Edit(this, 1383, 50);
    m_pMapWidth = Edit(this, 1132, 50);
    auto* map = Group(this, "圖檔");
    map->Add(m_pFixedMapSize, 0, wxALL, 2);
    auto* mapRow = Row(this, "高", m_pMapHeight);
    mapRow->Add(Row(this, "寬", m_pMapWidth), 0, wxLEFT, 8);
    map->Add(mapRow, 0, wxALL, 2);

    m_pAutoSave = Check(this, 1019, "自動儲存");
    m_pSaveInterval = Edit(this, 1186, 50);
    m_pAutoBack = Check(this, 1020, "儲存時製作備份");
    wxArrayString counts;
    // Choice index 0..4 stands for 1..5 backups; SelectBackupCount adds the 1.
    for (const char* count : {"1", "2", "3", "4", "5"}) {
        counts.Add(count);
    }
    m_pBackups = new wxChoice(this, 1187, wxDefaultPosition, wxDefaultSize, counts);
    auto* save = Group(this, "存檔");
    auto* autoRow = new wxBoxSizer(wxHORIZONTAL);
    autoRow->Add(m_pAutoSave, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    autoRow->Add(m_pSaveInterval, 0, wxALIGN_CENTER_VERTICAL);
    autoRow->Add(Label(this, "分鐘"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    save->Add(autoRow, 0, wxALL, 2);
    auto* backRow = new wxBoxSizer(wxHORIZONTAL);
    backRow->Add(m_pAutoBack, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    backRow->Add(m_pBackups, 0, wxALIGN_CENTER_VERTICAL);
    save->Add(backRow, 0, wxALL, 2);

    m_pPromptSave = Check(this, 1510, "啟動");
    m_pPromptNew = Edit(this, 1511, 50);
    m_pPromptPer = Edit(this, 1104, 50);
    auto* remind = Group(this, "存檔提醒");
    remind->Add(m_pPromptSave, 0, wxALL, 2);
    remind->Add(Row(this, "新設計案", m_pPromptNew, "分鐘後提醒"), 0, wxALL, 2);
    remind->Add(Row(this, "存檔後每", m_pPromptPer, "分鐘提醒"), 0, wxALL, 2);

    m_pSourceView = new wxRadioButton(this, 1172, wxString::FromUTF8("目前顯示範圍"),
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pSourceStandard = new wxRadioButton(this, 1170, wxString::FromUTF8("標準"));
    m_pSourceUser = new wxRadioButton(this, 1171, wxString::FromUTF8("使用者設定"));
    wxArrayString sizes;
    // The labels come from the page's table in order, so the choice index equals the standard-size
    // index.
    for (int i = 0; i < CIOSetting::kStandardSizeCount; ++i) {
        const CIOSetting::Size size = CIOSetting::GetStandardSize(i);
        sizes.Add(wxString::Format("%d x %d ", size.width, size.height) +
                  wxString::FromUTF8("像素"));
    }
    m_pStandardSize = new wxChoice(this, 1169, wxDefaultPosition, wxDefaultSize, sizes);
    m_pImageWidth = Edit(this, 1005, 60);
    m_pImageHeight = Edit(this, 1007, 60);
    m_pRatioLock = Check(this, 1288, "比例固定");
    // The slider runs 0..kMaxQuality, and its position is the quality value itself.
    m_pQuality =
        new wxSlider(this, 1067, 0, 0, CIOSetting::kMaxQuality, wxDefaultPosition, wxSize(140, -1));
    m_pBits = Label(this, "24", 1173);
    m_pEstimate = Label(this, "0", 1175);
    // The area label is filled only while the view is the size source.
    m_pArea = Label(this, "", 1174);
    auto* image = Group(this, "影像輸出");
    image->Add(m_pSourceView, 0, wxALL, 2);
    image->Add(Row(this, "範圍大小", m_pArea), 0, wxLEFT, 20);
    auto* standardRow = new wxBoxSizer(wxHORIZONTAL);
    standardRow->Add(m_pSourceStandard, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    standardRow->Add(m_pStandardSize, 0, wxALIGN_CENTER_VERTICAL);
    image->Add(standardRow, 0, wxALL, 2);
    image->Add(m_pSourceUser, 0, wxALL, 2);
    auto* sizeRow = Row(this, "寬度", m_pImageWidth);
    sizeRow->Add(Row(this, "高度", m_pImageHeight), 0, wxLEFT, 8);
    image->Add(sizeRow, 0, wxALL, 2);
    image->Add(m_pRatioLock, 0, wxALL, 2);
    auto* quality = Row(this, "一般", m_pQuality, "最佳");
    image->Add(quality, 0, wxALL, 2);
    auto* info = Row(this, "位元數", m_pBits);
    info->Add(Label(this, "影像訊息"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    info->Add(m_pEstimate, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    info->Add(Label(this, "KB"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    image->Add(info, 0, wxALL, 2);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(dxf, 0, wxEXPAND | wxALL, 3);
    left->Add(map, 0, wxEXPAND | wxALL, 3);
    left->Add(save, 0, wxEXPAND | wxALL, 3);
    left->Add(remind, 0, wxEXPAND | wxALL, 3);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxALL, 3);
    sizer->Add(image, 0, wxALL, 6);
    SetSizer(sizer);

    for (wxCheckBox* box :
         {m_pDxfFullSize, m_pFixedMapSize, m_pAutoSave, m_pAutoBack, m_pPromptSave}) {
        // These boxes only change which edits are enabled; their checked state reaches the page in
        // ExchangeFromControls.
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableControls(); });
    }
    m_pBackups->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The backup count goes to the document settings at once, not on OK.
        m_page.SelectBackupCount(m_pBackups->GetSelection());
    });
    // Each source button goes through SelectSizeSource, which updates the page and the enabled
    // controls together.
    m_pSourceView->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectSizeSource(0); });
    m_pSourceStandard->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectSizeSource(1); });
    m_pSourceUser->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectSizeSource(2); });
    m_pStandardSize->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_page.SelectStandardSize(m_pStandardSize->GetSelection());
        ShowImageSize();
    });
    // wxEVT_TEXT fires on each change, and CallAfter runs the check after the event has been
    // handled. ChangeValue, which is used to show sizes, raises no wxEVT_TEXT, so showing a size
    // does not start another check.
    m_pImageWidth->Bind(wxEVT_TEXT,
                        [this](wxCommandEvent&) { CallAfter([this] { OnImageSizeText(true); }); });
    m_pImageHeight->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { CallAfter([this] { OnImageSizeText(false); }); });
    m_pRatioLock->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // Locking takes the ratio of the size the page holds now.
        m_page.SetRatioLock(m_pRatioLock->GetValue() ? 1 : 0);
    });
}

void CIOSettingPanel::InitialisePage() {
    const CIOSetting::Values& values = m_page.GetValues();
    m_pDxfFullSize->SetValue(values.dxfFullSize != 0);
    m_pDxfHeight->ChangeValue(Utf8(WholeNumberText(values.dxfHeight)));
    m_pDxfWidth->ChangeValue(Utf8(WholeNumberText(values.dxfWidth)));
    m_pFixedMapSize->SetValue(values.fixedMapSize != 0);
    m_pMapHeight->ChangeValue(Utf8(WholeNumberText(values.mapHeight)));
    m_pMapWidth->ChangeValue(Utf8(WholeNumberText(values.mapWidth)));
    m_pAutoSave->SetValue(values.autoSave != 0);
    m_pSaveInterval->ChangeValue(Utf8(WholeNumberText(values.saveInterval)));
    m_pAutoBack->SetValue(values.autoBack != 0);
    m_pBackups->SetSelection(m_page.GetBackupSelection());
    m_pPromptSave->SetValue(values.promptSave != 0);
    m_pPromptNew->ChangeValue(Utf8(WholeNumberText(values.promptNew)));
    m_pPromptPer->ChangeValue(Utf8(WholeNumberText(values.promptPer)));
    // The standard-size choice shows the kept index even when another source is active.
    m_pStandardSize->SetSelection(values.standardSize);
    m_pRatioLock->SetValue(values.ratioLock != 0);
    m_pQuality->SetValue(values.quality);
    // A 32-bit screen is shown as 24, as GetShownBitsPerPixel reports.
    m_pBits->SetLabel(wxString::Format("%d", m_page.GetShownBitsPerPixel()));
    (values.sizeSource == 0   ? m_pSourceView
     : values.sizeSource == 1 ? m_pSourceStandard
                              : m_pSourceUser)
        ->SetValue(true);
    // Re-applying the source can replace the image size (the view size for 0, the table size for
    // 1), and only then does SetRatioLock compute the ratio from the final size.
    SelectSizeSource(values.sizeSource);
    m_page.SetRatioLock(values.ratioLock);
    // EnableControls runs last, after the check boxes have been set from the values.
    EnableControls();
}

void CIOSettingPanel::SelectSizeSource(int source) {
    // With no view-size callback the view is 0 by 0, which the page then clamps into the dsgWidth
    // range for source 0.
    const wxSize view = m_viewSize ? m_viewSize() : wxSize();
    m_page.SelectSizeSource(source, view.x, view.y);
    // Only the standard source enables the choice, and only the user source enables the size edits
    // and the ratio lock.
    m_pStandardSize->Enable(source == 1);
    m_pStandardSize->SetSelection(m_page.GetValues().standardSize);
    const bool user = source == 2;
    m_pRatioLock->Enable(user);
    m_pImageWidth->Enable(user);
    m_pImageHeight->Enable(user);
    m_pArea->SetLabel(source == 0 ? wxString::Format("%d x %d", view.x, view.y) : wxString());
    ShowImageSize();
}

void CIOSettingPanel::ShowImageSize() {
    m_pImageWidth->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().imageWidth)));
    m_pImageHeight->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().imageHeight)));
    m_pEstimate->SetLabel(
        wxString::Format("%lld", static_cast<long long>(m_page.GetEstimatedKBytes())));
    // Layout lets the row resize as the number of digits in the estimate changes.
    Layout();
}

// A refused size shows the kept one again; a taken one moves the other side
// with the lock.
void CIOSettingPanel::OnImageSizeText(bool width) {
    wxTextCtrl* edit = width ? m_pImageWidth : m_pImageHeight;
    const int kept = width ? m_page.GetValues().imageWidth : m_page.GetValues().imageHeight;
    const std::string text = TextOf(edit);
    // If the text already matches the kept size, nothing is done: with a kept 800 and the text
    // "800", the method returns here.
    if (text == WholeNumberText(kept)) {
        return;
    }
    if (width ? m_page.ChangeImageWidth(text) : m_page.ChangeImageHeight(text)) {
        // ShowImageSize redraws both edits and the estimate after a size is taken.
        ShowImageSize();
    } else {
        edit->ChangeValue(Utf8(WholeNumberText(kept)));
    }
}

void CIOSettingPanel::EnableControls() {
    // Enabling follows the check boxes' current state, not the page's values, so it matches what
    // is shown even before an exchange.
    m_pDxfHeight->Enable(m_pDxfFullSize->GetValue());
    m_pDxfWidth->Enable(m_pDxfFullSize->GetValue());
    m_pMapHeight->Enable(m_pFixedMapSize->GetValue());
    m_pMapWidth->Enable(m_pFixedMapSize->GetValue());
    m_pSaveInterval->Enable(m_pAutoSave->GetValue());
    m_pBackups->Enable(m_pAutoBack->GetValue());
    m_pPromptNew->Enable(m_pPromptSave->GetValue());
    m_pPromptPer->Enable(m_pPromptSave->GetValue());
}

bool CIOSettingPanel::ExchangeFromControls() {
    using S = HousSettings;
    // The edits are checked in this order, disabled ones included; the first one that fails
    // returns false with nothing written to the page.
    const std::optional<int> dxfHeight = ExchangeSetting(m_pDxfHeight, &S::dxfHeight);
    if (!dxfHeight) {
        return false;
    }
    const std::optional<int> dxfWidth = ExchangeSetting(m_pDxfWidth, &S::dxfWidth);
    if (!dxfWidth) {
        return false;
    }
    const std::optional<int> mapHeight = ExchangeSetting(m_pMapHeight, &S::mapHeight);
    if (!mapHeight) {
        return false;
    }
    const std::optional<int> mapWidth = ExchangeSetting(m_pMapWidth, &S::mapWidth);
    if (!mapWidth) {
        return false;
    }
    const std::optional<int> interval = ExchangeSetting(m_pSaveInterval, &S::saveInterval);
    if (!interval) {
        return false;
    }
    const std::optional<int> imageWidth = ExchangeSetting(m_pImageWidth, &S::dsgWidth);
    if (!imageWidth) {
        return false;
    }
    const std::optional<int> imageHeight = ExchangeSetting(m_pImageHeight, &S::dsgHeight);
    if (!imageHeight) {
        return false;
    }
    const std::optional<int> promptNew = ExchangeSetting(m_pPromptNew, &S::promptNew);
    if (!promptNew) {
        return false;
    }
    const std::optional<int> promptPer = ExchangeSetting(m_pPromptPer, &S::promptPer);
    if (!promptPer) {
        return false;
    }
    // The values are written only after every number has passed. The size source and standard
    // index are not read here, because their handlers have already stored them.
    CIOSetting::Values& values = m_page.GetValues();
    values.dxfFullSize = m_pDxfFullSize->GetValue() ? 1 : 0;
    values.dxfHeight = *dxfHeight;
    values.dxfWidth = *dxfWidth;
    values.fixedMapSize = m_pFixedMapSize->GetValue() ? 1 : 0;
    values.mapHeight = *mapHeight;
    values.mapWidth = *mapWidth;
    values.autoSave = m_pAutoSave->GetValue() ? 1 : 0;
    values.saveInterval = *interval;
    values.autoBack = m_pAutoBack->GetValue() ? 1 : 0;
    values.imageWidth = *imageWidth;
    values.imageHeight = *imageHeight;
    values.ratioLock = m_pRatioLock->GetValue() ? 1 : 0;
    values.quality = m_pQuality->GetValue();
    values.promptSave = m_pPromptSave->GetValue() ? 1 : 0;
    values.promptNew = *promptNew;
    values.promptPer = *promptPer;
    return true;
}
