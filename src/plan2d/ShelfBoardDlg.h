#pragma once

#include <wx/dialog.h>

class CShelfBoardRules;
class wxTextCtrl;

// "設定板厚與底高": the thickness and base height of a shelf board raised
// along the inner side of the selected walls. OK hands the texts to the
// rules, which work out the board's top.
class CShelfBoardDlg : public wxDialog {
public:
    static constexpr int kDialogId = 642;
    static constexpr int kBaseId = 1567;
    static constexpr int kThicknessId = 1568;

    CShelfBoardDlg(CShelfBoardRules& rules, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    CShelfBoardRules& m_rules;
    wxTextCtrl* m_pThickness = nullptr;
    wxTextCtrl* m_pBase = nullptr;
};

// The dialog over the program's top window; true on OK.
bool RunShelfBoardDialog(CShelfBoardRules& rules);
