/*
 * Edits one name on behalf of a CViewPointNameRules: the caption and the starting text come from
 * the rules. Each change of the text is cut by CapViewPointName. OK hands the text to the rules'
 * Accept and closes only on true; otherwise the box shows the rules' name again.
 */
#include "shell/dialogs/ViewPointNameDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/dialogs/ViewPointNameRules.h"

CViewPointNameDlg::CViewPointNameDlg(CViewPointNameRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8(rules.GetCaption())), m_rules(rules) {
    m_pName = new wxTextCtrl(this, kNameId, wxString::FromUTF8(rules.GetName()), wxDefaultPosition,
                             wxSize(FromDIP(200), -1));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("定位點名稱")), 0,
               wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(m_pName, 0, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    // Bound on the dialog, this replaces the default OK close, so EndModal runs only for an
    // accepted name.
    Bind(wxEVT_BUTTON, &CViewPointNameDlg::OnOK, this, wxID_OK);
    m_pName->Bind(wxEVT_TEXT, &CViewPointNameDlg::OnNameChanged, this);
    // Focus and a full selection let typing replace the whole starting name.
    m_pName->SetFocus();
    m_pName->SelectAll();
    CentreOnParent();
}

void CViewPointNameDlg::OnNameChanged(wxCommandEvent&) {
    const std::string typed = m_pName->GetValue().utf8_string();
    const std::string kept = CapViewPointName(typed);
    if (kept != typed) {
        // ChangeValue sends no text event, so the cut does not call this handler again; the caret
        // moves to the end.
        m_pName->ChangeValue(wxString::FromUTF8(kept));
        m_pName->SetInsertionPointEnd();
    }
}

void CViewPointNameDlg::OnOK(wxCommandEvent&) {
    if (m_rules.Accept(m_pName->GetValue().utf8_string())) {
        EndModal(wxID_OK);
        return;
    }
    // After a refusal the rules' name is the starting one for an empty text, and otherwise the
    // text as the rules last kept it.
    m_pName->ChangeValue(wxString::FromUTF8(m_rules.GetName()));
    m_pName->SetFocus();
}
