/*
 * Creates scratch folders that each belong to one running program and removes those left by
 * programs that ended without cleaning up. Each LockedScratchFolder is made by mkdtemp and keeps
 * an exclusive flock on a lock file inside it for as long as it lives. A process-wide set records
 * the live folders so that RemoveLiveScratchFolders can delete them without destructors.
 * SweepAbandonedScratch scans a parent for prefixed entries owned by the effective user, skips
 * those changed within the last minute, and removes folders whose lock it can take, or that have
 * none, and plain files it can lock itself. RunOutputFolder makes one such folder per process on
 * first use and keeps it in a function-local static.
 */
#include "platform/fs/RunScratch.h"

#include "platform/fs/ScratchNames.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace pfs {

namespace {

// A scratch entry changed more recently than this may belong to a program
// that has not taken its lock yet.
constexpr std::chrono::seconds kUnlockedGrace{60};

// The folders of the live LockedScratchFolders.
struct LiveFolders {
    // Every function that reads or changes paths takes this mutex first.
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};

// Never destroyed: a locked folder held by a static object releases into it
// at exit, after this file's own statics may be gone.
LiveFolders& Live() {
    static LiveFolders* const live = new LiveFolders();
    return *live;
}

void AddLive(const std::filesystem::path& folder) {
    LiveFolders& live = Live();
    const std::lock_guard<std::mutex> hold(live.mutex);
    live.paths.insert(folder);
}

void DropLive(const std::filesystem::path& folder) {
    LiveFolders& live = Live();
    const std::lock_guard<std::mutex> hold(live.mutex);
    live.paths.erase(folder);
}

bool TakeLock(int fd) {
    // With LOCK_NB a lock held by another open file fails at once instead of waiting; only an
    // interrupted call is retried, and any other error counts as not locked.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool IsRecent(const struct stat& info) {
    // An entry changed 30 seconds ago is recent and left; one changed 90 seconds ago may be swept.
    // A modification time in the future gives a negative difference and also counts as recent.
    const auto changed = std::chrono::system_clock::from_time_t(info.st_mtime);
    return std::chrono::system_clock::now() - changed < kUnlockedGrace;
}

bool HasPrefix(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) {
        // An empty prefix is skipped, so that it does not match every entry of parent.
        if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

// The folder goes when its lock file can be locked, or when it has none;
// the lock is held while it is removed.
bool SweepFolder(const std::filesystem::path& folder, const struct stat& info) {
    if (IsRecent(info)) {
        return false;
    }
    const std::filesystem::path lock = folder / kScratchLockName;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No lock file (ENOENT) marks the folder abandoned; any other open failure leaves it alone.
    if (fd < 0 && errno != ENOENT) {
        return false;
    }
    const bool abandoned = fd < 0 || TakeLock(fd);
    std::error_code error;
    if (abandoned) {
        // The error_code form reports a failure instead of throwing; a partly removed folder is
        // not counted.
        std::filesystem::remove_all(folder, error);
    }
    // Closing drops the lock only after the folder is gone.
    if (fd >= 0) {
        ::close(fd);
    }
    return abandoned && !error;
}

bool SweepFile(const std::filesystem::path& file, const struct stat& info) {
    if (IsRecent(info)) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The file is unlinked only when the lock was taken; if TakeLock fails, unlink is not called.
    const bool abandoned = TakeLock(fd) && ::unlink(file.c_str()) == 0;
    ::close(fd);
    return abandoned;
}

}  // namespace

std::optional<LockedScratchFolder> LockedScratchFolder::Create(const std::filesystem::path& parent,
                                                               std::string_view prefix) {
    // mkdtemp replaces the trailing XXXXXX in place and makes the folder accessible to its owner
    // only.
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path lock = folder / kScratchLockName;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // On any failure the new folder is removed, so that no folder without a held lock is left
    // behind.
    if (fd < 0 || !TakeLock(fd)) {
        if (fd >= 0) {
            ::close(fd);
        }
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return std::nullopt;
    }
    return LockedScratchFolder(folder, fd);
}

LockedScratchFolder::LockedScratchFolder(std::filesystem::path path, int lockFd)
    : m_path(std::move(path)), m_lockFd(lockFd) {
    AddLive(m_path);
}

// The moved-from object keeps an empty path and -1, so its Release removes nothing and leaves the
// registry entry, keyed by path, to the new owner.
LockedScratchFolder::LockedScratchFolder(LockedScratchFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_lockFd(std::exchange(other.m_lockFd, -1)) {}

LockedScratchFolder& LockedScratchFolder::operator=(LockedScratchFolder&& other) noexcept {
    if (this != &other) {
        // The folder this object held before is removed before it takes over the other's.
        Release();
        m_path = std::exchange(other.m_path, {});
        m_lockFd = std::exchange(other.m_lockFd, -1);
    }
    return *this;
}

LockedScratchFolder::~LockedScratchFolder() {
    Release();
}

// The folder goes before its lock, so that no sweep finds it unlocked.
void LockedScratchFolder::Release() {
    if (!m_path.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        DropLive(m_path);
        m_path.clear();
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

int SweepAbandonedScratch(const std::filesystem::path& parent,
                          std::initializer_list<std::string_view> prefixes) {
    int removed = 0;
    std::error_code error;
    // An unreadable parent sets error and gives an empty loop, so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::filesystem::path path = entry.path();
        if (!HasPrefix(path.filename().string(), prefixes)) {
            continue;
        }
        struct stat info {};
        // lstat does not follow links, so a symlink is neither a folder nor a regular file and is
        // passed over, as are entries owned by another user.
        if (::lstat(path.c_str(), &info) != 0 || info.st_uid != ::geteuid()) {
            continue;
        }
        if (S_ISDIR(info.st_mode) ? SweepFolder(path, info)
                                  : S_ISREG(info.st_mode) && SweepFile(path, info)) {
            ++removed;
        }
    }
    return removed;
}

void RemoveLiveScratchFolders() {
    LiveFolders& live = Live();
    const std::lock_guard<std::mutex> hold(live.mutex);
    // Paths stay in the set and descriptors stay open; a later Release still runs remove_all,
    // which then finds nothing.
    for (const std::filesystem::path& folder : live.paths) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
}

std::optional<std::filesystem::path> RunOutputFolder(const std::filesystem::path& parent) {
    static std::mutex guard;
    // A failed creation leaves folder empty, so each later call tries again with its own parent.
    static std::optional<LockedScratchFolder> folder;
    const std::lock_guard<std::mutex> lock(guard);
    if (!folder) {
        std::error_code error;
        // A failure here is not checked; mkdtemp then fails and Create returns nothing.
        std::filesystem::create_directories(parent, error);
        folder = LockedScratchFolder::Create(parent, scratch_names::kRunOutput);
    }
    if (!folder) {
        return std::nullopt;
    }
    return folder->Path();
}

}  // namespace pfs
