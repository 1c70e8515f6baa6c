#pragma once

#include "foundation/CompressFile.h"

// A file read and written as plain bytes, with no header.
class CStoredFile : public CCompressFile {
public:
    bool Open(const std::filesystem::path& path, int mode) override;
    std::size_t Read(void* buffer, std::size_t n) override { return ReadRaw(buffer, n); }
    bool WriteBlock(const void* buffer, std::size_t n) override { return WriteRaw(buffer, n); }
};
