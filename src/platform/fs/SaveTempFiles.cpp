/*
 * Names, creates, finds and disposes of the temporary files a save writes beside its target. A
 * name is a dot, the target's file name (cut if needed), a fixed marker, then
 * kSaveTempRandomLength random letters and digits, sized to stay within NAME_MAX. A save holds an
 * flock on its file while it is open, so RemoveStaleSaveTemps deletes only matching regular files
 * it can lock. PutSaveTempInPlace and RemoveSaveTemp take the descriptor and path by reference and
 * clear each once used, so RemoveSaveTemp after any outcome closes or unlinks only what is still
 * outstanding.
 */
#include "platform/fs/SaveTempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <random>
#include <system_error>

namespace pfs {

namespace {

// Distinctive enough that no other program's temporary files match.
constexpr std::string_view kMarker = ".velmora-";
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// At most maxBytes of name, cut before a UTF-8 continuation byte so that no
// character is split.
std::string_view CutOnCharacter(std::string_view name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) {
        return name;
    }
    std::size_t cut = maxBytes;
    // Steps back while name[cut] is a continuation byte (10xxxxxx): for "é" as 0xC3 0xA9 with cut
    // on 0xA9, cut moves to 0xC3 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return name.substr(0, cut);
}

bool IsSaveTempName(std::string_view name, std::string_view prefix) {
    // The length must match exactly: a 20-byte prefix needs a 26-byte name whose last 6 bytes are
    // all letters or digits.
    return name.size() == prefix.size() + kSaveTempRandomLength && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

// Seeded without opening a file, so that a process out of descriptors still
// gets the reason of the failed create rather than an exception.
std::mt19937 SeededRandom() {
    std::uint32_t seed = 0;
    // GRND_NONBLOCK makes getrandom fail instead of waiting when the kernel's pool is not ready;
    // the fallback mixes the clock with the process id.
    if (::getrandom(&seed, sizeof(seed), GRND_NONBLOCK) != static_cast<ssize_t>(sizeof(seed))) {
        seed = static_cast<std::uint32_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint32_t>(::getpid());
    }
    return std::mt19937(seed);
}

}  // namespace

std::string SaveTempPrefix(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    // Room left after the leading dot, the marker and the random part; with NAME_MAX 255 that is
    // 248 minus the marker's length.
    const std::size_t room = NAME_MAX - 1 - kMarker.size() - kSaveTempRandomLength;
    return "." + std::string(CutOnCharacter(name, room)) + std::string(kMarker);
}

void RemoveStaleSaveTemps(const std::filesystem::path& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    // The folder's descriptor lets openat and unlinkat act on entries of this very folder.
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsSaveTempName(entry->d_name, prefix)) {
            continue;
        }
        // Not following links and not blocking on a FIFO; a running save
        // holds its file locked, a killed one no longer does.
        int fd = ::openat(dirFd, entry->d_name,
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        // flock fails while a running save's CreateSaveTemp holds the lock; this descriptor is
        // closed after the unlink either way.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Created with 0666 so that the umask and any default ACL of the folder apply
// to a new file, as they would to a plain open().
int CreateSaveTemp(const std::filesystem::path& folder, std::string_view prefix,
                   std::filesystem::path& tempPath) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random = SeededRandom();
    // Minus 2 leaves out the terminating NUL: 62 characters, indices 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kChars) - 2);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        std::string name(prefix);
        for (std::size_t i = 0; i < kSaveTempRandomLength; ++i) {
            name += kChars[pick(random)];
        }
        tempPath = folder / name;
        // O_EXCL makes an existing name fail with EEXIST, which is retried with a new name.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        // Any error other than a name collision ends the search with errno as open set it.
        if (errno != EEXIST) {
            return -1;
        }
    }
    // Every one of the attempts collided.
    errno = EEXIST;
    return -1;
}

std::filesystem::path SaveFolderOf(const std::filesystem::path& target) {
    // "a.txt" gives ".", and "/a.txt" gives "/".
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

SaveTempStep PutSaveTempInPlace(int& fd, std::filesystem::path& tempPath,
                                const std::filesystem::path& target, std::optional<mode_t> mode,
                                bool sync) {
    // A new target has no mode, so the file keeps the one it was created with.
    if (mode && ::fchmod(fd, *mode) != 0) {
        return SaveTempStep::Mode;
    }
    if (sync && ::fsync(fd) != 0) {
        return SaveTempStep::Sync;
    }
    const int closing = fd;
    // Cleared before close, so that RemoveSaveTemp never closes this descriptor a second time.
    fd = -1;
    if (::close(closing) != 0) {
        return SaveTempStep::Close;
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        return SaveTempStep::Rename;
    }
    // Cleared so that RemoveSaveTemp does not unlink a name that no longer exists after the
    // rename.
    tempPath.clear();
    return SaveTempStep::Done;
}

void RemoveSaveTemp(int& fd, std::filesystem::path& tempPath) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
    }
}

int SyncSaveFolder(const std::filesystem::path& folder) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return errno;
    }
    // EINVAL counts as success, as the header states.
    const int error = ::fsync(dirFd) != 0 && errno != EINVAL ? errno : 0;
    ::close(dirFd);
    return error;
}

bool FollowSaveTargetLinks(std::filesystem::path& path, int& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        // symlink_status does not follow the link; a missing path is not a symlink and is returned
        // as reached, a new file.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            return true;
        }
        std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return false;
        }
        // A relative link is taken from the link's own folder: "docs/a" pointing to "../b" gives
        // "docs/../b".
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = ELOOP;
    return false;
}

}  // namespace pfs
