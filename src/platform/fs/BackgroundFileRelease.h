#pragma once

#include <filesystem>

namespace pfs {

// A large file held open while its name goes, by a rename over it or its
// removal, so that taking the name frees nothing. Freeing a large file's
// pages and blocks takes a while, and on a disk that is told of freed blocks
// at once it waits on the disk for every extent; the last reference goes on
// a thread of its own when the hold ends, and nobody waits for it. Small
// files and files that cannot be opened are not held: taking the name frees
// them as before.
class BackgroundFileRelease {
public:
    explicit BackgroundFileRelease(const std::filesystem::path& path);
    ~BackgroundFileRelease();
    BackgroundFileRelease(const BackgroundFileRelease&) = delete;
    BackgroundFileRelease& operator=(const BackgroundFileRelease&) = delete;

    [[nodiscard]] bool Holding() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace pfs
