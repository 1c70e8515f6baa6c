#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/RegularFile.h"

namespace pfs {
class AtomicFileWriter;
}

// A text file of CR LF lines, open either for reading or for writing. Lines
// are read through a block buffer; a CR ends a line and every LF is dropped,
// so a last line without CR is no line. Lines have no fixed length limit.
// Writing goes to an atomic writer: the file appears whole on a successful
// Close and is never left half-written; a file closed without success (or
// destroyed while open for writing) leaves what was there before.
class CLineFile {
public:
    enum Mode { kClosed = 0, kReading = 1, kWriting = 2 };

    // Upper bound of a file opened for reading.
    static constexpr std::uint64_t kMaxReadBytes = 64u << 20;

    CLineFile();
    ~CLineFile();
    CLineFile(const CLineFile&) = delete;
    CLineFile& operator=(const CLineFile&) = delete;

    // 0 when a file is already open or the file cannot be made.
    int OpenWrite(const std::filesystem::path& path);
    // 0 when a file is already open or the path is no readable regular file.
    int OpenRead(const std::filesystem::path& path);
    // Closes an open file: for a written one, 1 only when all of it reached
    // the disk. 1 when nothing was open.
    int Close();
    int GetMode() const { return m_mode; }

    // Appends the bytes as they are; 0 outside write mode or when the write
    // failed (every later write and the Close then fail too).
    int WriteString(std::string_view text);

    // Back to the first line of a file open for reading.
    void Rewind();
    // The next line without its CR; 0 at the end of the file or outside
    // read mode.
    int ReadLine(std::string& out);
    // Bytes of the file not yet taken by ReadLine, buffered ones included:
    // what a count read from the file is checked against.
    std::uint64_t BytesLeft() const;

private:
    bool FillBuffer();

    int m_mode = kClosed;
    std::unique_ptr<pfs::AtomicFileWriter> m_writer;
    pfs::RegularFile m_file;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_bytesRead = 0;  // taken from the descriptor so far
    std::unique_ptr<char[]> m_buffer;
    int m_bufferCount = 0;
    int m_readIndex = 0;
};
