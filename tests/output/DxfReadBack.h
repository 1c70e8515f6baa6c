/*
 * Runs an external checker script on a written DXF file and keeps its standard output as lines of
 * text. Tests then assert on the facts it reports, using Has for an exact line and Count for a
 * prefix. ScopedNumericLocale switches LC_NUMERIC for one scope and restores the previous setting
 * when destroyed, so a file can be written under a locale whose decimal separator is a comma.
 */
#pragma once

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What an independent reader finds in a written DXF file, one fact a line
// (see dxf_check.py).
struct DxfReadBack {
    // True only when the checker process exited with status 0; if popen fails, it stays false and
    // lines stays empty.
    bool ran = false;
    std::vector<std::string> lines;

    bool Has(std::string_view line) const {
        for (const std::string& l : lines) {
            if (l == line)
                return true;
        }
        return false;
    }
    // Lines that start with the prefix.
    int Count(std::string_view prefix) const {
        int count = 0;
        for (const std::string& l : lines)
            count += l.starts_with(prefix) ? 1 : 0;
        return count;
    }
};

inline DxfReadBack ReadDxfBack(const std::filesystem::path& file) {
    DxfReadBack back;
    // VELMORA_DXF_CHECK is a string-literal macro that joins the adjacent literals at compile
    // time. The single quotes keep paths containing spaces as one shell argument each.
    const std::string command = "/usr/bin/python3 '" VELMORA_DXF_CHECK "' '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return back;
    std::string text;
    char buffer[4096];
    // Reads in blocks until fread returns 0, at the end of the output or on an error.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    // pclose waits for the child and returns its exit status; any nonzero status counts as a
    // failed run.
    back.ran = pclose(pipe) == 0;
    size_t start = 0;
    // Splits on '\n'. A trailing newline adds no empty last line because start then equals
    // text.size(), so "a\nb\n" gives {"a","b"}, while "a\n\nb" keeps an empty middle line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        back.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return back;
}

// Sets the process's LC_NUMERIC for one scope, as a GUI toolkit does.
class ScopedNumericLocale {
public:
    // The current locale name is copied into a string before it changes, because the pointer
    // setlocale returns may be overwritten by the next call.
    explicit ScopedNumericLocale(const char* name) : m_saved(std::setlocale(LC_NUMERIC, nullptr)) {
        std::setlocale(LC_NUMERIC, name);
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    // Copying is deleted so that only one object restores the saved locale.
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

private:
    std::string m_saved;
};
