#include "foundation/AmbientDefaultFile.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/TextFormat.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

std::string QuotedLine(std::string_view text) {
    std::string line = "    \"";
    line += text;
    line += "\"\r\n";
    return line;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace

bool ReadQuotedLine(std::string_view& rest, std::string& text) {
    if (rest.empty()) {
        return false;
    }
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::size_t open = line.find_first_not_of(" \t");
    if (open == std::string_view::npos || line[open] != '"') {
        return false;
    }
    const std::size_t close = line.rfind('"');
    if (close == open) {
        return false;
    }
    text.assign(line.substr(open + 1, close - open - 1));
    return true;
}

bool HasAmbientHeading(std::string_view content) {
    std::string text;
    while (ReadQuotedLine(content, text)) {
        if (text == kAmbientHeading) {
            return true;
        }
    }
    return false;
}

std::string FormatAmbientDefault(const AmbientDefault& values) {
    std::string lines = QuotedLine(kAmbientHeading);
    for (const int value :
         {values.red, values.green, values.blue, values.sync ? 1 : 0, values.showAtOnce ? 1 : 0}) {
        lines += QuotedLine(FormatString("%d", value));
    }
    return lines;
}

AmbientDefaultWrite WriteAmbientDefault(const std::filesystem::path& file,
                                        const AmbientDefault& values) {
    const std::optional<std::string> content = ReadWholeFile(file);
    if (!content || !HasAmbientHeading(*content)) {
        return AmbientDefaultWrite::NoHeading;
    }
    return pfs::WriteFileAtomically(file, FormatAmbientDefault(values))
               ? AmbientDefaultWrite::Written
               : AmbientDefaultWrite::Failed;
}
