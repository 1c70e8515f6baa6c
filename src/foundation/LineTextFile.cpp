/*
 * Writes and reads the quoted-line format over the base line file; the read helpers skip lines
 * made only of blanks and work on the text after the leading blanks.
 */
#include "foundation/LineTextFile.h"

int CLineTextFile::OpenWrite(const std::filesystem::path& path) {
    if (CLineFile::OpenWrite(path) == 0) {
        return 0;
    }
    m_version = 5.5;
    return 1;
}

int CLineTextFile::WriteQuotedLine(std::string_view text) {
    std::string line = "    \"";
    line.append(text);
    line.append("\"\r\n");
    return WriteString(line);
}

int CLineTextFile::ReadNonEmptyLine(std::string& raw, std::string& text) {
    while (ReadLine(raw) != 0) {
        // The view points into raw, so it is copied into text before the next ReadLine overwrites
        // raw.
        const std::string_view trimmed = TrimLeadingBlanks(raw);
        if (!trimmed.empty()) {
            text.assign(trimmed);
            return 1;
        }
    }
    return 0;
}

int CLineTextFile::ReadQuotedLine(std::string& out) {
    std::string raw;
    std::string text;
    if (ReadNonEmptyLine(raw, text) == 0) {
        return 0;
    }
    // A lone quote fails the size check; two quotes give an empty text.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return 0;
    }
    out = text.substr(1, text.size() - 2);
    return 1;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}
