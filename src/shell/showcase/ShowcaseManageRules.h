#pragma once

#include <string>
#include <vector>

#include "shell/showcase/ShowcaseGroupFiles.h"

class CHousDoc;

// A design's show values as the information dialog edits them.
struct ShowInfoRequest {
    std::string showName;
    std::string designer;
    std::string intro;
    std::string introFile;
};

// The rules of the design management dialog, free of widgets: the groups of
// the user's showcase ("MyDesign/" of the program folder) and the designs of
// the selected one. "修改", "上移", "刪除" and "下移" act on the list that had
// the focus last.
class CShowcaseManageRules {
public:
    enum class Focus { Groups = 1, Designs = 2 };

    explicit CShowcaseManageRules(CHousDoc& document);

    const std::string& GetFolder() const { return m_folder; }
    const std::vector<std::string>& GetGroupNames() const { return m_groupNames; }
    int GetSelectedGroup() const { return m_selectedGroup; }
    const std::vector<ShowcaseDesign>& GetDesigns() const { return m_designs; }
    int GetSelectedDesign() const { return m_selectedDesign; }
    Focus GetFocus() const { return m_focus; }

    // Selecting a group loads its designs with none selected.
    void SelectGroup(int group);
    void SelectDesign(int design);
    void SetFocus(Focus focus) { m_focus = focus; }

    // The local path of the selected design's preview picture; empty
    // without a selection.
    std::string GetPreviewFile() const;

    void NewGroup();
    void AddDesign();
    void Modify();
    void MoveUp() { Move(-1); }
    void MoveDown() { Move(+1); }
    void Delete();
    // A double click on a design.
    void EditDesign(int design);

private:
    void ListGroups();
    void LoadDesigns();
    void RenameGroup();
    void Move(int step);
    void MoveGroup(int step);
    void MoveDesign(int step);
    void DeleteGroup();
    void DeleteDesign();
    void RewriteGroup(int group);
    std::string DesignPathOf(const ShowcaseDesign& design) const;
    std::string GroupFileName(int group) const;

    CHousDoc& m_document;
    std::string m_folder;
    Focus m_focus = Focus::Groups;
    std::vector<std::string> m_groupNames;
    int m_selectedGroup = -1;
    std::vector<ShowcaseDesign> m_designs;
    int m_selectedDesign = -1;
};
