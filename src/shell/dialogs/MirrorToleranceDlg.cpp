/*
 * Edits the design's mirror tolerance as text. The rules supply the opening text, and OK hands the
 * edited text to the rules' Accept, then closes the dialog whatever Accept made of it.
 */
#include "shell/dialogs/MirrorToleranceDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/desktop/DialogButtons.h"
#include "shell/dialogs/MirrorToleranceRules.h"

CMirrorToleranceDlg::CMirrorToleranceDlg(CMirrorToleranceRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("設定物件顯示鏡像崁入容許距離")),
      m_rules(rules) {
    m_pTolerance = new wxTextCtrl(this, kToleranceId, wxString::FromUTF8(rules.GetOpeningText()));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pTolerance, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("公分")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    LayOutFieldsOverOkCancel(*this, row);
    // The handler does not skip the event, so OK closes the dialog only through it, after Accept
    // has run.
    Bind(wxEVT_BUTTON, &CMirrorToleranceDlg::OnOk, this, wxID_OK);
}

void CMirrorToleranceDlg::OnOk(wxCommandEvent&) {
    m_rules.Accept(m_pTolerance->GetValue().utf8_string());
    EndModal(wxID_OK);
}
