#pragma once

#include <wx/dialog.h>

class CImportHeightRules;
class wxButton;
class wxTextCtrl;

// "載入DQV6設定": the height an imported selection stands at, tried with
// "套用" or the arrows and kept with OK.
class CImportHeightDlg : public wxDialog {
public:
    static constexpr int kDialogId = 586;
    static constexpr int kHeightId = 1002;
    static constexpr int kArrowsId = 1456;
    static constexpr int kApplyId = 1016;

    // Opening sets the selection on the current floor.
    CImportHeightDlg(CImportHeightRules& rules, wxWindow* parent);

private:
    void OnHeightEdited(wxCommandEvent& event);
    void OnArrow(int delta);
    void OnApply(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CImportHeightRules& m_rules;
    wxTextCtrl* m_pHeight = nullptr;
    wxButton* m_pApply = nullptr;
};
