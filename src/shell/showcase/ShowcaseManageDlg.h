#pragma once

#include <wx/dialog.h>
#include <wx/image.h>

class CShowcaseManageRules;
class wxListBox;
class wxPanel;

// "設計案管理": the groups of the user's showcase and the designs of the
// selected one, with the preview of the selected design.
class CShowcaseManageDlg : public wxDialog {
public:
    enum {
        kGroupListId = 1244,
        kDesignListId = 1284,
        kNewGroupId = 1137,
        kAddDesignId = 1319,
        kModifyId = 1140,
        kMoveUpId = 1138,
        kDeleteId = 1136,
        kMoveDownId = 1139,
        kPreviewId = 1167,
    };

    CShowcaseManageDlg(CShowcaseManageRules& rules, wxWindow* parent);

private:
    void ShowGroups();
    void ShowDesigns();
    void ShowPreview();
    void Run(void (CShowcaseManageRules::*operation)());

    CShowcaseManageRules& m_rules;
    wxListBox* m_pGroups = nullptr;
    wxListBox* m_pDesigns = nullptr;
    wxPanel* m_pPreview = nullptr;
    wxImage m_preview;
};
