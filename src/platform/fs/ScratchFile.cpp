#include "platform/fs/ScratchFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace pfs {

ScratchFile::ScratchFile(std::string_view prefix) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        ::close(fd);
        m_path = pattern;
    }
}

ScratchFile::~ScratchFile() {
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

}  // namespace pfs
