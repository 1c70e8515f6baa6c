/*
 * Turns the prompt seam's filter strings into a wx wildcard, and adds a save filter's default
 * extension to a bare name.
 */
#include "shell/filedialogs/FileDialogFilter.h"

#include "foundation/PathUtils.h"

std::string ToDialogWildcard(std::string_view filter) {
    // Every trailing bar is removed: "a|*.x||" becomes "a|*.x".
    while (!filter.empty() && filter.back() == '|') {
        filter.remove_suffix(1);
    }
    return std::string(filter);
}

std::string AddDefaultExtension(std::string path, std::string_view filter) {
    const std::size_t bar = filter.find('|');
    if (bar == std::string_view::npos) {
        return path;
    }
    std::string_view pattern = filter.substr(bar + 1);
    // Only the first pattern counts, cut off at the next bar.
    pattern = pattern.substr(0, pattern.find('|'));
    // For "*.dg6;*.dg5" nothing is added, because of the ';'. A pattern of just "*." is too short.
    if (pattern.size() < 3 || pattern.substr(0, 2) != "*." ||
        pattern.find_first_of("*?;", 2) != std::string_view::npos) {
        return path;
    }
    const std::string name = GetPathFileName(path);
    // Only the file name is tested, so "dir.v1/plan" still gets ".dg6" while "plan.v1" is left as
    // it is.
    if (name.empty() || name.find('.') != std::string::npos) {
        return path;
    }
    path += pattern.substr(1);
    return path;
}
