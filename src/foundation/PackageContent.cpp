/*
 * Gives two sources of a package's bytes behind IPackageContent: a span in memory and an open
 * regular file. The span is not copied, so it must outlive the object. Both serve Bytes as a
 * clipped view and CopyTo as a run of pieces through CopyInPieces, calling back between pieces so
 * the caller can report progress or stop.
 */
#include "foundation/PackageContent.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/fs/RegularFile.h"

namespace {

// Writes at the descriptor's current position until all bytes are out, asking for at most
// SSIZE_MAX at a time since the result is an ssize_t. An interrupted call is retried; a zero write
// counts as failure, so the loop cannot spin.
bool WriteAll(int fd, const std::uint8_t* bytes, std::uint64_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, std::min<std::uint64_t>(size, SSIZE_MAX));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::uint64_t>(written);
    }
    return true;
}

// Runs copy(offset, length) over [0, size) in pieces, reporting between them.
template <typename Copy>
bool CopyInPieces(std::uint64_t size, std::uint64_t pieceSize,
                  const std::function<bool(std::uint64_t)>& piece, Copy&& copy) {
    // A piece size of 0 becomes 1. The callback follows each piece but the last: size 10 in pieces
    // of 4 copies 0 to 4, reports 4, copies 4 to 8, reports 8, then copies 8 to 10.
    pieceSize = std::max<std::uint64_t>(pieceSize, 1);
    for (std::uint64_t done = 0; done < size;) {
        const std::uint64_t length = std::min(pieceSize, size - done);
        if (!copy(done, length)) {
            return false;
        }
        done += length;
        if (done < size && piece && !piece(done)) {
            return false;
        }
    }
    return true;
}

class CMemoryPackageContent : public IPackageContent {
public:
    explicit CMemoryPackageContent(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint64_t Size() const override { return m_bytes.size(); }

    std::string_view Bytes(std::uint64_t start, std::size_t length) override {
        if (start >= m_bytes.size()) {
            return {};
        }
        return {reinterpret_cast<const char*>(m_bytes.data() + start),
                std::min<std::uint64_t>(length, m_bytes.size() - start)};
    }

    bool CopyTo(int fd, std::uint64_t start, std::uint64_t size, std::uint64_t pieceSize,
                const std::function<bool(std::uint64_t)>& piece) override {
        // Checked as size against what is left after start, so start plus size cannot overflow.
        if (start > m_bytes.size() || size > m_bytes.size() - start) {
            return false;
        }
        return CopyInPieces(size, pieceSize, piece, [&](std::uint64_t done, std::uint64_t length) {
            return WriteAll(fd, m_bytes.data() + start + done, length);
        });
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// The file's bytes are copied file to file inside the kernel where it can;
// across file systems that refuse it, through a buffer.
class CStoredPackageContent : public IPackageContent {
public:
    explicit CStoredPackageContent(pfs::RegularFile file) : m_file(std::move(file)) {}

    std::uint64_t Size() const override { return m_file.Size(); }

    std::string_view Bytes(std::uint64_t start, std::size_t length) override {
        if (start >= Size()) {
            return {};
        }
        // The returned view points into m_window and stays valid only until the next Bytes call;
        // it is shorter than asked when the read comes up short.
        m_window.resize(std::min<std::uint64_t>(length, Size() - start));
        const std::size_t got =
            ReadAt(reinterpret_cast<std::uint8_t*>(m_window.data()), m_window.size(), start);
        return {m_window.data(), got};
    }

    bool CopyTo(int fd, std::uint64_t start, std::uint64_t size, std::uint64_t pieceSize,
                const std::function<bool(std::uint64_t)>& piece) override {
        if (start > Size() || size > Size() - start) {
            return false;
        }
        return CopyInPieces(size, pieceSize, piece, [&](std::uint64_t done, std::uint64_t length) {
            return CopyRange(fd, start + done, length);
        });
    }

private:
    // Bytes read at offset, fewer only at the end of the file or on an error.
    std::size_t ReadAt(std::uint8_t* into, std::size_t size, std::uint64_t offset) const {
        std::size_t done = 0;
        while (done < size) {
            // pread reads at an offset without moving the descriptor's position, so Bytes and
            // CopyTo do not disturb each other.
            const ssize_t got = ::pread(m_file.Descriptor(), into + done, size - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    bool CopyRange(int fd, std::uint64_t offset, std::uint64_t size) {
        while (size > 0 && m_inKernel) {
            auto from = static_cast<off_t>(offset);
            // Reads at from, leaving the source descriptor's offset alone, and writes at fd's own
            // position.
            const ssize_t copied = ::copy_file_range(m_file.Descriptor(), &from, fd, nullptr,
                                                     std::min<std::uint64_t>(size, SSIZE_MAX), 0);
            if (copied < 0 && errno == EINTR) {
                continue;
            }
            // These errors mean the two files cannot be copied in the kernel; the object stops
            // trying for all later ranges and finishes through the buffer.
            if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                               errno == EOPNOTSUPP || errno == EPERM)) {
                m_inKernel = false;
                break;
            }
            // None copied before the end: the file has shrunk since it was read.
            if (copied <= 0) {
                return false;
            }
            offset += static_cast<std::uint64_t>(copied);
            size -= static_cast<std::uint64_t>(copied);
        }
        constexpr std::size_t kBufferSize = std::size_t{1} << 20;
        while (size > 0) {
            // The 1 MiB buffer is made on first need and kept for later ranges.
            m_buffer.resize(kBufferSize);
            const std::size_t length = std::min<std::uint64_t>(size, kBufferSize);
            // A short read fails the copy instead of writing fewer bytes than asked.
            if (ReadAt(m_buffer.data(), length, offset) != length ||
                !WriteAll(fd, m_buffer.data(), length)) {
                return false;
            }
            offset += length;
            size -= length;
        }
        return true;
    }

    pfs::RegularFile m_file;
    std::string m_window;
    std::vector<std::uint8_t> m_buffer;
    bool m_inKernel = true;
};

}  // namespace

std::unique_ptr<IPackageContent> MemoryPackageContent(std::span<const std::uint8_t> bytes) {
    return std::make_unique<CMemoryPackageContent>(bytes);
}

std::unique_ptr<IPackageContent> StoredPackageContent(const std::string& path,
                                                      std::uint64_t maxBytes) {
    // Null when OpenRegularFile fails; otherwise the opened file moves into the content object,
    // which owns it from then on.
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(path, maxBytes);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<CStoredPackageContent>(std::move(file.Value()));
}
