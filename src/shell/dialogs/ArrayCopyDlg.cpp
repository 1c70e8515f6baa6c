/*
 * Builds the array copy dialog over CArrayCopyRules and routes its edits, spins, check boxes and
 * buttons to it. Each edit carries a validator that reads its text from the rules and writes the
 * text back. TransferDataToWindow fills the edits from the rules, and TransferDataFromWindow hands
 * every edit's text to the rules, failing when one is refused. Offset changes move the selection
 * as a preview, through Apply or a spin. OK and Cancel finish with the rules' own OK and Cancel
 * steps.
 */
#include "shell/dialogs/ArrayCopyDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/widgets/StepSpin.h"
#include "shell/widgets/TextExchangeValidator.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CArrayCopyDlg::CArrayCopyDlg(CArrayCopyRules& rules, wxWindow* parent)
    : wxDialog(parent, CArrayCopyRules::kDialogId, Utf8("陣列複製")), m_rules(rules) {
    // InitDialog runs before any widget is built, because the enabled states queried below and the
    // texts the validators read come from the rules.
    m_rules.InitDialog();

    // Each row has four columns: the label, the edit, the spin and the unit text.
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(6, 6)));
    AddOffsetRow(*grid, "向右 :", Offset::Right, kRightId, kRightSpinId);
    AddOffsetRow(*grid, "向上 :", Offset::Up, kUpId, kUpSpinId);
    AddOffsetRow(*grid, "向前 :", Offset::Forward, kForwardId, kForwardSpinId);

    auto* count = new wxTextCtrl(
        this, kCountId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(80), -1), 0,
        CTextExchangeValidator(
            [this] { return m_rules.GetCopyCountText(); },
            [this](std::string_view text) { return m_rules.TakeCopyCountText(text); }));
    grid->Add(new wxStaticText(this, wxID_ANY, Utf8("複製數量 :")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(count, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(
        new CStepSpin(this, kCountSpinId, [this](int steps) { OnSpin(kCountId, false, steps); }), 0,
        wxALIGN_CENTER_VERTICAL);
    // The count row has no unit, so this spacer fills its fourth column and keeps the grid
    // aligned.
    grid->AddSpacer(0);

    auto* mirror = new wxCheckBox(this, kCopyMirrorId, Utf8("複製鏡像"));
    auto* shadow = new wxCheckBox(this, kCopyShadowId, Utf8("複製陰影"));
    // Each check box is enabled only when the rules allow it, and its clicks set the rules' flag
    // directly.
    mirror->Enable(m_rules.IsCopyMirrorEnabled());
    shadow->Enable(m_rules.IsCopyShadowEnabled());
    mirror->Bind(wxEVT_CHECKBOX,
                 [this](wxCommandEvent& event) { m_rules.SetCopyMirror(event.IsChecked()); });
    shadow->Bind(wxEVT_CHECKBOX,
                 [this](wxCommandEvent& event) { m_rules.SetCopyShadow(event.IsChecked()); });
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checks->Add(mirror, 0, wxRIGHT, FromDIP(12));
    checks->Add(shadow);

    m_pApply = new wxButton(this, kApplyId, Utf8("套用"));
    // Apply starts disabled and is turned on when an offset edit changes or a spin steps a value.
    m_pApply->Disable();
    auto* ok = new wxButton(this, wxID_OK, Utf8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pApply, 0, wxRIGHT, FromDIP(6));
    buttons->Add(ok, 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(this, wxID_CANCEL, Utf8("取消")));
    ok->SetDefault();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, FromDIP(10));
    sizer->Add(checks, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(sizer);

    for (const int id : {kRightId, kUpId, kForwardId}) {
        // Only the offset edits enable Apply; typing in the count edit does not.
        FindWindow(id)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_pApply->Enable(); });
    }
    m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); });
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    // Escape and the close box come here as well.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Fills every edit from the rules through its validator, once all the edits exist.
    TransferDataToWindow();
    CentreOnParent();
}

void CArrayCopyDlg::AddOffsetRow(wxSizer& grid, const char* label, Offset which, int editId,
                                 int spinId) {
    auto* edit = new wxTextCtrl(
        this, editId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(80), -1), 0,
        CTextExchangeValidator(
            [this, which] { return m_rules.GetOffsetText(which); },
            [this, which](std::string_view text) { return m_rules.TakeOffsetText(which, text); }));
    auto* spin =
        new CStepSpin(this, spinId, [this, editId](int steps) { OnSpin(editId, true, steps); });
    // Raising needs a 3D object in the selection.
    if (which == Offset::Up && !m_rules.IsUpEnabled()) {
        edit->Disable();
        spin->Disable();
    }
    grid.Add(new wxStaticText(this, wxID_ANY, Utf8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(new wxStaticText(this, wxID_ANY, Utf8("公分")), 0, wxALIGN_CENTER_VERTICAL);
}

void CArrayCopyDlg::OnSpin(int editId, bool offset, int steps) {
    // The cast relies on editId naming one of this dialog's text edits, which holds for the ids
    // the rows and the count spin pass.
    auto* edit = static_cast<wxTextCtrl*>(FindWindow(editId));
    const std::string text = edit->GetValue().utf8_string();
    // ChangeValue raises no text event, so Apply is enabled explicitly below rather than through
    // the text binding.
    edit->ChangeValue(wxString::FromUTF8(offset ? CArrayCopyRules::StepOffsetText(text, steps)
                                                : CArrayCopyRules::StepCopyCountText(text, steps)));
    // Every edit is taken here, not just the stepped one. If any edit is refused, nothing moves
    // and Apply stays as it was.
    if (!TransferDataFromWindow()) {
        return;
    }
    m_pApply->Enable();
    if (offset) {
        m_rules.MoveSelection();
    }
    // A count change only repaints; an offset change moves the selection first.
    m_rules.Repaint3DView();
}

void CArrayCopyDlg::OnApply() {
    // Apply is disabled before the transfer, so it stays off after a refused entry until the next
    // change.
    m_pApply->Disable();
    if (TransferDataFromWindow()) {
        m_rules.MoveSelection();
    }
}

void CArrayCopyDlg::OnOK() {
    if (!TransferDataFromWindow()) {
        return;
    }
    // The rules' OK step runs only after every edit has been taken.
    m_rules.OnOK();
    EndModal(wxID_OK);
}

void CArrayCopyDlg::OnCancel() {
    // Nothing is transferred before the rules' cancel step, so texts typed since the last transfer
    // are not taken.
    m_rules.OnCancel();
    EndModal(wxID_CANCEL);
}
