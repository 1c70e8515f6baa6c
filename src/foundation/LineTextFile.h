#pragma once

#include <string>
#include <string_view>

#include "foundation/LineFile.h"

// A CR LF text file of quoted lines: each written line is four blanks, a
// double-quoted text and CR LF.
class CLineTextFile : public CLineFile {
public:
    // Like the base's, and a file opened for writing is of version 5.5.
    int OpenWrite(const std::filesystem::path& path);

    // Four blanks, the text in double quotes, CR LF.
    int WriteQuotedLine(std::string_view text);

    // The next line with characters after its leading blanks: raw as read,
    // text without the blanks. 0 at the end of the file.
    int ReadNonEmptyLine(std::string& raw, std::string& text);
    // The text between the quotes of the next non-empty line; 0 when that
    // line does not both begin and end with a quote (blanks after the
    // closing one included), or at the end of the file.
    int ReadQuotedLine(std::string& out);

    double GetVersion() const { return m_version; }

private:
    double m_version = 0.0;
};

// Only the blank character counts; tabs stay.
std::string_view TrimLeadingBlanks(std::string_view text);
