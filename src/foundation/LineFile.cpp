/*
 * Reads a text file line by line through one 65535-byte buffer, or writes text through an atomic
 * writer that Close commits. m_mode gates every call: opening needs a closed file, reading and
 * writing need their mode, and a refusal returns 0.
 */
#include "foundation/LineFile.h"

#include <unistd.h>

#include <cerrno>

#include "platform/fs/AtomicFileWriter.h"

namespace {

constexpr int kBlockSize = 65535;

}  // namespace

CLineFile::CLineFile() : m_buffer(std::make_unique<char[]>(kBlockSize)) {}

// Only Close commits: a file destroyed while open for writing was not
// finished, and the old file stays.
CLineFile::~CLineFile() = default;

int CLineFile::OpenWrite(const std::filesystem::path& path) {
    if (m_mode != kClosed) {
        return 0;
    }
    auto writer = std::make_unique<pfs::AtomicFileWriter>(path);
    if (!writer->Ok()) {
        return 0;
    }
    m_writer = std::move(writer);
    m_bufferCount = 0;
    m_readIndex = 0;
    m_mode = kWriting;
    return 1;
}

int CLineFile::OpenRead(const std::filesystem::path& path) {
    if (m_mode != kClosed) {
        return 0;
    }
    pfs::Result<pfs::RegularFile> opened = pfs::OpenRegularFile(path, kMaxReadBytes);
    if (!opened) {
        return 0;
    }
    m_fileSize = opened.Value().Size();
    m_file = std::move(opened.Value());
    m_bytesRead = 0;
    m_bufferCount = 0;
    m_readIndex = 0;
    m_mode = kReading;
    return 1;
}

int CLineFile::Close() {
    int result = 1;
    if (m_mode == kWriting) {
        // Close gives 0 only when the commit fails; closing a reading or closed file gives 1.
        result = m_writer->Commit().Ok() ? 1 : 0;
        m_writer.reset();
    } else if (m_mode == kReading) {
        m_file = pfs::RegularFile();
    }
    m_mode = kClosed;
    return result;
}

int CLineFile::WriteString(std::string_view text) {
    if (m_mode != kWriting) {
        return 0;
    }
    return m_writer->Write(text) ? 1 : 0;
}

void CLineFile::Rewind() {
    if (m_mode != kReading) {
        return;
    }
    ::lseek(m_file.Descriptor(), 0, SEEK_SET);
    // Clearing the buffer too makes the next ReadLine fill from offset 0 and BytesLeft report the
    // whole file again.
    m_bytesRead = 0;
    m_bufferCount = 0;
    m_readIndex = 0;
}

bool CLineFile::FillBuffer() {
    m_readIndex = 0;
    m_bufferCount = 0;
    ssize_t got = 0;
    do {
        got = ::read(m_file.Descriptor(), m_buffer.get(), kBlockSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        return false;
    }
    m_bufferCount = static_cast<int>(got);
    m_bytesRead += static_cast<std::uint64_t>(got);
    return true;
}

int CLineFile::ReadLine(std::string& out) {
    if (m_mode != kReading) {
        return 0;
    }
    out.clear();
    for (;;) {
        if (m_readIndex >= m_bufferCount && !FillBuffer()) {
            return 0;
        }
        const char c = m_buffer[m_readIndex++];
        // Only '\r' ends a line and '\n' is dropped wherever it sits: "a\r\nb\r" gives "a" then
        // "b". Text after the last '\r' stays in out while 0 is returned.
        if (c == '\r') {
            return 1;
        }
        if (c != '\n') {
            out.push_back(c);
        }
    }
}

std::uint64_t CLineFile::BytesLeft() const {
    if (m_mode != kReading) {
        return 0;
    }
    const std::uint64_t buffered = static_cast<std::uint64_t>(m_bufferCount - m_readIndex);
    // Example: a 100000-byte file after one fill with 10 bytes taken gives 34465 unread plus 65525
    // buffered, 99990. The guard covers a file grown past its size at open.
    const std::uint64_t unread = m_fileSize > m_bytesRead ? m_fileSize - m_bytesRead : 0;
    return unread + buffered;
}
