/*
 * Builds and drives the window of the 3D editing page: two edits for the smallest move length and
 * height, and a selection-frame group with a line or tube style, a colour swatch and a read-only
 * thickness with a spin. Each control hands its change to the C3DEditDlg page, which holds the
 * values and the document. ShowFrameStyle then redraws the frame group from the document's
 * settings, so the panel keeps no frame state of its own. InitialisePage fills the controls, and
 * ExchangeFromControls checks both step edits before the page may close.
 */
#include "shell/options/3DEditPanel.h"

#include <wx/radiobut.h>

#include "document/HousDoc.h"
#include "plan2d/ColourSwatch.h"
#include "shell/options/3DEditDlg.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"
#include "shell/widgets/StepSpin.h"

using namespace option_panel;

C3DEditPanel::C3DEditPanel(wxWindow* parent, C3DEditDlg& page)
    : CPropertyPageWnd(parent), m_page(page) {
    m_pLengthStep = Edit(this, 1108);
    m_pHeightStep = Edit(this, 1109);
    auto* steps = Group(this, "物件移動");
    steps->Add(Row(this, "最小移動距離", m_pLengthStep, "公分"), 0, wxALL, 4);
    steps->Add(Row(this, "最小移動高度", m_pHeightStep, "公分"), 0, wxALL, 4);

    m_pLines = new wxRadioButton(this, 1153, wxString::FromUTF8("單線式"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    m_pTubes = new wxRadioButton(this, 1154, wxString::FromUTF8("圓管式"));
    m_pColour = new CColourSwatch(this, 1155, 0);
    m_pThickness =
        new wxTextCtrl(this, 1156, wxString(), wxDefaultPosition, wxSize(40, -1), wxTE_READONLY);
    // The spin reports only a step count. The page changes the thickness and the panel re-reads
    // the result, so any limit the page applies is what shows.
    m_pThicknessSpin = new CStepSpin(this, 1157, [this](int stepCount) {
        m_page.StepFrameThickness(stepCount);
        ShowFrameStyle();
    });
    auto* thickness = new wxBoxSizer(wxHORIZONTAL);
    thickness->Add(Label(this, "粗細"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    thickness->Add(m_pThickness, 0, wxALIGN_CENTER_VERTICAL);
    thickness->Add(m_pThicknessSpin, 0, wxALIGN_CENTER_VERTICAL);
    auto* frame = Group(this, "選取框");
    frame->Add(m_pLines, 0, wxALL, 4);
    frame->Add(m_pTubes, 0, wxALL, 4);
    frame->Add(Row(this, "顏色", m_pColour), 0, wxALL, 4);
    frame->Add(thickness, 0, wxALL, 4);
    frame->Add(Label(this, "請按滑鼠左鍵雙擊顏色區框改變顏色"), 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(steps, 0, wxEXPAND | wxALL, 6);
    sizer->Add(frame, 0, wxEXPAND | wxALL, 6);
    SetSizer(sizer);

    // Each keystroke is checked, but only after the event returns, because CheckStep may rewrite
    // the edit's text.
    m_pLengthStep->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        CallAfter([this] { CheckStep(m_pLengthStep, true); });
    });
    m_pHeightStep->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        CallAfter([this] { CheckStep(m_pHeightStep, false); });
    });
    m_pLines->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        // Style 1 is lines and 2 is tubes. ShowFrameStyle treats any value other than 2 as lines.
        m_page.SetFrameStyle(1);
        ShowFrameStyle();
    });
    m_pTubes->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_page.SetFrameStyle(2);
        ShowFrameStyle();
    });
    OnDoubleClick(m_pColour, [this] {
        if (m_page.ChooseFrameColour()) {
            ShowFrameStyle();
        }
    });
}

void C3DEditPanel::InitialisePage() {
    m_pLengthStep->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().lengthOffset)));
    m_pHeightStep->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().heightOffset)));
    ShowFrameStyle();
}

void C3DEditPanel::ShowFrameStyle() {
    const HousSettings& settings = m_page.GetDocument().Settings();
    const bool tubes = settings.rodBoxStyle == 2;
    m_pLines->SetValue(!tubes);
    m_pTubes->SetValue(tubes);
    // Thickness applies only to tubes, so its text and spin are disabled for lines but still show
    // the stored thickness.
    m_pThickness->Enable(tubes);
    m_pThicknessSpin->Enable(tubes);
    m_pThickness->ChangeValue(Utf8(WholeNumberText(settings.rodBoxThickness)));
    m_pColour->SetColour(settings.rodBoxColor);
}

void C3DEditPanel::CheckStep(wxTextCtrl* edit, bool length) {
    const std::string text = TextOf(edit);
    const bool taken = length ? m_page.ChangeLengthOffset(text) : m_page.ChangeHeightOffset(text);
    if (!taken) {
        const int kept = length ? m_page.GetValues().lengthOffset : m_page.GetValues().heightOffset;
        // ChangeValue sends no wxEVT_TEXT, so putting the kept value back does not start another
        // check.
        edit->ChangeValue(Utf8(WholeNumberText(kept)));
    }
}

bool C3DEditPanel::ExchangeFromControls() {
    const C3DEditDlg::Values& values = m_page.GetValues();
    // Text that matches the kept value is not submitted again; otherwise the page decides. Length
    // is checked first, and a refusal returns before the height is looked at.
    const bool lengthTaken = TextOf(m_pLengthStep) == WholeNumberText(values.lengthOffset) ||
                             m_page.ChangeLengthOffset(TextOf(m_pLengthStep));
    if (!lengthTaken) {
        m_pLengthStep->ChangeValue(Utf8(WholeNumberText(values.lengthOffset)));
        m_pLengthStep->SetFocus();
        return false;
    }
    const bool heightTaken = TextOf(m_pHeightStep) == WholeNumberText(values.heightOffset) ||
                             m_page.ChangeHeightOffset(TextOf(m_pHeightStep));
    if (!heightTaken) {
        m_pHeightStep->ChangeValue(Utf8(WholeNumberText(values.heightOffset)));
        m_pHeightStep->SetFocus();
        return false;
    }
    return true;
}
