/*
 * Runs the progress window. MakeWindow builds the text, bar and abort button, centres the box,
 * shows it and starts a CPumpedOperation that lasts as long as the object. Before that, the
 * setters only record the line and position in m_line and m_position, and the controls are filled
 * from them when they exist. This lets an object made without a window be given one later with its
 * state as it stands. Each step goes through m_position and then the gauge.
 */
#include "shell/progress/ProgressDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/Prompt.h"

namespace {

wxString ToWx(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// With no active document, nothing is raised or cleared.
void SetActiveAbortFlag(int32_t flag) {
    if (CHousDoc* document = GetActiveHousDoc()) {
        document->SetAbort(flag);
    }
}

}  // namespace

// Leaves every control pointer null, so the setters only store their values until a window is
// made.
CProgressDlg::CProgressDlg(wxWindow* parent) : m_pParentWindow(parent) {}

CProgressDlg::CProgressDlg(wxWindow* parent, std::string_view text, int range, bool abortButton)
    : m_pParentWindow(parent), m_abortButton(abortButton), m_keptText(text) {
    // Runs before the setters, so the text and bar values go straight into the new controls.
    Create();
    SetText(text);
    SetPos(0);
    SetRange(0, range);
    SetStep(1);
}

bool CProgressDlg::Create() {
    return MakeWindow(true);
}

bool CProgressDlg::CreateForRunningOperation() {
    return MakeWindow(false);
}

bool CProgressDlg::MakeWindow(bool lowerAbortFlag) {
    // A caption-less box over its parent, as long as the operation runs.
    if (!wxDialog::Create(m_pParentWindow, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxBORDER_RAISED)) {
        return false;
    }
    m_pText = new wxStaticText(this, kTextId, wxString());
    m_pGauge = new wxGauge(this, kProgressId, m_position.GetGaugeRange());
    m_pAbortButton = new wxButton(this, kAbortId, wxString::FromUTF8("中斷"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pText, 0, wxEXPAND | wxALL, 8);
    sizer->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(m_pAbortButton, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    // The minimum is given in dialog units, so it scales with the dialog font.
    SetMinClientSize(ConvertDialogToPixels(wxSize(186, 54)));
    Fit();
    // Written after the fit, as when the text follows the window: the box
    // keeps one size whatever the line.
    m_pText->SetLabel(ToWx(m_line));

    // Centres over the parent window, or over the display when there is no parent.
    const wxRect over =
        m_pParentWindow != nullptr ? m_pParentWindow->GetScreenRect() : wxDisplay().GetGeometry();
    // A rectangle whose right edge is not past x = 0 leaves the box at its default position.
    if (over.GetRight() > 0) {
        const wxSize size = GetSize();
        Move(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    }

    // Only Create lowers the flag. A window made for a running operation keeps whatever abort the
    // user has already asked for.
    if (lowerAbortFlag) {
        SetActiveAbortFlag(0);
    }
    m_pAbortButton->Show(m_abortButton);
    m_pAbortButton->Bind(wxEVT_BUTTON, &CProgressDlg::OnAbort, this);
    ShowPosition();
    Show();
    // Started after the window is shown. It stays in effect until the object is destroyed.
    m_operation.emplace(this);
    return true;
}

void CProgressDlg::StartStage(std::string_view text, int range, int step, bool abortButton) {
    m_keptText = text;
    SetText(text);
    SetPos(0);
    SetRange(0, range);
    SetStep(step);
    SetActiveAbortFlag(0);
    // The button is shown or hidden, and the box refitted, only when the wanted state changes.
    if (abortButton == m_abortButton) {
        return;
    }
    m_abortButton = abortButton;
    // Without a window only the wanted state is stored, and MakeWindow applies it later.
    if (m_pAbortButton != nullptr) {
        m_pAbortButton->Show(abortButton);
        Fit();
    }
}

void CProgressDlg::SetText(std::string_view text) {
    // Kept even without a window, so MakeWindow can show the latest line.
    m_line = text;
    if (m_pText != nullptr) {
        m_pText->SetLabel(ToWx(text));
    }
}

void CProgressDlg::SetPos(int position) {
    m_position.SetPos(position);
    ShowPosition();
}

void CProgressDlg::SetRange(int low, int high) {
    m_position.SetRange(low, high);
    ShowPosition();
}

void CProgressDlg::SetStep(int step) {
    m_position.SetStep(step);
}

void CProgressDlg::StepIt() {
    // The kept text replaces any line set since the last step; with no kept text the current line
    // stays.
    if (!m_keptText.empty()) {
        SetText(m_keptText);
    }
    HandlePendingEvents();
    m_position.StepIt();
    ShowPosition();
}

void CProgressDlg::HandlePendingEvents() {
    // Only when no other step is handling events already: a step reached
    // from inside the pump must not start a second one.
    if (wxTheApp != nullptr) {
        wxTheApp->Yield(true);
    }
}

void CProgressDlg::StepItNoPump() {
    if (!m_keptText.empty()) {
        SetText(m_keptText);
    }
    m_position.StepIt();
    ShowPosition();
}

void CProgressDlg::ShowPosition() {
    if (m_pGauge != nullptr) {
        // The range is written at every update because SetRange may have moved it, and the value
        // is always measured from low.
        m_pGauge->SetRange(m_position.GetGaugeRange());
        m_pGauge->SetValue(m_position.GetGaugeValue());
    }
}

void CProgressDlg::OnAbort(wxCommandEvent&) {
    if (ShowMessage("是否確定中斷?", PromptButtons::YesNo, PromptIcon::Warning) ==
        PromptAnswer::Yes) {
        // Raised only after a yes. The window stays open until the operation sees the flag and
        // ends.
        SetActiveAbortFlag(1);
    }
}
