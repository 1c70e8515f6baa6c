#pragma once

#include <string>
#include <string_view>

namespace pfs {

// An empty file made under the system's temporary folder, removed when its
// guard goes. For libraries that write only to a path: they write here, and
// only a complete result is copied to its target. Path() is empty when no
// file could be made. The guard holds a lock on the file, so that a start
// after a killed run can tell the file is abandoned (SweepAbandonedScratch).
class ScratchFile {
public:
    // The file is named `prefix` followed by six random characters.
    explicit ScratchFile(std::string_view prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
};

}  // namespace pfs
