/*
 * Decides whether saving a walk-through path may overwrite existing thumbnails. It resolves the
 * path's thumbnail folder whatever its case, checks whether any thumbnail name for the given point
 * count already exists there, and only then looks for a sibling path file that uses the same
 * folder or considers whether the chosen file is new. The checks run in that order, so a folder
 * with nothing to replace never prompts and never scans the sibling files.
 */
#include "view3d/BrowseThumbnailsReplaced.h"

#include <optional>
#include <string>
#include <system_error>

#include "foundation/FolderOperations.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/fs/PathLookup.h"
#include "view3d/BrowsePointFile.h"

namespace {

// The folder the path's thumbnails are written to, as the save finds it.
std::filesystem::path ThumbnailFolderOf(const std::filesystem::path& mmvPath) {
    const std::filesystem::path named = BrowseThumbnailFolder(mmvPath);
    // With no case-insensitive match on disk, the name as built is kept, so a folder that does not
    // exist yet still gives a usable path.
    return pfs::ResolvePathCaseInsensitive(named).value_or(named);
}

bool HasThumbnailToReplace(const std::filesystem::path& folder, int pointCount) {
    std::error_code error;
    for (int i = 0; i < pointCount; ++i) {
        const std::filesystem::path named = folder / BrowseThumbnailName(i);
        // A failed existence check sets error and reads as absent, so only a thumbnail confirmed
        // to exist leads to a question.
        if (std::filesystem::exists(pfs::ResolvePathCaseInsensitive(named).value_or(named),
                                    error)) {
            return true;
        }
    }
    return false;
}

// The other path file beside mmvPath whose thumbnails are in folder, first
// by name.
std::optional<std::string> OtherPathWithFolder(const std::filesystem::path& mmvPath,
                                               const std::filesystem::path& folder) {
    for (const std::filesystem::path& other : FilesBeside(mmvPath, "mmv")) {
        if (ThumbnailFolderOf(other) == folder) {
            return other.filename().string();
        }
    }
    return std::nullopt;
}

}  // namespace

bool MayReplaceBrowseThumbnails(const std::filesystem::path& mmvPath, int pointCount) {
    const std::filesystem::path folder = ThumbnailFolderOf(mmvPath);
    if (!HasThumbnailToReplace(folder, pointCount)) {
        return true;
    }
    const std::string name = mmvPath.filename().string();
    const std::string folderName = folder.filename().string();
    std::string question;
    if (const std::optional<std::string> other = OtherPathWithFolder(mmvPath, folder)) {
        question =
            FormatString("儲存「%s」會取代瀏覽路徑「%s」在資料夾「%s」中的縮圖。\n\n是否仍要儲存?",
                         name.c_str(), other->c_str(), folderName.c_str());
    } else {
        std::error_code error;
        // With no other owner, an existing chosen file saves without a question; the prompt below
        // is only for a new file that would land on old thumbnails.
        if (std::filesystem::exists(mmvPath, error)) {
            return true;
        }
        question = FormatString("儲存「%s」會取代資料夾「%s」中已存在的縮圖。\n\n是否仍要儲存?",
                                name.c_str(), folderName.c_str());
    }
    return ShowMessage(question, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
}
