/*
 * A modal dialog with one edit for a showcase group's name, prefilled from the rules' current
 * name. OK hands the edit's text to CShowGroupNameRules::Accept and closes only when it is
 * accepted; otherwise the rules have already shown why and focus goes back to the edit so the name
 * can be changed.
 */
#include "shell/showcase/ShowGroupDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/showcase/ShowGroupNameRules.h"

CShowGroupDlg::CShowGroupDlg(CShowGroupNameRules& rules, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("群組編輯")), m_rules(rules) {
    m_pName = new wxTextCtrl(this, kNameId, wxString::FromUTF8(rules.GetName()), wxDefaultPosition,
                             wxSize(FromDIP(200), -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("顯示名稱")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(m_pName, 1);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    // Bound without Skip, this handler takes OK in place of wxDialog's own, so EndModal below is
    // the only way OK closes the dialog.
    Bind(wxEVT_BUTTON, &CShowGroupDlg::OnOk, this, wxID_OK);
    m_pName->SetFocus();
    // Selecting the proposed text lets typing replace it at once.
    m_pName->SelectAll();
    CentreOnParent();
}

void CShowGroupDlg::OnOk(wxCommandEvent&) {
    if (m_rules.Accept(m_pName->GetValue().utf8_string())) {
        EndModal(wxID_OK);
        return;
    }
    m_pName->SetFocus();
}
