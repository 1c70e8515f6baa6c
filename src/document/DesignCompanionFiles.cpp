/*
 * Works out which files beside a design a save would write, and asks before replacing any that the
 * file chooser never asked about. DesignCompanionPaths names the files. FindUnaskedCompanionFiles
 * keeps only those that exist and looks for another design in the folder that shares any of them;
 * failing that, it reports them only when the design itself is new. MayReplaceCompanionFiles turns
 * the result into a yes/no question.
 */
#include "document/DesignCompanionFiles.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "document/DesignBackups.h"
#include "document/HousDoc.h"
#include "foundation/FolderOperations.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"

namespace {

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// One file name per line; the other design is named only when the files are that design's.
std::string Question(const std::string& designPath, const UnaskedCompanionFiles& unasked) {
    std::string names;
    for (const std::string& file : unasked.files) {
        names += FileName(file) + "\n";
    }
    const std::string written = FileName(designPath);
    if (unasked.otherDesign.empty()) {
        return FormatString("儲存「%s」會取代這些已存在的檔案：\n%s\n是否仍要儲存?",
                            written.c_str(), names.c_str());
    }
    return FormatString("儲存「%s」會取代設計案「%s」的這些檔案：\n%s\n是否仍要儲存?",
                        written.c_str(), unasked.otherDesign.c_str(), names.c_str());
}

}  // namespace

std::string ThumbnailPathOfDesign(const std::string& designPath) {
    if (!HasFileExtension(designPath, "dg6")) {
        return {};
    }
    // "Kit.DG6" becomes "Kit." followed by "bmp", the same "Kit.bmp" that "Kit.dg6" gives.
    return designPath.substr(0, designPath.size() - 3) + "bmp";
}

std::vector<std::string> DesignCompanionPaths(const std::string& designPath, int backupCopies) {
    std::vector<std::string> paths;
    if (std::string thumbnail = ThumbnailPathOfDesign(designPath); !thumbnail.empty()) {
        paths.push_back(std::move(thumbnail));
    }
    // Added whatever the extension, unlike the preview picture.
    paths.push_back(CHousDoc::RecorderPathOfDesign(designPath));
    // Ages 0 to backupCopies - 1, so none when backupCopies is 0 or less; the empty path of a
    // design name no longer than its extension is skipped.
    for (int age = 0; age < backupCopies; ++age) {
        if (std::string backup = CDesignBackups::BackupPath(designPath, age); !backup.empty()) {
            paths.push_back(std::move(backup));
        }
    }
    return paths;
}

std::optional<UnaskedCompanionFiles> FindUnaskedCompanionFiles(const std::string& designPath,
                                                               int backupCopies) {
    std::vector<std::string> replaced = DesignCompanionPaths(designPath, backupCopies);
    // Only existing files can be replaced, so with none there is nothing to ask.
    std::erase_if(replaced, [](const std::string& path) { return !Exists(path); });
    if (replaced.empty()) {
        return std::nullopt;
    }
    // By name, so that the design a question names does not depend on the
    // order the folder lists them in.
    for (const std::filesystem::path& beside : FilesBeside(designPath, "dg6")) {
        const std::string other = beside.string();
        // Paths are compared as whole strings. Saving Kit.dg6 beside Kit.DG6 matches their shared
        // "Kit.bmp", and the question names Kit.DG6 with only the shared files.
        const std::vector<std::string> theirs = DesignCompanionPaths(other, backupCopies);
        UnaskedCompanionFiles shared{FileName(other), {}};
        std::copy_if(replaced.begin(), replaced.end(), std::back_inserter(shared.files),
                     [&theirs](const std::string& path) {
                         return std::find(theirs.begin(), theirs.end(), path) != theirs.end();
                     });
        if (!shared.files.empty()) {
            return shared;
        }
    }
    // No other design shares them. An existing design was already asked about, and its companions
    // are its own.
    if (Exists(designPath)) {
        return std::nullopt;
    }
    // A new design whose companion names are already taken: every existing one is listed, with no
    // design named.
    return UnaskedCompanionFiles{{}, std::move(replaced)};
}

bool MayReplaceCompanionFiles(const std::string& designPath, int backupCopies) {
    const std::optional<UnaskedCompanionFiles> unasked =
        FindUnaskedCompanionFiles(designPath, backupCopies);
    // Nothing unasked lets the save go on without a prompt; otherwise only a Yes answer does.
    return !unasked || ShowMessage(Question(designPath, *unasked), PromptButtons::YesNo,
                                   PromptIcon::Warning) == PromptAnswer::Yes;
}
