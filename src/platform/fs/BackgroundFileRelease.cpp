#include "platform/fs/BackgroundFileRelease.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace pfs {

namespace {

// Below this a file is freed about as fast as a thread is started.
constexpr off_t kHeldSize = off_t{1} << 20;

}  // namespace

BackgroundFileRelease::BackgroundFileRelease(const std::filesystem::path& path) {
    // Read-only and without blocking: whatever is found there, nothing is
    // written and no FIFO is waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kHeldSize) {
        m_fd = fd;
    } else {
        ::close(fd);
    }
}

BackgroundFileRelease::~BackgroundFileRelease() {
    if (m_fd < 0) {
        return;
    }
    const int fd = m_fd;
    try {
        // Nothing waits for it: the file has no name by then, and the kernel
        // frees it even if the program ends first.
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

}  // namespace pfs
