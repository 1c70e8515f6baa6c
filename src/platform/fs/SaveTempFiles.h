#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pfs {

// A save writes its temporary file beside the target under a name of our own
// pattern: SaveTempPrefix(target) followed by kSaveTempRandomLength random
// letters and digits, never longer than NAME_MAX. A save that was killed
// leaves such a file; the next save of the same target removes it.
inline constexpr std::size_t kSaveTempRandomLength = 6;

std::string SaveTempPrefix(const std::filesystem::path& target);

// Removes the regular files in folder named prefix plus the random part that
// no running save holds locked. Best effort: what cannot be examined is left alone.
void RemoveStaleSaveTemps(const std::filesystem::path& folder, std::string_view prefix);

// Creates a new file in folder named prefix plus the random part, open for
// writing and locked until it is closed, so that RemoveStaleSaveTemps leaves
// it alone; the descriptor, or -1 with errno set.
int CreateSaveTemp(const std::filesystem::path& folder, std::string_view prefix,
                   std::filesystem::path& tempPath);

// The folder a save's temporary file goes to: the target's, "." for a bare name.
std::filesystem::path SaveFolderOf(const std::filesystem::path& target);

// The steps that put a written temporary file in place of its target, in order.
enum class SaveTempStep { Mode, Sync, Close, Rename, Done };

// Gives the temporary file the target's mode (when it has one), syncs it
// (unless told not to), closes it (fd set to -1) and renames it over target
// (tempPath cleared).
// Stops at the first step that fails and returns it with errno set; Done
// when the file is in place.
SaveTempStep PutSaveTempInPlace(int& fd, std::filesystem::path& tempPath,
                                const std::filesystem::path& target, std::optional<mode_t> mode,
                                bool sync = true);

// Closes a temporary file not put in place (fd set to -1) and removes it
// (tempPath cleared); either may already be gone.
void RemoveSaveTemp(int& fd, std::filesystem::path& tempPath);

// Syncs folder, so that a rename in it survives a crash: 0, or the errno of
// the failure. A file system that cannot sync folders (EINVAL) is no failure.
int SyncSaveFolder(const std::filesystem::path& folder);

// Follows a chain of symlinks to the file it ends at, so that a save replaces
// that file and keeps the link; false with error set (ELOOP for a cycle).
bool FollowSaveTargetLinks(std::filesystem::path& path, int& error);

}  // namespace pfs
