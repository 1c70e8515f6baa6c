#pragma once

#include <wx/dialog.h>

class CViewPointListRules;
class wxListBox;

// "檢視定位點": the design's location points, to view, rename, delete and
// reorder them. "檢視" leaves the list open.
class CViewPointListDlg : public wxDialog {
public:
    static constexpr int kDialogId = 20015;
    static constexpr int kListId = 1211;
    static constexpr int kRenameId = 1140;
    static constexpr int kDeleteId = 1136;
    static constexpr int kUpId = 1138;
    static constexpr int kDownId = 1139;
    static constexpr int kDeleteAllId = 1137;
    static constexpr int kViewId = wxID_OK;
    static constexpr int kLeaveId = 32992;

    CViewPointListDlg(CViewPointListRules& rules, wxWindow* parent);

private:
    // "檢視" and a double click on a name: the camera goes to the point.
    void OnView();
    // Runs the change, then shows the list and its selection again.
    void Run(void (CViewPointListRules::*change)());
    void Refill();

    CViewPointListRules& m_rules;
    wxListBox* m_pList = nullptr;
};
