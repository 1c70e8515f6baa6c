#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>

struct AVIOContext;

namespace media {

// Where a video's bytes go until it is complete: a locked temporary file
// beside the target, seekable because the muxers go back to fill in sizes and
// indexes, renamed over the target on Commit. Destroyed uncommitted, it is
// removed, so the target never holds half a video.
class CVideoOutputFile {
public:
    // Null when the target is not a writable regular file or the temporary
    // file cannot be created in its folder.
    static std::unique_ptr<CVideoOutputFile> Create(const std::filesystem::path& target);
    ~CVideoOutputFile();

    CVideoOutputFile(const CVideoOutputFile&) = delete;
    CVideoOutputFile& operator=(const CVideoOutputFile&) = delete;

    AVIOContext* Io() const { return m_io; }

    // Flushes, syncs and renames; false (and the temporary file removed) when
    // anything written or any of these steps failed. Called once.
    bool Commit();
    // The system's error number of the first write or step that failed; 0
    // while none did.
    int WriteError() const;

private:
    CVideoOutputFile() = default;
    void Discard();

    std::filesystem::path m_target;  // after following symlinks
    std::filesystem::path m_tempPath;
    std::optional<mode_t> m_targetMode;
    int m_fd = -1;
    AVIOContext* m_io = nullptr;
    int m_commitError = 0;
};

}  // namespace media
