#include "foundation/StoredFile.h"

bool CStoredFile::Open(const std::filesystem::path& path, int mode) {
    SetMethod(-1);
    if (!CCompressFile::Open(path, mode)) {
        return false;
    }
    // Even a file that starts with a magic is all data here.
    SetMethod(-1);
    SetUncompressedLength(FileLength());
    return true;
}
