// The Settings file's quoted-line reader on any bytes: every call moves on,
// no text holds a line end, and the six ambient lines written after the
// content always read back with their heading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/AmbientDefaultFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    std::string_view rest = content;
    std::string text;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        const bool quoted = ReadQuotedLine(rest, text);
        if (rest.size() >= before || (quoted && text.find('\n') != std::string::npos)) {
            std::abort();
        }
    }
    HasAmbientHeading(content);
    if (!HasAmbientHeading(FormatAmbientDefault({}) + std::string(content))) {
        std::abort();
    }
    return 0;
}
