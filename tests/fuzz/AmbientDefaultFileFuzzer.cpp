// The Settings file's rewrite on any bytes: a file whose quoted lines read
// the heading becomes the six ambient lines, any other stays as it was; the
// six lines written always hold their heading for the next rewrite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzInputFile.h"
#include "foundation/AmbientDefaultFile.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = WriteFuzzInput("Settings", data, size);
    const std::string before(reinterpret_cast<const char*>(data), size);
    const AmbientDefault values{1, 2, 3, false, true};
    switch (WriteAmbientDefault(file, values)) {
        case AmbientDefaultWrite::Written:
            if (ReadBytes(file) != FormatAmbientDefault(values)) {
                std::abort();
            }
            break;
        case AmbientDefaultWrite::NoHeading:
            if (ReadBytes(file) != before) {
                std::abort();
            }
            return 0;
        case AmbientDefaultWrite::Failed:
            std::abort();
    }
    if (WriteAmbientDefault(file, {}) != AmbientDefaultWrite::Written) {
        std::abort();
    }
    return 0;
}
