/*
 * Creates a uniquely named file in the system temporary folder with mkostemp and holds an
 * exclusive flock on it for the object's lifetime, so that a sweep of abandoned scratch leaves it
 * alone; when creation or locking fails the object holds no file.
 */
#include "platform/fs/ScratchFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace pfs {

ScratchFile::ScratchFile(std::string_view prefix) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // A file that cannot be locked is removed at once, leaving m_fd at -1 and m_path empty.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(pattern.c_str());
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_path = pattern;
}

// The file goes before its lock, so that no sweep finds it unlocked.
ScratchFile::~ScratchFile() {
    if (!m_path.empty()) {
        ::unlink(m_path.c_str());
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

}  // namespace pfs
