#pragma once

#include <wx/dialog.h>

class CShowGroupNameRules;
class wxTextCtrl;

// "群組編輯": the name of a showcase group; OK stays open while the name is
// refused.
class CShowGroupDlg : public wxDialog {
public:
    static constexpr int kNameId = 1286;

    CShowGroupDlg(CShowGroupNameRules& rules, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    CShowGroupNameRules& m_rules;
    wxTextCtrl* m_pName = nullptr;
};
