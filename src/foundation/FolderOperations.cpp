/*
 * Creates, lists, counts and deletes folder trees through POSIX calls. Listing walks the levels
 * with FindFiles, pushing each sub-folder under kFolderMark before its own entries. Counting and
 * deletion walk by descriptor instead: OpenFolder opens the top, OpenSubFolder opens each level
 * relative to its parent without following links, and ListNames reads the names, so a symlink is
 * handled as an entry and never entered. OpenSubFolder also gives each folder it opens the owner's
 * full permission, during counting as well.
 */
#include "foundation/FolderOperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/FileOperations.h"
#include "foundation/FileSearch.h"
#include "foundation/PathUtils.h"

namespace {

constexpr std::string_view kFolderMark = "~D~";

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// False when the pattern matches nothing, not even "." or "..".
bool ListLevel(const std::string& pattern, std::size_t topFolderLength,
               std::vector<std::string>& names) {
    const std::size_t slash = pattern.rfind('/');
    const std::string folderPart = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
    std::string namePattern = pattern.substr(folderPart.size());
    // The extension is not carried into sub-folders.
    if (const std::size_t dot = namePattern.rfind('.'); dot != std::string::npos) {
        namePattern.resize(dot);
    }
    const std::string relativeFolder = folderPart.substr(topFolderLength);

    const std::vector<FoundEntry> entries = FindFiles(pattern);
    for (const FoundEntry& entry : entries) {
        if (entry.name == "." || entry.name == "..") {
            continue;
        }
        if (entry.isFolder) {
            names.push_back(std::string(kFolderMark) + relativeFolder + entry.name);
            // The sub-level's result is ignored, so a sub-folder matching nothing still leaves its
            // "~D~" entry.
            ListLevel(folderPart + entry.name + "/" + namePattern, topFolderLength, names);
        } else {
            names.push_back(relativeFolder + entry.name);
        }
    }
    return !entries.empty();
}

// A folder needs the owner's read, write and search permission before its
// entries can be listed and removed.
void MakeFolderAccessible(int parentFd, const char* name) {
    struct stat info;
    // Only a folder missing one of the owner's read, write and search bits is changed; the other
    // permission bits, set-id and sticky included, are kept.
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
        (info.st_mode & S_IRWXU) != S_IRWXU) {
        ::fchmodat(parentFd, name, (info.st_mode & 07777) | S_IRWXU, 0);
    }
}

std::vector<std::string> ListNames(int folderFd) {
    std::vector<std::string> entries;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // passed and the caller's folderFd stays open.
    if (DIR* dir = ::fdopendir(::dup(folderFd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                entries.emplace_back(name);
            }
        }
        ::closedir(dir);
    }
    return entries;
}

// The folder entry's descriptor, never through a symlink; -1 for anything
// else.
int OpenSubFolder(int folderFd, const std::string& name) {
    struct stat info;
    // A symlink, even one to a folder, gives -1 here, and the O_NOFOLLOW open below refuses a link
    // put in the folder's place after this check.
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(info.st_mode)) {
        return -1;
    }
    MakeFolderAccessible(folderFd, name.c_str());
    return ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Works through descriptors opened with O_NOFOLLOW, so that no step can be
// led through a symlink out of the tree. Failures are skipped. removed, when
// given, is called after each entry deleted, and a false from it stops the
// deletion: false then.
bool RemoveFolderContents(int folderFd, const std::function<bool()>* removed = nullptr) {
    for (const std::string& name : ListNames(folderFd)) {
        struct stat info;
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // A sub-folder is emptied before unlinkat removes it, as AT_REMOVEDIR takes only an
            // empty folder; one that cannot be opened is still tried and stays when not empty.
            const int subFd = OpenSubFolder(folderFd, name);
            if (subFd >= 0) {
                const bool finished = RemoveFolderContents(subFd, removed);
                ::close(subFd);
                if (!finished) {
                    return false;
                }
            }
        }
        ::unlinkat(folderFd, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
        if (removed != nullptr && !(*removed)()) {
            return false;
        }
    }
    return true;
}

std::uint64_t CountFolderContents(int folderFd) {
    std::uint64_t count = 0;
    for (const std::string& name : ListNames(folderFd)) {
        ++count;
        const int subFd = OpenSubFolder(folderFd, name);
        if (subFd >= 0) {
            count += CountFolderContents(subFd);
            ::close(subFd);
        }
    }
    return count;
}

// The folder's descriptor, when path is a folder and not a symlink.
int OpenFolder(const std::string& path) {
    // A trailing '/' would make open follow a symlink.
    const std::string folder = path.substr(0, path.find_last_not_of('/') + 1);
    // A path of slashes only is empty by now, and opening "" fails, so the root is never opened
    // here.
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The paths whose removal could never be meant: nothing, the root, and the
// current or a parent folder.
bool IsRefusedForDeletion(std::string_view path) {
    // Trailing slashes go first: "/" and "///" end up empty and are refused, and "a/../" is
    // refused for its last part "..", while "a/..b" is not.
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return path.empty() || last == "." || last == "..";
}

}  // namespace

bool EnsureDirectoryExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (IsFolder(path)) {
        return true;
    }
    const std::size_t slash = path.rfind('/');
    // slash > 0 ends the recursion at a top-level "/x", whose parent is the root; a name with no
    // '/' has no parent to check.
    if (slash != std::string::npos && slash > 0 && !EnsureDirectoryExists(path.substr(0, slash))) {
        return false;
    }
    ::mkdir(path.c_str(), 0777);
    return IsFolder(path);
}

bool CreateFolderPath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string folder = path;
    if (folder.back() != '/') {
        folder += '/';
    }
    if (IsFolder(folder)) {
        ClearReadOnly(folder);
        return true;
    }
    // Every level in turn, the whole path last (it ends with '/'); the root
    // and the empty levels of "//" are skipped.
    for (std::size_t i = 1; i < folder.size(); ++i) {
        // Example: "/x//y" becomes "/x//y/" and gives the levels "/x" and "/x//y"; the first '/'
        // of "//" is taken, the second skipped.
        if (folder[i] != '/' || folder[i - 1] == '/') {
            continue;
        }
        const std::string level = folder.substr(0, i);
        if (IsFolder(level)) {
            ClearReadOnly(level);
        } else if (::mkdir(level.c_str(), 0777) != 0 && !IsFolder(level)) {
            return false;
        }
    }
    return true;
}

std::uint64_t CountFolderTree(const std::string& folder) {
    const int fd = OpenFolder(folder);
    if (fd < 0) {
        // The folder itself is not counted: an empty folder gives 0, as does one that cannot be
        // opened.
        return 0;
    }
    const std::uint64_t count = CountFolderContents(fd);
    ::close(fd);
    return count;
}

bool EmptyFolderTree(const std::string& folder, const std::function<bool()>& removed) {
    if (IsRefusedForDeletion(folder)) {
        return false;
    }
    const int fd = OpenFolder(folder);
    if (fd < 0) {
        return false;
    }
    const bool finished = RemoveFolderContents(fd, &removed);
    // Listing again catches what could not be deleted; a stop by removed() gives false without it.
    const bool empty = finished && ListNames(fd).empty();
    ::close(fd);
    return empty;
}

bool ListFolderTree(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    const std::size_t slash = pattern.rfind('/');
    const std::size_t topFolderLength = slash == std::string_view::npos ? 0 : slash + 1;
    return ListLevel(std::string(pattern), topFolderLength, names);
}

bool DeleteMatchingFiles(const std::string& folder, const std::string& pattern) {
    if (folder.empty() || pattern.empty()) {
        return false;
    }
    std::vector<std::string> names;
    // The listing's own result is not looked at: a pattern matching nothing leaves names empty and
    // gives true.
    ListFolderTree(MakeFilePathStatic(folder, pattern), names);
    for (const std::string& name : names) {
        if (!DeleteFileClearReadOnly(MakeFilePathStatic(folder, name))) {
            return false;
        }
    }
    return true;
}

bool DeleteFolderTree(const std::string& path) {
    if (IsRefusedForDeletion(path)) {
        return false;
    }
    // A trailing '/' would make lstat follow a symlink.
    const std::string folder = path.substr(0, path.find_last_not_of('/') + 1);
    struct stat info;
    if (::lstat(folder.c_str(), &info) != 0) {
        // A path that does not exist counts as deleted; any other lstat failure gives false.
        return errno == ENOENT;
    }
    // lstat does not follow links, so a symlink to a folder is refused here like any non-folder.
    if (!S_ISDIR(info.st_mode)) {
        return false;
    }
    MakeFolderAccessible(AT_FDCWD, folder.c_str());
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        RemoveFolderContents(fd);
        ::close(fd);
    }
    ::rmdir(folder.c_str());
    return ::lstat(folder.c_str(), &info) != 0 && errno == ENOENT;
}

std::vector<std::filesystem::path> FilesBeside(const std::filesystem::path& path,
                                               std::string_view extension) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code overloads nothing throws; the first error ends the loop with what was
    // found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& other = entry->path();
        // is_regular_file follows links, so a link to a regular file is listed; path itself is
        // left out by its file name.
        if (entry->is_regular_file(error) && other.filename() != path.filename() &&
            HasFileExtension(other.filename().string(), extension)) {
            files.push_back(other);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
