/*
 * Builds the height dialog on top of a CImportHeightRules. The constructor opens the rules, which
 * set the selection on the current floor and supply the edit's first text. Every later change goes
 * back through the rules' Apply. Typing only enables "套用"; the arrows step the text and apply it
 * at once. "套用" and OK both apply whatever the edit holds, and OK then closes the dialog.
 */
#include "shell/dialogs/ImportHeightDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/dialogs/ImportHeightRules.h"
#include "shell/widgets/StepSpin.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CImportHeightDlg::CImportHeightDlg(CImportHeightRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, Utf8("載入DQV6設定")), m_rules(rules) {
    // Open must run before the edit is created, because the edit's first text is the one Open
    // leaves behind.
    m_rules.Open();
    m_pHeight = new wxTextCtrl(this, kHeightId, wxString::FromUTF8(m_rules.GetOpeningText()));
    // Its "+" raises the height, its "-" lowers it.
    auto* arrows = new CStepSpin(this, kArrowsId, [this](int steps) { OnArrow(steps); });
    m_pApply = new wxButton(this, kApplyId, Utf8("套用"));
    // Stays disabled until the height is typed or stepped, and nothing disables it again after an
    // apply.
    m_pApply->Disable();
    auto* ok = new wxButton(this, wxID_OK, Utf8("確定"));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, Utf8("高度 :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             6);
    row->Add(m_pHeight, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, Utf8("公分")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
             6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pApply, 0, wxRIGHT, 10);
    buttons->Add(ok);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();

    m_pHeight->Bind(wxEVT_TEXT, &CImportHeightDlg::OnHeightEdited, this);
    m_pApply->Bind(wxEVT_BUTTON, &CImportHeightDlg::OnApply, this);
    Bind(wxEVT_BUTTON, &CImportHeightDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CImportHeightDlg::OnHeightEdited(wxCommandEvent&) {
    m_pApply->Enable();
}

void CImportHeightDlg::OnArrow(int delta) {
    // ChangeValue raises no text event, so Apply is enabled by hand below and the stepped height
    // is applied straight away.
    m_pHeight->ChangeValue(wxString::FromUTF8(
        CImportHeightRules::StepText(m_pHeight->GetValue().utf8_string(), delta)));
    m_pApply->Enable();
    m_rules.Apply(m_pHeight->GetValue().utf8_string());
}

void CImportHeightDlg::OnApply(wxCommandEvent&) {
    m_rules.Apply(m_pHeight->GetValue().utf8_string());
}

void CImportHeightDlg::OnOk(wxCommandEvent&) {
    m_rules.Apply(m_pHeight->GetValue().utf8_string());
    EndModal(wxID_OK);
}
