#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace pfs {

// The name of the lock file inside a scratch folder.
inline constexpr std::string_view kScratchLockName = ".lock";

// A scratch folder that belongs to one running program: made as
// parent/<prefix>XXXXXX, private to the user, with a lock file inside that
// the program holds (flock) for as long as the folder lives. Removed with
// the object; when the program is killed its lock goes with it, and the next
// start sweeps the folder away.
class LockedScratchFolder {
public:
    static std::optional<LockedScratchFolder> Create(const std::filesystem::path& parent,
                                                     std::string_view prefix);
    LockedScratchFolder(LockedScratchFolder&& other) noexcept;
    LockedScratchFolder& operator=(LockedScratchFolder&& other) noexcept;
    LockedScratchFolder(const LockedScratchFolder&) = delete;
    LockedScratchFolder& operator=(const LockedScratchFolder&) = delete;
    ~LockedScratchFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    LockedScratchFolder(std::filesystem::path path, int lockFd);
    void Release();

    std::filesystem::path m_path;
    int m_lockFd = -1;
};

// Removes what no live program holds among the entries of parent named
// prefix*: folders whose lock file is not locked, and files that are not
// locked themselves. Only the user's own entries, never through a link; one
// made moments ago whose lock may not be taken yet is left. The number
// removed.
int SweepAbandonedScratch(const std::filesystem::path& parent,
                          std::initializer_list<std::string_view> prefixes);

// This run's folder for files it hands to another program that reads them
// later (the packer, the user's image editor): parent/<prefix>XXXXXX made on
// the first call and held until the program ends, so two running copies never
// share one. The first call's parent holds; nothing when it cannot be made.
std::optional<std::filesystem::path> RunOutputFolder(const std::filesystem::path& parent);

// Removes the folders of every LockedScratchFolder still alive, for a program
// that is about to end without running their destructors. The locks stay
// until the process ends.
void RemoveLiveScratchFolders();

}  // namespace pfs
