/*
 * Builds the "增加厚度" dialog around a CThicknessRules: a thickness edit that opens on the rules'
 * opening text, the make-default box, OK and Cancel. OK hands the edit's text and the box's state
 * to the rules and closes only if they accept. Cancel closes with wxID_CANCEL without asking the
 * rules. RunThicknessDialog shows the dialog modally and tells whether OK closed it.
 */
#include "plan2d/ThicknessDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "plan2d/ThicknessRules.h"

CThicknessDlg::CThicknessDlg(CThicknessRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("增加厚度")), m_rules(rules) {
    m_pThickness = new wxTextCtrl(this, kThicknessId, wxString::FromUTF8(rules.GetOpeningText()));
    m_pMakeDefault = new wxCheckBox(this, kMakeDefaultId, wxString::FromUTF8("設為初始厚度"));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));

    auto* thickness = new wxBoxSizer(wxHORIZONTAL);
    thickness->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("厚度 :")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    thickness->Add(m_pThickness);
    thickness->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("公分")), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(cancel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(thickness, 0, wxALL, 10);
    sizer->Add(m_pMakeDefault, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    // Binding OK here replaces the default handler, so OK ends the dialog only through the
    // EndModal below. A refused value leaves it open, with the rules' range message already shown.
    Bind(wxEVT_BUTTON, &CThicknessDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CThicknessDlg::OnOk(wxCommandEvent&) {
    if (m_rules.Accept(m_pThickness->GetValue().utf8_string(), m_pMakeDefault->GetValue())) {
        EndModal(wxID_OK);
    }
}

bool RunThicknessDialog(CThicknessRules& rules) {
    // With no running app there is no top window, and the dialog opens without a parent.
    CThicknessDlg dialog(rules, wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
    return dialog.ShowModal() == wxID_OK;
}
