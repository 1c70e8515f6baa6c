#pragma once

#include <wx/dialog.h>

class CViewPointNameRules;
class wxTextCtrl;

// The name a location point is saved or renamed under; OK stays open while
// the name is refused.
class CViewPointNameDlg : public wxDialog {
public:
    static constexpr int kDialogId = 20016;
    static constexpr int kNameId = 1286;

    CViewPointNameDlg(CViewPointNameRules& rules, wxWindow* parent);

private:
    void OnOK(wxCommandEvent& event);
    // Typing stops at the length the design file keeps.
    void OnNameChanged(wxCommandEvent& event);

    CViewPointNameRules& m_rules;
    wxTextCtrl* m_pName = nullptr;
};
