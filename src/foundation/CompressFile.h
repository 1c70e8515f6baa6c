#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

// A file of the system's own compressed container: an 8-byte magic naming the
// method, the uncompressed and coded lengths (uint32 little-endian) and a bit
// stream packed most significant bit first. A file without a known magic is
// read as stored bytes. Readers never trust the lengths or the codes: damage
// ends a read with what was delivered so far and sets IsDamaged().
class CCompressFile {
public:
    static constexpr int modeRead = 0;
    static constexpr int modeAppend = 1;
    static constexpr int modeCreate = 4097;
    static constexpr std::size_t kBufferSize = 32000;

    CCompressFile() = default;
    CCompressFile(const CCompressFile&) = delete;
    CCompressFile& operator=(const CCompressFile&) = delete;
    // A stream still open gets only the base close: no end code, no lengths.
    virtual ~CCompressFile();

    virtual bool Open(const std::filesystem::path& path, int mode);
    // The number of bytes delivered: fewer than n at the end of the data, on
    // damage or at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    virtual bool WriteBlock(const void* buffer, std::size_t n) = 0;
    // Writes the end code and, for the codecs, the lengths; false when any
    // write failed.
    virtual bool Close();
    void SetFilePath(const std::filesystem::path& path) { m_path = path; }

    int GetMethod() const { return m_method; }
    std::uint32_t GetUncompressedLength() const { return m_uncompressedLength; }
    std::uint32_t GetCodedLength() const { return m_codedLength; }
    bool IsOpen() const { return m_open; }
    // The stream held codes no writer makes, or ended before its end code.
    bool IsDamaged() const { return m_damaged; }

    std::size_t ReadRaw(void* buffer, std::size_t n);
    // 0 to 255, or -1 when the stream is not open for reading or at its end.
    int ReadByte();
    bool WriteRaw(const void* buffer, std::size_t n);
    bool WriteByte(int value);
    bool WriteBit(int bit);
    bool WriteBits(std::uint32_t value, int count);
    // 0 or 1, or -1 at the end of the file.
    int ReadBit();
    // The value, or -1 when the file ended first.
    std::int32_t ReadBits(int count);

protected:
    void MarkDamaged() { m_damaged = true; }
    bool CanRead() const { return m_open && m_readEnabled; }
    bool CanWrite() const { return m_open && m_writeEnabled; }
    void SetMethod(int method) { m_method = method; }
    void AddUncompressed(std::size_t n) { m_uncompressedLength += static_cast<std::uint32_t>(n); }
    std::uint32_t FileLength() const { return m_fileLength; }
    void SetUncompressedLength(std::uint32_t length) { m_uncompressedLength = length; }
    // Closes without end code or lengths; false when a pending write failed.
    bool CloseBase();

private:
    bool FlushBuffer();
    bool WriteLengths();

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufferCount = 0;
    std::size_t m_bufferIndex = 0;
    std::uint32_t m_fileLength = 0;
    bool m_open = false;
    bool m_readEnabled = false;
    bool m_writeEnabled = false;
    int m_method = -1;
    std::uint8_t m_rack = 0;
    std::uint8_t m_mask = 0x80;
    long m_lengthPosition = 8;
    std::filesystem::path m_path;
    std::uint32_t m_codedLength = 0;
    std::uint32_t m_uncompressedLength = 0;
    int m_mode = 0;
    FILE* m_file = nullptr;
    bool m_writeFailed = false;
    bool m_damaged = false;
};

// 0, 1 or 2 when the file's first 8 bytes are a method's magic; -1 when it
// cannot be opened, is shorter than 8 bytes or matches none.
int GetCompressMethod(const std::filesystem::path& path);

// A new, unopened stream: for a non-empty path the file's own method, else the
// given one; an unknown method gives a stored stream.
std::unique_ptr<CCompressFile> CreateCompressFile(const std::filesystem::path& path, int method);
