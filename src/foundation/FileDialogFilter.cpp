/*
 * Turns a prompt-seam filter into a file dialog's wildcard and settles the extension a saved file
 * gets. FilterPatterns splits the filter at '|' and keeps every second field, a pattern list,
 * split again at ';'. AddDefaultExtension collects the distinct plain "*.ext" extensions of those
 * lists, trims dots typed at the end of the chosen name, and picks by how many it found.
 */
#include "foundation/FileDialogFilter.h"

#include <algorithm>

#include "foundation/PathUtils.h"

namespace {

// The ".ext" of a plain "*.ext" pattern; empty for any other.
std::string PatternExtension(std::string_view pattern) {
    // Needs something after "*." and none of "*?[" there: "*.dg6" gives ".dg6", while "*.*",
    // "*.d?6" and "*." give empty.
    if (pattern.size() < 3 || pattern.substr(0, 2) != "*." ||
        pattern.find_first_of("*?[", 2) != std::string_view::npos) {
        return {};
    }
    return std::string(pattern.substr(1));
}

// The file name of path without the dots typed at its end, which stand for
// the dot before the extension (「ends.」 is written as ends.dg6, not
// ends..dg6).
std::string DropTrailingDots(std::string& path) {
    std::string name = GetPathFileName(path);
    const std::size_t kept = name.find_last_not_of('.');
    if (kept != std::string::npos) {
        // Example: "dir/ends.." has the name "ends..", kept is 3, so two characters come off both
        // path and name. A name of dots only, or an empty one, leaves kept at npos and both
        // untouched.
        path.resize(path.size() - (name.size() - kept - 1));
        name.resize(kept + 1);
    }
    return name;
}

// Always yields at least one part: "" gives one empty part, and "a;" gives "a" and an empty one.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

std::string ToDialogWildcard(std::string_view filter) {
    while (!filter.empty() && filter.back() == '|') {
        filter.remove_suffix(1);
    }
    return std::string(filter);
}

std::vector<std::vector<std::string>> FilterPatterns(std::string_view filter) {
    const std::string wildcard = ToDialogWildcard(filter);
    std::vector<std::vector<std::string>> entries;
    if (wildcard.empty()) {
        return entries;
    }
    const std::vector<std::string> fields = SplitAt(wildcard, '|');
    // Fields alternate description and pattern list, so the odd indices hold the lists: "D
    // (*.x)|*.x;*.y" gives one entry, {"*.x", "*.y"}.
    for (std::size_t at = 1; at < fields.size(); at += 2) {
        entries.push_back(SplitAt(fields[at], ';'));
    }
    return entries;
}

std::string CaseBlindPattern(std::string_view pattern) {
    std::string blind;
    for (const char c : pattern) {
        // Only ASCII letters differ between the two, so the bytes of a UTF-8 character are copied
        // as they stand.
        const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (lower == upper) {
            blind += c;
        } else {
            blind += {'[', lower, upper, ']'};
        }
    }
    return blind;
}

std::string AddDefaultExtension(std::string path, std::string_view filter) {
    const std::vector<std::vector<std::string>> entries = FilterPatterns(filter);
    std::vector<std::string> extensions;
    for (const std::vector<std::string>& patterns : entries) {
        for (const std::string& pattern : patterns) {
            const std::string extension = PatternExtension(pattern);
            if (!extension.empty() &&
                std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
                extensions.push_back(extension);
            }
        }
    }
    const std::string name = DropTrailingDots(path);
    if (name.empty()) {
        return path;
    }
    if (extensions.size() == 1) {
        if (!HasFileExtension(name, std::string_view(extensions.front()).substr(1))) {
            path += extensions.front();
        }
        return path;
    }
    // Several extensions: which one the file gets is the caller's to say.
    if (!entries.empty() && entries.front().size() == 1 && name.find('.') == std::string::npos) {
        path += PatternExtension(entries.front().front());
    }
    return path;
}
