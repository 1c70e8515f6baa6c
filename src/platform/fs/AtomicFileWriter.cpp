#include "platform/fs/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/fs/BackgroundFileRelease.h"
#include "platform/fs/FileSizeSignal.h"
#include "platform/fs/SaveTempFiles.h"

namespace pfs {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

std::string Because(int error) {
    return "：" + std::generic_category().message(error);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Durability durability)
    : m_path(target), m_target(target), m_durability(durability) {
    IgnoreFileSizeSignal();
    int error = 0;
    if (!FollowSaveTargetLinks(m_target, error)) {
        Fail("無法儲存" + Quoted(m_path) + Because(error));
        return;
    }
    std::optional<mode_t> mode;
    if (!CheckTarget(mode)) {
        return;
    }
    const std::filesystem::path folder = SaveFolderOf(m_target);
    const std::string prefix = SaveTempPrefix(m_target);
    RemoveStaleSaveTemps(folder, prefix);
    m_fd = CreateSaveTemp(folder, prefix, m_tempPath);
    if (m_fd < 0) {
        int openError = errno;
        m_tempPath.clear();
        Fail("無法在" + Quoted(folder) + "建立暫存檔以儲存" + Quoted(m_path) + Because(openError));
        return;
    }
    m_buffer.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (!Ok() || m_finished) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    if (m_buffer.size() + size > kBufferSize && !FlushBuffer()) {
        return false;
    }
    if (size >= kBufferSize) {
        return WriteAll(bytes, size);
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    return true;
}

bool AtomicFileWriter::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    return Ok() && !m_finished && FlushBuffer() &&
           WriteRuns(static_cast<const char*>(data), size, offset);
}

Result<void> AtomicFileWriter::Commit() {
    if (m_finished) {
        return Failure{Ok() ? Quoted(m_path) + "已經儲存過，不能再儲存一次。" : m_error};
    }
    // Checked again: the target may have changed while the bytes were written.
    std::optional<mode_t> mode;
    if (Ok() && FlushBuffer() && CheckTarget(mode)) {
        // The file replaced is freed after the rename, away from the save.
        const BackgroundFileRelease replaced(m_target);
        const SaveTempStep failed = PutSaveTempInPlace(m_fd, m_tempPath, m_target, mode,
                                                       m_durability == Durability::Synced);
        const int error = errno;
        switch (failed) {
            case SaveTempStep::Mode:
                Fail("無法設定" + Quoted(m_path) + "的權限" + Because(error));
                break;
            case SaveTempStep::Sync:
                Fail("無法將" + Quoted(m_path) + "寫入磁碟" + Because(error));
                break;
            case SaveTempStep::Close:
                Fail("無法儲存" + Quoted(m_path) + Because(error));
                break;
            case SaveTempStep::Rename:
                Fail("無法取代" + Quoted(m_path) + Because(error));
                break;
            case SaveTempStep::Done:
                break;
        }
    }
    if (!Ok()) {
        Discard();
        return Failure{m_error};
    }
    m_finished = true;
    if (m_durability == Durability::Scratch) {
        return {};
    }

    // Without syncing the folder the rename itself may be lost in a crash.
    const std::filesystem::path folder = SaveFolderOf(m_target);
    if (const int error = SyncSaveFolder(folder); error != 0) {
        return Failure{Quoted(m_path) + "已取代，但無法將資料夾" + Quoted(folder) + "寫入磁碟" +
                       Because(error)};
    }
    return {};
}

// A missing target is a new file. An existing one must be a regular file its
// user may write: renaming over a device, FIFO or socket would replace it,
// and renaming over a read-only file would ignore its owner's choice.
bool AtomicFileWriter::CheckTarget(std::optional<mode_t>& mode) {
    struct stat info {};
    if (::lstat(m_target.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            mode.reset();
            return true;
        }
        Fail("無法儲存" + Quoted(m_path) + Because(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(Quoted(m_path) + "不是一般檔案，無法儲存。");
        return false;
    }
    // The owner's write bit is the read-only mark; it is checked by hand
    // because access() lets root write anything.
    if ((info.st_mode & S_IWUSR) == 0 ||
        (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)) {
        Fail(Quoted(m_path) + "是唯讀檔案，無法儲存。");
        return false;
    }
    mode = info.st_mode & 07777;
    return true;
}

void AtomicFileWriter::Fail(std::string message) {
    if (Ok()) {
        m_error = std::move(message);
    }
}

bool AtomicFileWriter::FlushBuffer() {
    bool written = WriteAll(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return written;
}

bool AtomicFileWriter::WriteAll(const char* bytes, std::size_t size) {
    if (!WriteRuns(bytes, size, std::nullopt)) {
        return false;
    }
    m_written += size;
    StartWriteback();
    return true;
}

// Short writes are continued until everything is written or an error stops
// it, at offset when one is given and else where the file stands. A large
// block goes out in runs of the buffer's size: the page cache then holds the
// file in small pages, which are at hand, where one large write would take
// large ones. Those are often memory a virtual machine has given back to its
// host, and filling them again costs many times the copying.
bool AtomicFileWriter::WriteRuns(const char* bytes, std::size_t size,
                                 std::optional<std::uint64_t> offset) {
    while (size > 0) {
        const std::size_t run = std::min(size, kBufferSize);
        const ssize_t written = offset ? ::pwrite(m_fd, bytes, run, static_cast<off_t>(*offset))
                                       : ::write(m_fd, bytes, run);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail("無法儲存" + Quoted(m_path) + Because(written < 0 ? errno : ENOSPC));
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
        if (offset) {
            *offset += static_cast<std::uint64_t>(written);
        }
    }
    return true;
}

// A synced file's bytes go to the disk while the rest are still being
// made, in runs of a few megabytes, so that the sync on commit waits only
// for the last run. Only a start is asked for: a failed write still shows
// in that sync.
void AtomicFileWriter::StartWriteback() {
    constexpr std::uint64_t kWritebackRun = std::uint64_t{4} << 20;
    if (m_durability != Durability::Synced || m_written - m_writebackStart < kWritebackRun) {
        return;
    }
    ::sync_file_range(m_fd, static_cast<off_t>(m_writebackStart),
                      static_cast<off_t>(m_written - m_writebackStart), SYNC_FILE_RANGE_WRITE);
    m_writebackStart = m_written;
}

void AtomicFileWriter::Discard() {
    m_finished = true;
    m_buffer.clear();
    RemoveSaveTemp(m_fd, m_tempPath);
}

Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    return writer.Commit();
}

}  // namespace pfs
