// A compressed container read whole through the method its magic names, in
// reads of varying size; a stream that decodes whole must come back the same
// through its own writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/CompressFile.h"
#include "fuzz/FuzzInputFile.h"

namespace {

// LZW strings grow with every code, so a small input may hold far more; the
// caller bounds a read by what it wants.
constexpr std::size_t kOutputLimit = 1u << 20;

std::string ReadAll(const std::filesystem::path& path, bool& whole) {
    std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, -1);
    if (!stream->Open(path, CCompressFile::modeRead)) {
        whole = false;
        return {};
    }
    std::string out;
    std::size_t chunk = 1;
    char buffer[8192];
    for (;;) {
        const std::size_t got = stream->Read(buffer, chunk);
        out.append(buffer, got);
        if (got < chunk || out.size() >= kOutputLimit) {
            break;
        }
        chunk = chunk * 3 % sizeof buffer + 1;
    }
    whole = !stream->IsDamaged() && out.size() < kOutputLimit;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = WriteFuzzInput("input.cmp", data, size);
    const int method = GetCompressMethod(path);
    bool whole = false;
    const std::string decoded = ReadAll(path, whole);
    if (!whole || method < 0) {
        return 0;
    }
    const std::filesystem::path again = FuzzScratchFolder() / "again.cmp";
    std::unique_ptr<CCompressFile> writer = CreateCompressFile("", method);
    if (!writer->Open(again, CCompressFile::modeCreate) ||
        !writer->WriteBlock(decoded.data(), decoded.size()) || !writer->Close()) {
        std::abort();
    }
    bool rereadWhole = false;
    if (ReadAll(again, rereadWhole) != decoded || !rereadWhole) {
        std::abort();
    }
    return 0;
}
