/*
 * Gives FFmpeg's muxer an AVIOContext that writes, through write and seek callbacks on the raw
 * descriptor, to a temporary file beside the target. Create resolves and checks the target,
 * removes stale temporaries and makes a new one. Commit flushes, records any write error and moves
 * the temporary over the target. Discard frees the context and removes whatever temporary remains,
 * and the destructor calls it, so an uncommitted file never reaches the target.
 */
#include "platform/media/VideoOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "platform/fs/FileSizeSignal.h"
#include "platform/fs/SaveTempFiles.h"

namespace media {

namespace {

// The buffer handed to avio_alloc_context is freed in Discard through m_io->buffer, because the
// context may replace the buffer it was given.
constexpr int kIoBufferSize = 256 * 1024;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WriteBuffer = const uint8_t*;
#else
using WriteBuffer = uint8_t*;
#endif

// Short writes are continued: the muxer takes anything less as an error.
int WriteToFile(void* opaque, WriteBuffer bytes, int size) {
    const int fd = *static_cast<int*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, static_cast<size_t>(size - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes with no error is reported as ENOSPC, so the loop cannot spin
        // forever.
        if (written <= 0) {
            return AVERROR(written < 0 ? errno : ENOSPC);
        }
        done += static_cast<int>(written);
    }
    return done;
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
    const int fd = *static_cast<int*>(opaque);
    // AVSEEK_SIZE asks for the file's size rather than a move. The force flag is stripped before
    // whence goes to lseek.
    if (whence & AVSEEK_SIZE) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : AVERROR(errno);
    }
    const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : static_cast<int64_t>(position);
}

// A missing target is a new file; an existing one must be a regular file its
// owner may write, as for any other save. Its mode is kept for the new file.
bool CheckTarget(const std::filesystem::path& target, std::optional<mode_t>& mode) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path fails the regular-file check
    // below.
    if (::lstat(target.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    // Only an EACCES answer from faccessat refuses the target; other failures of that call are not
    // treated as a refusal.
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0 ||
        (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)) {
        return false;
    }
    // Keeps the permission bits together with setuid, setgid and sticky, for example 0644, so the
    // new file gets them.
    mode = info.st_mode & 07777;
    return true;
}

}  // namespace

std::unique_ptr<CVideoOutputFile> CVideoOutputFile::Create(const std::filesystem::path& target) {
    pfs::IgnoreFileSizeSignal();
    std::unique_ptr<CVideoOutputFile> file(new CVideoOutputFile());
    file->m_target = target;
    int error = 0;
    if (!pfs::FollowSaveTargetLinks(file->m_target, error) ||
        !CheckTarget(file->m_target, file->m_targetMode)) {
        return nullptr;
    }
    const std::filesystem::path folder = pfs::SaveFolderOf(file->m_target);
    const std::string prefix = pfs::SaveTempPrefix(file->m_target);
    // Temporaries with the same prefix, left behind by an earlier run, are removed before a new
    // one is made.
    pfs::RemoveStaleSaveTemps(folder, prefix);
    file->m_fd = pfs::CreateSaveTemp(folder, prefix, file->m_tempPath);
    if (file->m_fd < 0) {
        file->m_tempPath.clear();
        return nullptr;
    }
    // From here on an early return drops the unique_ptr, whose destructor runs Discard and removes
    // the temporary already created.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) {
        return nullptr;
    }
    file->m_io =
        avio_alloc_context(buffer, kIoBufferSize, 1, &file->m_fd, nullptr, WriteToFile, SeekInFile);
    if (file->m_io == nullptr) {
        av_free(buffer);
        return nullptr;
    }
    return file;
}

CVideoOutputFile::~CVideoOutputFile() {
    Discard();
}

bool CVideoOutputFile::Commit() {
    if (m_io == nullptr) {
        return false;
    }
    avio_flush(m_io);
    // Errors hit by the callbacks are latched in m_io->error. Any such error skips the rename, so
    // the target stays as it was.
    m_commitError = WriteError();
    if (m_commitError == 0 && pfs::PutSaveTempInPlace(m_fd, m_tempPath, m_target, m_targetMode) !=
                                  pfs::SaveTempStep::Done) {
        // When errno is 0 the error falls back to EIO, so a failed step never reads as success.
        m_commitError = errno != 0 ? errno : EIO;
    }
    // Discard runs on both paths. m_commitError keeps the error after m_io is gone, so WriteError
    // still reports it.
    Discard();
    if (m_commitError != 0) {
        return false;
    }
    // The video is in place; syncing the folder only guards the rename
    // against a crash, so a folder that cannot be synced is not a failure.
    pfs::SyncSaveFolder(pfs::SaveFolderOf(m_target));
    return true;
}

int CVideoOutputFile::WriteError() const {
    if (m_io != nullptr && m_io->error < 0) {
        // AVUNERROR turns FFmpeg's negative code back into the positive errno, for example
        // AVERROR(ENOSPC) back to ENOSPC.
        return AVUNERROR(m_io->error);
    }
    return m_commitError;
}

void CVideoOutputFile::Discard() {
    if (m_io != nullptr) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    pfs::RemoveSaveTemp(m_fd, m_tempPath);
}

}  // namespace media
