/*
 * Builds the plan drawing page's controls and moves values between them and the C2DEditDlg values
 * it is given. InitialisePage fills the radio groups, the level slider and the edits from those
 * values, and ExchangeFromControls reads them back. The level slider and the unit choice write
 * through as soon as they move. The arrow angle has its own check, which runs when its edit loses
 * focus and again on exchange. Two flags on the panel keep one angle from being judged twice, or
 * while its message is still up.
 */
#include "shell/options/2DEditPanel.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include <optional>

#include "shell/options/2DEditDlg.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"
#include "shell/options/OptionSettingRange.h"

using namespace option_panel;

namespace {

// Gives the first button of each array wxRB_GROUP, which starts a new exclusive group, so buttons
// of different arrays do not clear one another. Ids and labels pair with the buttons by position.
template <std::size_t N>
void MakeRadios(wxWindow* parent, std::array<wxRadioButton*, N>& radios,
                const std::array<int, N>& ids, const std::array<const char*, N>& labels,
                wxSizer* sizer) {
    for (std::size_t i = 0; i < N; ++i) {
        radios[i] = new wxRadioButton(parent, ids[i], wxString::FromUTF8(labels[i]),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        sizer->Add(radios[i], 0, wxALL, 2);
    }
}

// Checks the button whose position equals value and unchecks the rest, so a value outside 0..N-1
// leaves none checked. Enabled applies to all N buttons.
template <std::size_t N>
void CheckRadio(std::array<wxRadioButton*, N>& radios, int value, bool enabled = true) {
    for (std::size_t i = 0; i < N; ++i) {
        radios[i]->SetValue(static_cast<int>(i) == value);
        radios[i]->Enable(enabled);
    }
}

// Returns the position of the first checked button, or fallback when none is checked.
// ExchangeFromControls passes the kept value, so a group shown with nothing checked keeps that
// value.
template <std::size_t N>
int CheckedRadio(const std::array<wxRadioButton*, N>& radios, int fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (radios[i]->GetValue()) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

}  // namespace

C2DEditPanel::C2DEditPanel(wxWindow* parent, C2DEditDlg& page)
    : CPropertyPageWnd(parent), m_page(page) {
    auto* line = Group(this, "直線");
    MakeRadios<2>(this, m_lineStyle, {1416, 1417}, {"單線", "連續直線"}, line);
    auto* circle = Group(this, "圓");
    MakeRadios<4>(this, m_circleStyle, {1367, 1368, 1369, 1370},
                  {"中心點與半徑", "二點為直徑", "三點成圓", "矩形內切"}, circle);
    auto* arc = Group(this, "弧");
    MakeRadios<2>(this, m_arcStyle, {1376, 1377}, {"起點, 終點, 經過點", "起點, 終點, 圓中心點"},
                  arc);
    auto* curve = Group(this, "曲線");
    MakeRadios<2>(this, m_curveStyle, {1373, 1374}, {"起點, 終點, 控制一, 控制二", "依點順序繪製"},
                  curve);
    auto* grow = Group(this, "DXF長成3D結構物件預設值");
    MakeRadios<3>(this, m_growStruct, {1371, 1375, 1380}, {"長成牆", "長成天花板", "長成地板"},
                  grow);

    auto* level = Group(this, "弧、圓、曲線長成複雜度");
    m_pLevel =
        new wxSlider(this, 1379, 0, 0, C2DEditDlg::kMaxLevel, wxDefaultPosition, wxSize(180, -1));
    m_pLevelText = Label(this, "0", 1378);
    auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
    levelRow->Add(m_pLevel, 0, wxRIGHT, 6);
    levelRow->Add(m_pLevelText, 0, wxALIGN_CENTER_VERTICAL);
    level->Add(levelRow);

    m_pArrowAngle = Edit(this, 1427);
    m_pArrowLength = Edit(this, 1426);
    m_pLineWidth = Edit(this, 1231);
    wxArrayString units;
    for (const char* unit : {"1", "2", "5", "10", "20", "50"}) {
        units.Add(unit);
    }
    m_pDrawUnit = new wxChoice(this, 1198, wxDefaultPosition, wxDefaultSize, units);
    auto* arrow = Group(this, "箭頭");
    arrow->Add(Row(this, "角度", m_pArrowAngle, "度"), 0, wxALL, 2);
    arrow->Add(Row(this, "長度", m_pArrowLength, "公分"), 0, wxALL, 2);
    auto* width = Group(this, "線條厚度設定");
    width->Add(Row(this, "厚度", m_pLineWidth, "公分"), 0, wxALL, 2);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(line, 0, wxEXPAND | wxALL, 3);
    left->Add(circle, 0, wxEXPAND | wxALL, 3);
    left->Add(arc, 0, wxEXPAND | wxALL, 3);
    left->Add(curve, 0, wxEXPAND | wxALL, 3);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(level, 0, wxEXPAND | wxALL, 3);
    right->Add(grow, 0, wxEXPAND | wxALL, 3);
    right->Add(arrow, 0, wxEXPAND | wxALL, 3);
    right->Add(width, 0, wxEXPAND | wxALL, 3);
    right->Add(Row(this, "繪製單位長度", m_pDrawUnit), 0, wxALL, 3);
    right->Add(Label(this, "顯示倍率：100%", 1095), 0, wxALL, 3);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxALL, 3);
    sizer->Add(right, 0, wxALL, 3);
    SetSizer(sizer);

    // The level is written to the page values on every move rather than waiting for
    // ExchangeFromControls, and the label beside the slider follows it.
    m_pLevel->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_page.GetValues().level = m_pLevel->GetValue();
        m_pLevelText->SetLabel(wxString::Format("%d", m_pLevel->GetValue()));
    });
    m_pDrawUnit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_page.SelectDrawUnit(m_pDrawUnit->GetSelection());
    });
    m_pArrowAngle->Bind(wxEVT_KILL_FOCUS, &C2DEditPanel::OnArrowAngleLeft, this);
}

void C2DEditPanel::InitialisePage() {
    const C2DEditDlg::Values& values = m_page.GetValues();
    // The four drawing style groups are disabled while AreStylesEnabled is false; the grow group
    // stays enabled. ChangeValue below fills the edits without raising text events.
    const bool stylesEnabled = m_page.AreStylesEnabled();
    CheckRadio(m_lineStyle, values.lineStyle, stylesEnabled);
    CheckRadio(m_circleStyle, values.circleStyle, stylesEnabled);
    CheckRadio(m_arcStyle, values.arcStyle, stylesEnabled);
    CheckRadio(m_curveStyle, values.curveStyle, stylesEnabled);
    CheckRadio(m_growStruct, values.growStruct);
    m_pLevel->SetValue(values.level);
    m_pLevelText->SetLabel(wxString::Format("%d", values.level));
    m_pArrowAngle->ChangeValue(Utf8(DecimalNumberText(values.arrowAngle)));
    m_pArrowLength->ChangeValue(Utf8(DecimalNumberText(values.arrowLength)));
    m_pLineWidth->ChangeValue(Utf8(WholeNumberText(values.lineWidth)));
    m_pDrawUnit->SetSelection(m_page.GetDrawUnitSelection());
}

// The check waits until the click that took the focus is done; a 確定
// among them checks the angle itself, and the waiting check is dropped.
void C2DEditPanel::OnArrowAngleLeft(wxFocusEvent& event) {
    // Skip lets wx finish its own focus handling. The check itself is deferred with CallAfter and
    // runs only if nothing has cleared the waiting flag by then.
    event.Skip();
    m_angleCheckWaiting = true;
    CallAfter([this] {
        if (m_angleCheckWaiting) {
            CheckArrowAngle();
        }
    });
}

bool C2DEditPanel::CheckArrowAngle() {
    // Clearing the waiting flag first cancels any deferred check from OnArrowAngleLeft, whichever
    // call comes first. m_angleBeingChecked marks the span in which AcceptArrowAngle runs.
    m_angleCheckWaiting = false;
    if (m_angleBeingChecked) {
        return false;
    }
    const std::string angle = TextOf(m_pArrowAngle);
    // Text equal to the kept angle's own text counts as taken with no message. So leaving the edit
    // unchanged, for example still showing the angle loaded at opening, is silent.
    if (angle == DecimalNumberText(m_page.GetValues().arrowAngle)) {
        return true;
    }
    m_angleBeingChecked = true;
    const bool taken = m_page.AcceptArrowAngle(angle);
    m_angleBeingChecked = false;
    if (!taken) {
        m_pArrowAngle->ChangeValue(Utf8(DecimalNumberText(m_page.GetValues().arrowAngle)));
    }
    return taken;
}

bool C2DEditPanel::ExchangeFromControls() {
    C2DEditDlg::Values& values = m_page.GetValues();
    // The checks run angle, length, width in that order. Each refusal focuses its edit and returns
    // before any field below is written, so the length, width, styles and level stay as they were.
    if (!CheckArrowAngle()) {
        m_pArrowAngle->SetFocus();
        return false;
    }
    // The length must lie in its setting's own range. The width is taken as any whole number
    // ExchangeWholeNumber returns.
    const RealSettingRange lengthRange = GetRealSettingRange(&HousSettings::arrowLength);
    const std::optional<double> length = ExchangeDecimalNumberInRange(
        TextOf(m_pArrowLength), lengthRange.minimum, lengthRange.maximum);
    if (!length) {
        m_pArrowLength->SetFocus();
        return false;
    }
    const std::optional<int> width = ExchangeWholeNumber(TextOf(m_pLineWidth));
    if (!width) {
        m_pLineWidth->SetFocus();
        return false;
    }
    // The angle is not copied here, because a taken angle was already stored by AcceptArrowAngle
    // during CheckArrowAngle.
    values.lineStyle = CheckedRadio(m_lineStyle, values.lineStyle);
    values.circleStyle = CheckedRadio(m_circleStyle, values.circleStyle);
    values.arcStyle = CheckedRadio(m_arcStyle, values.arcStyle);
    values.curveStyle = CheckedRadio(m_curveStyle, values.curveStyle);
    values.growStruct = CheckedRadio(m_growStruct, values.growStruct);
    values.level = m_pLevel->GetValue();
    values.arrowLength = static_cast<float>(*length);
    values.lineWidth = *width;
    return true;
}
