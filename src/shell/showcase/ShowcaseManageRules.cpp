/*
 * The state behind the management dialog: the user's showcase folder (source 1), its group names,
 * the designs of the selected group, the selected group and design, and which list has focus.
 * Group operations work on the group files and then relist the names from disk; design operations
 * change the in-memory list and rewrite the whole group file. Adding and deleting a design also
 * update the show catalogue, which works on the document's current design, so those steps put a
 * design's path and values on the document and CSavedShowValues restores the open design's values
 * at scope end. Modify, Move and Delete act on the focused list.
 */
#include "shell/showcase/ShowcaseManageRules.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "document/HousDoc.h"
#include "document/ShowCatalog.h"
#include "document/ShowGroupFile.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "platform/fs/StoredPath.h"
#include "shell/showcase/DesignManagerRules.h"
#include "shell/showcase/ShowGroupNameRules.h"

namespace {

// Groups are numbered 0 .. 7, the range ListDesignGroupNames reads.
constexpr int kMaxGroups = 8;
constexpr const char* kDesignFilter = "QVP6 Design File (*.dg6)|*.dg6||";

void TellWriteFailed(const std::filesystem::path& file) {
    ShowMessage("無法寫入群組檔案「" + file.string() + "」，檔案保持原狀。", PromptButtons::Ok,
                PromptIcon::Error);
}

// The document values a catalogue operation works on, put back when the
// operation was for another design than the open one.
class CSavedShowValues {
public:
    // Copies the design path, show name, designer, introduction and group index; the destructor
    // writes them back at scope end, on early returns as well.
    explicit CSavedShowValues(CHousDoc& document)
        : m_document(document),
          m_designPath(document.GetDesignPath()),
          m_showName(document.Settings().showName),
          m_designer(document.Settings().designer),
          m_intro(document.Settings().intro),
          m_group(document.GetShowGroupIndex()) {}
    ~CSavedShowValues() {
        m_document.SetDesignPath(m_designPath);
        m_document.Settings().showName = m_showName;
        m_document.Settings().designer = m_designer;
        m_document.Settings().intro = m_intro;
        // After LeaveGroup, whatever group index the operation left on the document stays.
        if (m_keepGroup) {
            m_document.SetShowGroupIndex(m_group);
        }
    }
    CSavedShowValues(const CSavedShowValues&) = delete;
    CSavedShowValues& operator=(const CSavedShowValues&) = delete;

    // The group number is not put back.
    void LeaveGroup() { m_keepGroup = false; }

private:
    CHousDoc& m_document;
    std::string m_designPath;
    std::string m_showName;
    std::string m_designer;
    std::string m_intro;
    int32_t m_group;
    bool m_keepGroup = true;
};

// A group file keeps a value on one line: the lines of an introduction are
// joined by a blank.
std::string OnOneLine(const std::string& text) {
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            // A CR LF pair counts as one break: "a\r\nb" becomes "a b", while "a\n\nb" becomes "a
            // b".
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            line += ' ';
        } else {
            line += text[at];
        }
    }
    return line;
}

}  // namespace

CShowcaseManageRules::CShowcaseManageRules(CHousDoc& document)
    : m_document(document), m_folder(DesignManagerSourceFolder(document.GetProgramFolder(), 1)) {
    ListGroups();
    // With no groups this leaves the selection at -1 and the design list empty.
    SelectGroup(0);
    m_focus = Focus::Groups;
}

void CShowcaseManageRules::ListGroups() {
    m_groupNames = ListDesignGroupNames(m_folder);
}

void CShowcaseManageRules::SelectGroup(int group) {
    const int count = static_cast<int>(m_groupNames.size());
    // An index out of range falls back to the first group, or -1 when there is none: with 3
    // groups, 5 gives 0.
    m_selectedGroup = group >= 0 && group < count ? group : (count > 0 ? 0 : -1);
    m_focus = Focus::Groups;
    LoadDesigns();
}

void CShowcaseManageRules::LoadDesigns() {
    m_designs = m_selectedGroup >= 0 ? ReadShowcaseDesigns(m_folder, m_selectedGroup)
                                     : std::vector<ShowcaseDesign>{};
    // Every load clears the design selection.
    m_selectedDesign = -1;
}

void CShowcaseManageRules::SelectDesign(int design) {
    m_selectedDesign = design >= 0 && design < static_cast<int>(m_designs.size()) ? design : -1;
    m_focus = Focus::Designs;
}

std::string CShowcaseManageRules::DesignPathOf(const ShowcaseDesign& design) const {
    // The stored name is resolved against both the showcase folder and the program folder.
    return ResolveShowEntryPath(design.storedFile, m_folder, m_document.GetProgramFolder());
}

std::string CShowcaseManageRules::GroupFileName(int group) const {
    return ShowcaseGroupFile(m_folder, group).filename().string();
}

std::string CShowcaseManageRules::GetPreviewFile() const {
    if (m_selectedDesign < 0) {
        return {};
    }
    std::filesystem::path preview(DesignPathOf(m_designs[m_selectedDesign]));
    if (preview.empty()) {
        return {};
    }
    // The preview sits beside the design with a bmp extension: "D/house.dg6" gives "D/house.bmp".
    preview.replace_extension("bmp");
    return preview.string();
}

void CShowcaseManageRules::RewriteGroup(int group) {
    if (group < 0 || group >= static_cast<int>(m_groupNames.size())) {
        return;
    }
    // Writes m_designs, so the group given must be the one whose designs are loaded; every caller
    // passes the selected group.
    if (!WriteShowcaseGroup(m_folder, group, m_groupNames[group], m_designs)) {
        TellWriteFailed(ShowcaseGroupFile(m_folder, group));
    }
}

// ---- Groups

void CShowcaseManageRules::NewGroup() {
    m_focus = Focus::Groups;
    // Eight groups at most, groups 0 .. 7.
    if (m_groupNames.size() >= kMaxGroups) {
        ShowMessage("設計案群組已達最大數目,無法進行新增", PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    CShowGroupNameRules request(m_groupNames, ProposeShowGroupName(m_groupNames), -1);
    if (RunDialog(request)) {
        // The new group takes the next number: with 3 groups its file is S3_Show.ini.
        const int group = static_cast<int>(m_groupNames.size());
        if (CreateShowcaseGroup(m_folder, group, request.GetName())) {
            m_groupNames.push_back(request.GetName());
        } else {
            TellWriteFailed(ShowcaseGroupFile(m_folder, group));
        }
    }
    // The last group is selected whether the dialog was confirmed or not, which is the new one
    // when it was made.
    SelectGroup(static_cast<int>(m_groupNames.size()) - 1);
}

void CShowcaseManageRules::RenameGroup() {
    const int group = m_selectedGroup;
    if (group < 0) {
        return;
    }
    // Passing the group's own index lets it keep its current name.
    CShowGroupNameRules request(m_groupNames, m_groupNames[group], group);
    if (RunDialog(request)) {
        m_groupNames[group] = request.GetName();
        RewriteGroup(group);
    }
    // Relisting from disk makes the shown names match the files, also after a failed rewrite.
    ListGroups();
    SelectGroup(group);
}

void CShowcaseManageRules::MoveGroup(int step) {
    const int group = m_selectedGroup;
    const int neighbour = group + step;
    // Moving the first group up or the last one down does nothing.
    if (group < 0 || neighbour < 0 || neighbour >= static_cast<int>(m_groupNames.size())) {
        return;
    }
    int selected = neighbour;
    if (!SwapShowcaseGroups(m_folder, group, neighbour)) {
        ShowMessage("無法移動設計案群組，群組檔案保持原狀。", PromptButtons::Ok, PromptIcon::Error);
        // On failure the selection stays on the group that did not move; otherwise it follows the
        // moved group.
        selected = group;
    }
    ListGroups();
    SelectGroup(selected);
}

void CShowcaseManageRules::DeleteGroup() {
    const int group = m_selectedGroup;
    if (group < 0) {
        return;
    }
    // Any answer but OK leaves the group in place.
    if (ShowMessage("您確定要移除設計案群組: " + m_groupNames[group] + " ?",
                    PromptButtons::OkCancel, PromptIcon::Warning) != PromptAnswer::Ok) {
        return;
    }
    // The group's designs are not moved anywhere.
    if (!DeleteShowcaseGroup(m_folder, group, static_cast<int>(m_groupNames.size()))) {
        ShowMessage("無法移除設計案群組的檔案。", PromptButtons::Ok, PromptIcon::Error);
    }
    ListGroups();
    const int count = static_cast<int>(m_groupNames.size());
    // Deleting group 2 of 3 selects group 1; deleting group 0 selects the former group 1, now
    // number 0.
    SelectGroup(group < count ? group : count - 1);
}

// ---- Designs

void CShowcaseManageRules::AddDesign() {
    if (m_selectedGroup < 0) {
        ShowMessage("無指定的群組", PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    FileNameRequest open;
    open.filter = kDesignFilter;
    open.folder = m_document.GetProjectDirectory();
    const std::optional<std::string> chosen = AskFileName(open);
    // A cancelled or empty choice adds nothing.
    if (!chosen || chosen->empty()) {
        return;
    }
    // The catalogue operations work on the document's design: the open
    // design's path, show values and group come back afterwards, so its
    // next save still goes to its own file.
    const CSavedShowValues saved(m_document);
    // The catalogue calls below look at the document's design path.
    m_document.SetDesignPath(*chosen);

    const std::string groupFile = GroupFileName(m_selectedGroup);
    // A nonzero find means this group's catalogue already lists the design; the saved values are
    // still put back on return.
    if (UpdateShowCatalog(m_document,
                          {m_folder, groupFile, ShowCatalogRequest::kFind, groupFile}) != 0) {
        ShowMessage("設計案已加入目前群組", PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    // The values another showcase keeps for the design; a missing group file
    // is not made by asking.
    const int known = m_document.GetShowGroupIndex();
    for (const std::string& folder :
         {DesignManagerSourceFolder(m_document.GetProgramFolder(), 0), m_folder}) {
        if (known >= 0 && ShowcaseGroupExists(folder, known) &&
            UpdateShowCatalog(m_document, {folder,
                                           ShowcaseGroupFile(folder, known).filename().string(),
                                           ShowCatalogRequest::kLoad,
                                           {}}) != 0) {
            break;
        }
    }
    // The catalogue values now belong to the selected group; CSavedShowValues restores the old
    // index at scope end.
    m_document.SetShowGroupIndex(m_selectedGroup);

    // Read from the file, not m_designs, so the appended list matches what is on disk.
    std::vector<ShowcaseDesign> designs = ReadShowcaseDesigns(m_folder, m_selectedGroup);
    // Paths are compared as designs, not as raw stored strings, so a design stored in a different
    // form is not listed twice.
    const bool listed = std::any_of(designs.begin(), designs.end(), [&](const ShowcaseDesign& d) {
        return IsSameDesignPath(DesignPathOf(d), *chosen);
    });
    if (!listed) {
        const HousSettings& values = m_document.Settings();
        // The new entry keeps the stored form of the chosen path, the values found above, and no
        // introduction file.
        designs.push_back({ShowEntryStoredName(*chosen, m_folder, m_document.GetProgramFolder()),
                           values.showName, values.designer, values.intro, ""});
        if (!WriteShowcaseGroup(m_folder, m_selectedGroup, m_groupNames[m_selectedGroup],
                                designs)) {
            TellWriteFailed(ShowcaseGroupFile(m_folder, m_selectedGroup));
        }
    }
    // Reloads the group from the file and clears the design selection.
    LoadDesigns();
}

void CShowcaseManageRules::EditDesign(int design) {
    SelectDesign(design);
    if (m_selectedDesign < 0) {
        return;
    }
    // Edited in place; the reference stays valid because the list is not resized here.
    ShowcaseDesign& entry = m_designs[m_selectedDesign];
    ShowInfoRequest request{entry.showName, entry.designer, entry.intro, entry.introFile};
    if (RunDialog(request)) {
        entry.showName = OnOneLine(request.showName);
        entry.designer = OnOneLine(request.designer);
        entry.intro = OnOneLine(request.intro);
    }
    // The group file is rewritten even after Cancel, then with the unchanged list.
    RewriteGroup(m_selectedGroup);
}

void CShowcaseManageRules::MoveDesign(int step) {
    const int design = m_selectedDesign;
    const int neighbour = design + step;
    if (design < 0 || neighbour < 0 || neighbour >= static_cast<int>(m_designs.size())) {
        return;
    }
    // Design 2 with step -1 trades places with design 1, and design 1 is selected afterwards.
    std::swap(m_designs[design], m_designs[neighbour]);
    m_selectedDesign = neighbour;
    RewriteGroup(m_selectedGroup);
}

void CShowcaseManageRules::DeleteDesign() {
    const int design = m_selectedDesign;
    if (design < 0) {
        return;
    }
    // A copy, since the erase below would leave a reference dangling.
    const ShowcaseDesign removed = m_designs[design];
    // Cancel is the default answer, and any answer but OK keeps the design.
    if (AskWithCancelDefault("您確定要移除設計案展示: " + removed.showName + " ?",
                             PromptIcon::Warning) != PromptAnswer::Ok) {
        return;
    }
    m_document.SetShowGroupIndex(m_selectedGroup);
    m_designs.erase(m_designs.begin() + design);
    // Deleting index 0 of 3 selects 0, index 2 selects 1, and deleting the only design selects
    // nothing.
    m_selectedDesign = m_designs.empty() ? -1 : std::max(design - 1, 0);
    {
        CSavedShowValues saved(m_document);
        saved.LeaveGroup();
        // The document takes the removed design's path and values so the catalogue call removes
        // that design.
        m_document.SetDesignPath(DesignPathOf(removed));
        m_document.Settings().showName = removed.showName;
        m_document.Settings().designer = removed.designer;
        m_document.Settings().intro = removed.intro;
        const std::string groupFile = GroupFileName(m_selectedGroup);
        // When removal from this group's catalogue reports nonzero, the design is added to
        // "NonGroup.ini" of the same folder.
        if (UpdateShowCatalog(m_document, {m_folder, groupFile, ShowCatalogRequest::kRemove, {}}) !=
            0) {
            UpdateShowCatalog(m_document, {m_folder, "NonGroup.ini", ShowCatalogRequest::kAdd, {}});
        }
    }
    // The file is rewritten with the shortened list whatever the catalogue calls returned.
    RewriteGroup(m_selectedGroup);
}

// ---- The buttons that act on the focused list

void CShowcaseManageRules::Modify() {
    if (m_focus == Focus::Groups) {
        RenameGroup();
    } else {
        // With no design selected, EditDesign returns at once.
        EditDesign(m_selectedDesign);
    }
}

void CShowcaseManageRules::Move(int step) {
    if (m_focus == Focus::Groups) {
        // The sign of step gives the direction, one place at a time.
        MoveGroup(step);
    } else {
        MoveDesign(step);
    }
}

void CShowcaseManageRules::Delete() {
    if (m_focus == Focus::Groups) {
        DeleteGroup();
    } else {
        DeleteDesign();
    }
}
