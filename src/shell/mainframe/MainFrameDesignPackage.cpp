/*
 * Unpacks a design package into a scratch folder, copies its library folders into the program
 * folder, and opens the design it holds. OpenDesignPackage drives the order: empty the scratch
 * folder, unpack behind a progress window, and only after a whole unpack look for a design, ask to
 * close the open one, install the library, load the design untitled, and empty the scratch folder
 * again. Library files go through CopyPackageFolder, which copies only names not found anywhere in
 * the target tree. The document's abort flag is shared by each progress window and is cleared
 * before and after each operation that reads it.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "document/HousDoc.h"
#include "foundation/FileOperations.h"
#include "foundation/FolderOperations.h"
#include "foundation/OperationProgress.h"
#include "foundation/PackageUnpacker.h"
#include "foundation/Prompt.h"
#include "platform/fs/PathLookup.h"
#include "platform/text/AsciiCase.h"
#include "shell/mainframe/MainFrameCommands.h"

namespace {

namespace fs = std::filesystem;

// Copied into the program folder's folder of the same name, each only when the package has it.
constexpr const char* kPackageLibraryFolders[] = {"SModel", "STexture", "STPicture"};
constexpr const char* kPackageMapFolder = "2DMap";
// Created under a library folder; files new to that library land here with no subfolders.
constexpr const char* kNewFilesFolder = "Der6Era";

// The path as it exists when its levels are matched ignoring case, else as
// given.
fs::path ExistingSpelling(const fs::path& path) {
    // When no existing spelling matches, the path is returned unchanged.
    return pfs::ResolvePathCaseInsensitive(path).value_or(path);
}

// A symbolic link counts as neither folder nor file, so it is never followed or copied. The
// error_code overloads make an unreadable entry count as false instead of throwing.
bool IsFolder(const fs::directory_entry& entry) {
    std::error_code error;
    return !entry.is_symlink(error) && entry.is_directory(error);
}

bool IsFile(const fs::directory_entry& entry) {
    std::error_code error;
    return !entry.is_symlink(error) && entry.is_regular_file(error);
}

// Steps of the emptying's progress window.
constexpr int kEmptyingSteps = 100;

// Names compare byte for byte, as the library's own searches do: a model
// named in another case is another model.
bool IsInLibrary(const fs::path& folder, const std::string& name) {
    // Searches the whole tree, skipping folders whose names begin with '.'. Any entry that is not
    // a folder is compared by name.
    for (const fs::directory_entry& entry : pfs::ListFolderSorted(folder)) {
        const std::string entryName = entry.path().filename().string();
        if (IsFolder(entry)) {
            if (entryName.front() != '.' && IsInLibrary(entry.path(), name)) {
                return true;
            }
        } else if (entryName == name) {
            return true;
        }
    }
    return false;
}

// Subfolders are flattened. The target folder lies inside the library, so a second file of the
// same name is found there by IsInLibrary and skipped. For example, a/x.bmp and b/x.bmp copy only
// a/x.bmp, since the listing is sorted.
bool CopyTreeIntoNewFiles(const fs::path& source, const std::string& library) {
    bool copied = true;
    for (const fs::directory_entry& entry : pfs::ListFolderSorted(source)) {
        if (IsFolder(entry)) {
            // The recursion comes before && copied, so one failed subtree does not stop the
            // others.
            copied = CopyTreeIntoNewFiles(entry.path(), library) && copied;
            continue;
        }
        if (!IsFile(entry)) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        if (IsInLibrary(library, name)) {
            continue;
        }
        // Resolved for each file, so a folder that already exists under another spelling of case
        // is reused.
        const fs::path folder = ExistingSpelling(fs::path(library) / kNewFilesFolder);
        copied = CreateFolderPath(folder.string()) &&
                 CopyFileClearReadOnly(entry.path().string(),
                                       ExistingSpelling(folder / name).string(), false) &&
                 copied;
    }
    return copied;
}

std::string PackageMessage(const char* before, const std::string& path, const char* after) {
    return std::string(before) + path + after;
}

}  // namespace

bool CMainFrameCommands::CopyPackageFolder(const std::string& source, const std::string& library) {
    std::error_code error;
    // A folder copied onto itself succeeds with nothing to do. The lexical test catches the same
    // spelling, and equivalent catches other spellings or links to that folder. An error from
    // equivalent leaves the copy to go ahead.
    if (fs::path(source).lexically_normal() == fs::path(library).lexically_normal() ||
        fs::equivalent(source, library, error)) {
        return true;
    }
    return CopyTreeIntoNewFiles(source, library);
}

std::string CMainFrameCommands::FindFirstDesign(const std::string& folder) {
    for (const fs::directory_entry& entry : pfs::ListFolderSorted(folder)) {
        const std::string name = entry.path().filename().string();
        // Only the top level is searched, in sorted order. The extension is matched ignoring case,
        // and a name that is only ".dg6" is not taken.
        if (IsFile(entry) && name.size() > 4 &&
            text::EqualsIgnoreAsciiCase(name.substr(name.size() - 4), ".dg6")) {
            return entry.path().string();
        }
    }
    return {};
}

bool CMainFrameCommands::InstallPackageLibrary(const std::string& unpacked) {
    const fs::path program = m_pDocument->GetProgramFolder();
    bool installed = true;
    for (const char* name : kPackageLibraryFolders) {
        const fs::path source = ExistingSpelling(fs::path(unpacked) / name);
        if (FolderExists(source.string())) {
            installed =
                CopyPackageFolder(source.string(), ExistingSpelling(program / name).string()) &&
                installed;
        }
    }
    const fs::path maps = ExistingSpelling(fs::path(unpacked) / kPackageMapFolder);
    if (FolderExists(maps.string())) {
        const fs::path library = ExistingSpelling(program / kPackageMapFolder);
        // Unlike the library folders, the map folder's destination is created first. A failure of
        // one folder never stops the next.
        installed = CreateFolderPath(library.string()) &&
                    CopyPackageFolder(maps.string(), library.string()) && installed;
    }
    return installed;
}

bool CMainFrameCommands::EmptyPackageFolder(const std::string& folder) {
    // With nothing counted, no progress window opens.
    const std::uint64_t total = CountFolderTree(folder);
    if (total == 0) {
        return true;
    }
    // An abort of an earlier operation is not this one's.
    m_pDocument->SetAbort(0);
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({"清除暫存檔案中, 請稍候 ...", kEmptyingSteps, 1, true});
    std::uint64_t removed = 0;
    int steps = 0;
    // The folder stays, so that it keeps the rights it was made with.
    const bool emptied = EmptyFolderTree(folder, [&] {
        ++removed;
        // For example, total 250 with 125 removed gives 125*100/250 = 50 steps. With total 40, the
        // first removal gives 2, so the loop steps twice. min keeps the bar within 100 if more
        // entries are removed than were counted.
        const auto reached = static_cast<int>(std::min(removed, total) * kEmptyingSteps / total);
        for (; steps < reached; ++steps) {
            progress->StepIt();
        }
        progress->KeepResponsive();
        // Returning false stops the emptying once the user aborts.
        return m_pDocument->GetAbort() == 0;
    });
    m_pDocument->SetAbort(0);
    return emptied;
}

bool CMainFrameCommands::OpenDesignPackage(const std::string& path) {
    if (m_pDocument == nullptr) {
        return false;
    }
    const std::string unpacked = m_temporaryFolder;
    // A package is never unpacked over what an earlier one left.
    if (unpacked.empty() || !EmptyPackageFolder(unpacked)) {
        ShowMessage(PackageMessage("無法準備暫存資料夾，無法開啟設計包「", path, "」。"),
                    PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    PackageUnpackResult result = PackageUnpackResult::Failed;
    {
        m_pDocument->SetAbort(0);
        const std::unique_ptr<IOperationProgress> progress =
            OpenProgressWindow({"檔案處理中, 請稍候 ...", kPackageUnpackSteps, 1, true});
        result = UnpackPackage(unpacked, path,
                               {progress.get(), [this] { return m_pDocument->GetAbort() != 0; }});
        m_pDocument->SetAbort(0);
    }
    // Only a package unpacked whole installs anything: a cut model would
    // stay in the library for good.
    if (result != PackageUnpackResult::Unpacked) {
        // Whatever was unpacked is removed so nothing of a partial package stays.
        EmptyPackageFolder(unpacked);
        // A refused package has had its message.
        if (result != PackageUnpackResult::Refused) {
            ShowMessage(result == PackageUnpackResult::Cancelled
                            ? PackageMessage("已取消開啟設計包「", path, "」，沒有安裝任何檔案。")
                            : PackageMessage("無法開啟設計包「", path,
                                             "」：檔案已損壞或不完整，沒有安裝任何檔案。"),
                        PromptButtons::Ok, PromptIcon::Warning);
        }
        return false;
    }
    // A package without a design only fills the library; the open design stays.
    const std::string design = FindFirstDesign(unpacked);
    if (!design.empty()) {
        // The question is asked only when the package carries a design. If the user keeps the open
        // design, the package is discarded before anything is installed.
        if (!CloseBrowsePathBarAndDesign()) {
            EmptyPackageFolder(unpacked);
            return false;
        }
    }
    if (!InstallPackageLibrary(unpacked)) {
        ShowMessage(PackageMessage("設計包「", path, "」的部分圖庫檔案無法複製到程式資料夾。"),
                    PromptButtons::Ok, PromptIcon::Warning);
    }
    // A package without a design counts as opened once its library is installed.
    const bool opened = design.empty() || LoadDesignFile(design, true);
    EmptyPackageFolder(unpacked);
    return opened;
}
