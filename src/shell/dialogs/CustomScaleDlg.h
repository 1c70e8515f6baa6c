/*
 * Declares the dialog that edits the print scale denominator through CCustomScaleRules, keeping
 * the text field OK reads.
 */
#pragma once

#include <wx/dialog.h>

class CCustomScaleRules;
class wxTextCtrl;

// "自訂列印比例尺": the print scale 1 : N.
class CCustomScaleDlg : public wxDialog {
public:
    static constexpr int kDenominatorId = 1252;

    CCustomScaleDlg(CCustomScaleRules& rules, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    CCustomScaleRules& m_rules;
    wxTextCtrl* m_pDenominator = nullptr;
};
