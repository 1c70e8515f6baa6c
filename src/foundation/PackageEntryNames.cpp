/*
 * Maps each relative path to one under the destination, looking every level up by its parent's id
 * and its ASCII-lower-cased name, so that a level met again in another case reuses its first
 * spelling. For example, "Docs/a" then "docs/B" both yield the destination plus "Docs/...".
 */
#include "foundation/PackageEntryNames.h"

std::string CUnpackedNames::LocalPath(std::string_view relative) {
    std::string path = m_destination;
    std::size_t parent = 0;  // the destination itself
    bool first = true;
    for (std::size_t start = 0; start < relative.size();) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        const std::string_view level = relative.substr(start, end - start);
        // The '/' that ended the level is skipped; empty levels, from a leading, trailing or
        // doubled '/', add nothing to the path.
        start = end + 1;
        if (level.empty()) {
            continue;
        }
        m_key = std::to_string(parent);
        m_key += '/';
        for (const char c : level) {
            m_key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        m_keyBytesLookedUp += m_key.size();
        auto found = m_levels.find(m_key);
        if (found == m_levels.end()) {
            // Ids start at 1 and grow with the map, so each level gets its own id and 0 stays free
            // for the destination.
            found = m_levels.emplace(m_key, Level{m_levels.size() + 1, std::string(level)}).first;
        }
        // No '/' goes before the first level, so the destination must end with its own separator.
        if (!first) {
            path += '/';
        }
        first = false;
        path += found->second.spelling;
        parent = found->second.id;
    }
    return path;
}
