#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of the indices 0 .. size-1 that finds the next member from any index,
// wrapping round past the last, in time that grows with the logarithm of the
// size: bits in words of 64, each level above marking the words below that
// hold a member.
class CCyclicIndexSet {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    // Every index a member when `filled`, none otherwise.
    CCyclicIndexSet(std::size_t size, bool filled);

    // Starts over as if just made, keeping the storage.
    void Reset(std::size_t size, bool filled);

    void Insert(std::size_t index);
    void Erase(std::size_t index);
    bool Contains(std::size_t index) const;

    // The first member at or after `from`, else the first from 0; kNone when
    // the set is empty.
    std::size_t NextFrom(std::size_t from) const;

private:
    std::size_t FirstAtOrAfter(std::size_t level, std::size_t from) const;

    // m_levels[0] holds the members; a bit of a higher level is set when the
    // word it stands for below is not zero. The top level has one word.
    std::vector<std::vector<std::uint64_t>> m_levels;
};
