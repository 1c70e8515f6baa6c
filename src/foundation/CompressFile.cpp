/*
 * Provides the buffered byte and bit I/O shared by the container's codecs, and picks a codec from
 * a file's magic. A created file gets a 16-byte header of magic and zeroed lengths; an appended
 * one gets an 8-byte zeroed lengths slot at its old end. Bits are packed into a rack byte from the
 * top bit down. Close pushes out the last partial byte, closes the stream, then fills the lengths
 * slot through a second handle. In create mode the method must be set before Open, which keeps it.
 */
#include "foundation/CompressFile.h"

#include <array>
#include <cstring>

#include "foundation/HuffmanFile.h"
#include "foundation/LzssFile.h"
#include "foundation/LzwFile.h"
#include "foundation/StoredFile.h"
#include "platform/fs/RegularFile.h"

namespace {

// The index of a magic is the method number; the third magic is padded with a blank to 8 bytes.
constexpr std::array<const char*, 3> kMagics = {"**++HUFF", "**++LZSS", "**++LZW "};
constexpr std::size_t kMagicSize = 8;

FILE* OpenForReading(const std::filesystem::path& path) {
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(path, pfs::kBinaryFileLimit);
    return file ? file.Value().ReleaseToStream() : nullptr;
}

// Least significant byte first, the order Open reads the lengths back in.
void PutUint32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

int GetCompressMethod(const std::filesystem::path& path) {
    FILE* file = OpenForReading(path);
    if (file == nullptr) {
        return -1;
    }
    char magic[kMagicSize];
    const std::size_t got = std::fread(magic, 1, kMagicSize, file);
    std::fclose(file);
    if (got != kMagicSize) {
        return -1;
    }
    for (std::size_t method = 0; method < kMagics.size(); ++method) {
        if (std::memcmp(magic, kMagics[method], kMagicSize) == 0) {
            return static_cast<int>(method);
        }
    }
    return -1;
}

std::unique_ptr<CCompressFile> CreateCompressFile(const std::filesystem::path& path, int method) {
    // A non-empty path lets the file's magic decide, and method is then ignored.
    const int chosen = path.empty() ? method : GetCompressMethod(path);
    switch (chosen) {
        case 0:
            return std::make_unique<CHuffmanFile>();
        case 1:
            return std::make_unique<CLzssFile>();
        case 2:
            return std::make_unique<CLzwFile>();
        default:
            // Method -1, from a missing, short or unmarked file, gives a stored stream.
            return std::make_unique<CStoredFile>();
    }
}

CCompressFile::~CCompressFile() {
    CloseBase();
}

bool CCompressFile::Open(const std::filesystem::path& path, int mode) {
    // Reopening drops any earlier stream with the base close only, so its lengths are not written.
    CloseBase();
    if (mode != modeRead && mode != modeAppend && mode != modeCreate) {
        return false;
    }
    m_buffer.assign(kBufferSize, 0);
    if (mode != modeCreate) {
        // Create keeps the method set beforehand; read and append take it from the file.
        m_method = GetCompressMethod(path);
    }
    m_bufferCount = 0;
    m_bufferIndex = 0;
    m_codedLength = 0;
    m_uncompressedLength = 0;
    m_lengthPosition = 8;
    m_writeFailed = false;
    m_damaged = false;
    m_path = path;
    m_mode = mode;
    m_file = mode == modeRead ? OpenForReading(path)
                              : std::fopen(path.c_str(), mode == modeAppend ? "r+b" : "wb");
    if (m_file == nullptr || std::fseek(m_file, 0, SEEK_END) != 0) {
        CloseBase();
        return false;
    }
    const long length = std::ftell(m_file);
    m_fileLength = length < 0 ? 0 : static_cast<std::uint32_t>(length);
    bool ok = true;
    if (mode == modeAppend) {
        // The new segment's lengths slot is the old end of file; the 8 zeros reserve it until
        // Close fills it in.
        m_lengthPosition = length;
        const std::uint8_t zeros[8] = {};
        ok = std::fwrite(zeros, 1, sizeof zeros, m_file) == sizeof zeros;
    } else if (mode == modeRead) {
        if (m_method < 0) {
            // Without a magic the whole file is stored bytes, read from offset 0.
            m_uncompressedLength = m_fileLength;
            m_codedLength = m_fileLength;
            ok = std::fseek(m_file, 0, SEEK_SET) == 0;
        } else {
            std::uint8_t lengths[8];
            // The lengths occupy bytes 8 to 15, so this read leaves the stream at 16, where the
            // codes begin.
            ok = std::fseek(m_file, 8, SEEK_SET) == 0 &&
                 std::fread(lengths, 1, sizeof lengths, m_file) == sizeof lengths;
            if (ok) {
                m_uncompressedLength = lengths[0] | lengths[1] << 8 | lengths[2] << 16 |
                                       static_cast<std::uint32_t>(lengths[3]) << 24;
                m_codedLength = lengths[4] | lengths[5] << 8 | lengths[6] << 16 |
                                static_cast<std::uint32_t>(lengths[7]) << 24;
            }
        }
    } else if (m_method >= 0 && m_method < static_cast<int>(kMagics.size())) {
        std::uint8_t header[16] = {};
        std::memcpy(header, kMagics[static_cast<std::size_t>(m_method)], kMagicSize);
        ok = std::fwrite(header, 1, sizeof header, m_file) == sizeof header;
    }
    if (!ok) {
        CloseBase();
        return false;
    }
    m_open = true;
    m_readEnabled = mode == modeRead;
    m_writeEnabled = mode != modeRead;
    m_rack = 0;
    // A mask of 0x80 means the rack is empty when writing, and that a new byte must be fetched
    // when reading.
    m_mask = 0x80;
    return true;
}

bool CCompressFile::FlushBuffer() {
    if (m_writeEnabled && m_bufferCount > 0) {
        // A failed write still empties the buffer; m_writeFailed stays set until the next Open.
        if (std::fwrite(m_buffer.data(), 1, m_bufferCount, m_file) != m_bufferCount) {
            m_writeFailed = true;
        }
        m_bufferCount = 0;
    }
    return !m_writeFailed;
}

bool CCompressFile::CloseBase() {
    bool ok = true;
    if (m_file != nullptr) {
        ok = FlushBuffer();
        // The stream is closed even after a failed flush, and either failure makes the result
        // false.
        ok = std::fclose(m_file) == 0 && ok;
        m_file = nullptr;
    }
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_open = false;
    m_readEnabled = false;
    m_writeEnabled = false;
    return ok;
}

bool CCompressFile::WriteLengths() {
    // A fresh handle is needed, since CloseBase has already closed the main one by the time Close
    // calls this.
    FILE* file = std::fopen(m_path.c_str(), "r+b");
    if (file == nullptr) {
        return false;
    }
    std::uint8_t lengths[8];
    PutUint32(lengths, m_uncompressedLength);
    PutUint32(lengths + 4, m_codedLength);
    bool ok = std::fseek(file, m_lengthPosition, SEEK_SET) == 0 &&
              std::fwrite(lengths, 1, sizeof lengths, file) == sizeof lengths;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool CCompressFile::Close() {
    if (!m_open) {
        return false;
    }
    const bool writing = m_writeEnabled;
    // Pushes out a partial byte with its unused low bits zero: the three bits 1, 0, 1 go out as
    // 0xA0. This must run before CloseBase, while the stream still accepts writes.
    if (writing && m_mask != 0x80) {
        WriteByte(m_rack);
    }
    bool ok = CloseBase();
    // Stored streams have no lengths slot to fill.
    if (writing && m_method >= 0) {
        ok = WriteLengths() && ok;
    }
    return ok;
}

std::size_t CCompressFile::ReadRaw(void* buffer, std::size_t n) {
    if (!CanRead()) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        if (m_bufferIndex == m_bufferCount) {
            m_bufferCount = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
            m_bufferIndex = 0;
            if (m_bufferCount == 0) {
                break;
            }
        }
        const std::size_t take = std::min(n - done, m_bufferCount - m_bufferIndex);
        std::memcpy(out + done, m_buffer.data() + m_bufferIndex, take);
        m_bufferIndex += take;
        done += take;
    }
    return done;
}

int CCompressFile::ReadByte() {
    // The codecs read byte by byte: take the buffered ones directly.
    if (CanRead() && m_bufferIndex < m_bufferCount) {
        return m_buffer[m_bufferIndex++];
    }
    std::uint8_t byte = 0;
    return ReadRaw(&byte, 1) == 1 ? byte : -1;
}

bool CCompressFile::WriteRaw(const void* buffer, std::size_t n) {
    if (!CanWrite()) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    for (std::size_t done = 0; done < n;) {
        const std::size_t take = std::min(n - done, m_buffer.size() - m_bufferCount);
        std::memcpy(m_buffer.data() + m_bufferCount, in + done, take);
        m_bufferCount += take;
        done += take;
        if (m_bufferCount == m_buffer.size()) {
            FlushBuffer();
        }
    }
    if (m_method < 0) {
        m_uncompressedLength += static_cast<std::uint32_t>(n);
        m_codedLength += static_cast<std::uint32_t>(n);
    }
    return !m_writeFailed;
}

bool CCompressFile::WriteByte(int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const bool ok = WriteRaw(&byte, 1);
    ++m_codedLength;
    return ok;
}

bool CCompressFile::WriteBit(int bit) {
    if (bit != 0) {
        // Bits fill the rack from the top: after 1, 0, 1 it holds 0xA0 and the mask is 0x10.
        m_rack |= m_mask;
    }
    m_mask >>= 1;
    if (m_mask == 0) {
        const bool ok = WriteByte(m_rack);
        m_rack = 0;
        m_mask = 0x80;
        return ok;
    }
    return true;
}

bool CCompressFile::WriteBits(std::uint32_t value, int count) {
    bool ok = true;
    for (int bit = count - 1; bit >= 0; --bit) {
        // The most significant of the count bits goes first, so value 5 with count 3 writes 1, 0,
        // 1; a failure does not stop the later bits.
        ok = WriteBit(static_cast<int>((value >> bit) & 1u)) && ok;
    }
    return ok;
}

int CCompressFile::ReadBit() {
    // A new byte is fetched only once the previous one is used up.
    if (m_mask == 0x80) {
        const int byte = ReadByte();
        if (byte < 0) {
            return -1;
        }
        m_rack = static_cast<std::uint8_t>(byte);
    }
    const int bit = (m_rack & m_mask) != 0 ? 1 : 0;
    m_mask >>= 1;
    if (m_mask == 0) {
        m_mask = 0x80;
    }
    return bit;
}

std::int32_t CCompressFile::ReadBits(int count) {
    std::int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int bit = ReadBit();
        // The bits already gathered are dropped and -1 is returned.
        if (bit < 0) {
            return -1;
        }
        value = value << 1 | bit;
    }
    return value;
}
