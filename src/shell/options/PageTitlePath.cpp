/*
 * Splits a page title at each unescaped "::" and unescapes each piece. The separator check counts
 * backslashes backwards, so "a\\::b" splits into "a\" and "b", while "a\::b" stays one level,
 * "a::b".
 */
#include "shell/options/PageTitlePath.h"

namespace {

bool IsSeparatorAt(std::string_view title, std::size_t i) {
    if (i == 0 || title.substr(i, 2) != "::") {
        return false;
    }
    std::size_t backslashes = 0;
    while (backslashes < i && title[i - 1 - backslashes] == '\\') {
        ++backslashes;
    }
    return backslashes % 2 == 0;
}

std::string Unescape(std::string_view component) {
    std::string text;
    for (std::size_t i = 0; i < component.size(); ++i) {
        if (component[i] == '\\' && component.substr(i + 1, 2) == "::") {
            text += "::";
            i += 2;
        } else if (component[i] == '\\' && i + 1 < component.size() && component[i + 1] == '\\') {
            text += '\\';
            ++i;
        } else {
            text += component[i];
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitPageTitle(std::string_view title) {
    std::vector<std::string> path;
    std::size_t start = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (IsSeparatorAt(title, i)) {
            path.push_back(Unescape(title.substr(start, i - start)));
            start = i + 2;
            // Skips the separator's second colon, so "a::::b" gives "a", an empty level and "b".
            ++i;
        }
    }
    // The text after the last separator; an empty title yields one empty level.
    path.push_back(Unescape(title.substr(start)));
    return path;
}
