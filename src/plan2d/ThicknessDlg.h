#pragma once

#include <wx/dialog.h>

class CThicknessRules;
class wxCheckBox;
class wxTextCtrl;

// "增加厚度": asks for the thickness a shape's outline gets. OK keeps the
// dialog open while the thickness is out of range.
class CThicknessDlg : public wxDialog {
public:
    static constexpr int kDialogId = 553;
    static constexpr int kThicknessId = 1431;
    static constexpr int kMakeDefaultId = 1430;

    CThicknessDlg(CThicknessRules& rules, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    CThicknessRules& m_rules;
    wxTextCtrl* m_pThickness = nullptr;
    wxCheckBox* m_pMakeDefault = nullptr;
};

// The dialog over the program's top window; true after an accepted OK.
bool RunThicknessDialog(CThicknessRules& rules);
