/*
 * Shows the current print scale denominator in a text field between its labels. OK hands the typed
 * text to the rules' Accept. The dialog closes only when Accept agrees, and otherwise stays open.
 */
#include "shell/dialogs/CustomScaleDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/TextFormat.h"
#include "output/CustomScaleRules.h"
#include "platform/desktop/DialogButtons.h"

CCustomScaleDlg::CCustomScaleDlg(CCustomScaleRules& rules, wxWindow* parent)
    : wxDialog(parent, CCustomScaleRules::kDialogId, wxString::FromUTF8("自訂列印比例尺")),
      m_rules(rules) {
    m_pDenominator = new wxTextCtrl(this, kDenominatorId,
                                    wxString::FromUTF8(FormatString("%g", rules.GetDenominator())));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("自訂比例尺   1:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(m_pDenominator, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("(10 - 1000數值)")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    LayOutFieldsOverOkCancel(*this, row);
    // This handler takes OK, so the dialog closes only through its own EndModal.
    Bind(wxEVT_BUTTON, &CCustomScaleDlg::OnOk, this, wxID_OK);
}

// A refused value keeps the dialog open, as the number must be corrected.
void CCustomScaleDlg::OnOk(wxCommandEvent&) {
    if (m_rules.Accept(m_pDenominator->GetValue().utf8_string())) {
        EndModal(wxID_OK);
    }
}
