#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// Names as a case-insensitive file system keeps them: a level met again in
// another case takes the spelling it was first given in this unpack. Each
// level is kept once, under its parent, so that deep paths cost no more than
// their length.
class CUnpackedNames {
public:
    explicit CUnpackedNames(std::string destination) : m_destination(std::move(destination)) {}

    // The destination followed by the relative path ('/' between levels),
    // each level spelled as first given.
    std::string LocalPath(std::string_view relative);

    // The bytes of the keys looked up so far: the naming's work, which grows
    // with the length of the paths named, not with their depth as well.
    std::size_t KeyBytesLookedUp() const { return m_keyBytesLookedUp; }

private:
    struct Level {
        std::size_t id;
        std::string spelling;
    };
    std::string m_destination;
    // Keyed by the parent level's id in decimal, '/', and the level folded to
    // lower case.
    std::unordered_map<std::string, Level> m_levels;
    // The key being looked up, kept to spare an allocation per level.
    std::string m_key;
    std::size_t m_keyBytesLookedUp = 0;
};
