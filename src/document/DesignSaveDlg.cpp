/*
 * Backs the design save dialog. OnInitDialog decides whether the join-group box may be ticked and
 * lists the user's show groups; then the file dialog runs, and GetChoice turns the box and the
 * selected group into a DesignSaveChoice. ChooseDesignFile runs OnInitDialog on every call, so a
 * tick from an earlier save does not carry over.
 */
#include "document/DesignSaveDlg.h"

#include <filesystem>
#include <utility>

#include "document/HousDoc.h"
#include "document/ShowGroupFile.h"
#include "foundation/ProfileFile.h"
#include "foundation/Prompt.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/UserFolders.h"
#include "platform/text/Cp950.h"

namespace {

constexpr const char* kSection = "QV_SHOW";
// The name was read into a buffer of 100 bytes.
constexpr std::size_t kMaxGroupNameBytes = 99;

}  // namespace

CDesignSaveDlg::CDesignSaveDlg(const CHousDoc& document) : m_document(document) {}

std::string CDesignSaveDlg::MyDesignFolder() const {
    const std::filesystem::path folder =
        std::filesystem::path(m_document.GetProgramFolder()) / "MyDesign";
    // Uses the folder as it is spelled on disk when a case-insensitive match exists, otherwise the
    // expected spelling.
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(folder);
    return pfs::WithTrailingSlash(existing ? *existing : folder);
}

std::optional<DesignSaveChoice> CDesignSaveDlg::ChooseDesignFile(const std::string& proposedName,
                                                                 const std::string& folder) {
    OnInitDialog();
    FileNameRequest request;
    request.save = true;
    request.filter = kFilter;
    request.defaultName = proposedName.empty() ? kDefaultName : proposedName;
    request.folder = folder;
    request.extras = this;
    std::optional<std::string> path = AskNonEmptyFileName(request);
    if (!path) {
        return std::nullopt;
    }
    return GetChoice(std::move(*path));
}

void CDesignSaveDlg::OnInitDialog() {
    m_check = 0;
    m_checkEnabled = true;
    const int group = m_document.GetShowGroupIndex();
    if (group >= 0) {
        // Only the design's own group file is checked for GROUPLOCK. The box stays enabled for a
        // design with no group (index below 0), a group file that is missing, or one that fails to
        // open.
        const std::filesystem::path file =
            MyDesignFolder() + "S" + std::to_string(group) + "_Show.ini";
        if (const std::optional<std::filesystem::path> existing =
                pfs::ResolvePathCaseInsensitive(file)) {
            const pfs::Result<CProfileFile> profile = CProfileFile::Open(*existing);
            m_checkEnabled = !profile || profile.Value().GetInt(kSection, "GROUPLOCK", 0) == 0;
        }
    }
    FillGroupCombo();
}

void CDesignSaveDlg::FillGroupCombo() {
    m_groupNames.clear();
    for (const ShowCatalogFile& file : ListShowCatalogFiles(MyDesignFolder(), "S*_Show.ini")) {
        // Files whose name yields no group number are left out of the combo.
        if (file.groupNumber < 0) {
            continue;
        }
        const pfs::Result<CProfileFile> profile = CProfileFile::Open(file.path);
        const std::string name =
            profile ? profile.Value().GetString(kSection, "GROUPNAME", "") : "";
        // When truncation gives nothing, the entry is kept as an empty name rather than dropped,
        // so the later groups keep their positions in the combo.
        m_groupNames.push_back(text::TruncateToCp950Bytes(name, kMaxGroupNameBytes).value_or(""));
    }
    m_groupSelection = m_groupNames.empty() ? -1 : 0;
    if (m_groupNames.empty()) {
        m_checkEnabled = false;
    }
}

void CDesignSaveDlg::SetCheck(int check) {
    if (m_checkEnabled) {
        m_check = check != 0 ? 1 : 0;
    }
}

void CDesignSaveDlg::SetGroupSelection(int selection) {
    if (selection >= 0 && selection < static_cast<int>(m_groupNames.size())) {
        m_groupSelection = selection;
    }
}

DesignSaveChoice CDesignSaveDlg::GetChoice(std::string path) const {
    // Joining needs both a ticked box and a group. E.g. a ticked box with no groups has selection
    // -1, which gives join false and group 0.
    const bool join = m_check != 0 && m_groupSelection >= 0;
    return DesignSaveChoice{std::move(path), join, join ? m_groupSelection : 0};
}
