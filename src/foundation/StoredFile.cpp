/*
 * Opens a file without compression, so its uncompressed length is its length on disk.
 */
#include "foundation/StoredFile.h"

bool CStoredFile::Open(const std::filesystem::path& path, int mode) {
    SetMethod(-1);
    if (!CCompressFile::Open(path, mode)) {
        return false;
    }
    SetUncompressedLength(FileLength());
    return true;
}
