/*
 * Looks for a file by name under a folder tree. FindFileInTree and LocateFileInTree test the
 * folder/name candidate at each level before recursing into the sub-folders. SearchFolder instead
 * walks one sorted listing and enters each sub-folder at its place in the order, so a match deep
 * in an earlier folder wins over a later file at the top. IsSearchedFolder decides which folders
 * may be entered.
 */
#include "document/DocumentFileSearch.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/FileOperations.h"
#include "foundation/PathUtils.h"
#include "platform/fs/PathLookup.h"

namespace {

// Error codes are swallowed: an entry whose status cannot be read counts as neither a symlink nor
// a folder, so it is not entered.
bool IsSearchedFolder(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    return !name.empty() && name.front() != '.' && !entry.is_symlink(error) &&
           entry.is_directory(error);
}

std::vector<std::filesystem::path> SubFolders(std::string_view folder) {
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::directory_entry& entry :
         pfs::ListFolderSorted(std::filesystem::path(std::string(folder)))) {
        if (IsSearchedFolder(entry)) {
            folders.push_back(entry.path());
        }
    }
    return folders;
}

// Depth first in listing order; gives the first matching path, or empty when no entry matches.
std::string SearchFolder(const std::filesystem::path& folder, std::string_view name) {
    for (const std::filesystem::directory_entry& entry : pfs::ListFolderSorted(folder)) {
        std::error_code error;
        if (IsSearchedFolder(entry)) {
            if (std::string found = SearchFolder(entry.path(), name); !found.empty()) {
                return found;
            }
        } else if (!entry.is_directory(error) && entry.path().filename().string() == name) {
            return entry.path().string();
        }
    }
    return {};
}

}  // namespace

// The candidate is accepted when FolderExists reports it, before any sub-folder is listed; an
// empty name finds nothing.
std::string FindFileInTree(std::string_view folder, std::string_view name) {
    if (name.empty()) {
        return {};
    }
    const std::string candidate = MakeFilePath(folder, name);
    if (FolderExists(candidate)) {
        return candidate;
    }
    for (const std::filesystem::path& sub : SubFolders(folder)) {
        std::string found = FindFileInTree(sub.string(), name);
        if (!found.empty()) {
            return found;
        }
    }
    return {};
}

// A path that already passes the check is kept without searching; otherwise its file name is
// looked for from folder down.
bool LocateFileInTree(std::string& path, std::string_view folder) {
    if (!path.empty() && FolderExists(path)) {
        return true;
    }
    std::string found = FindFileInTree(folder, GetPathFileName(path));
    if (found.empty()) {
        return false;
    }
    path = std::move(found);
    return true;
}

// Unlike LocateFileInTree, an existing path gives false, and the search follows SearchFolder's
// listing order.
bool SearchFileInTree(std::string_view folder, std::string& path) {
    const std::string name = GetPathFileName(path);
    if (name.empty() || FileExists(path)) {
        return false;
    }
    std::string found = SearchFolder(std::filesystem::path(std::string(folder)), name);
    if (found.empty()) {
        return false;
    }
    path = std::move(found);
    return true;
}
