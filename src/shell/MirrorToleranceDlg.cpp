/*
 * A modal dialog with one text field for the tolerance in centimetres, filled from the rules'
 * opening text, and OK and Cancel buttons. Only OK passes the typed text to the rules before
 * closing. Cancel leaves the rules as they were.
 */
#include "shell/MirrorToleranceDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/MirrorToleranceRules.h"

CMirrorToleranceDlg::CMirrorToleranceDlg(CMirrorToleranceRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("設定物件顯示鏡像崁入容許距離")),
      m_rules(rules) {
    m_pTolerance = new wxTextCtrl(this, kToleranceId, wxString::FromUTF8(rules.GetOpeningText()));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pTolerance, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("公分")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // With OK as the default button, Enter in the field confirms.
    ok->SetDefault();
    Bind(wxEVT_BUTTON, &CMirrorToleranceDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

// Any text is handed to Accept as UTF-8 and the dialog closes with OK; reading the number out of
// it is left to the rules.
void CMirrorToleranceDlg::OnOk(wxCommandEvent&) {
    m_rules.Accept(m_pTolerance->GetValue().utf8_string());
    EndModal(wxID_OK);
}
