/*
 * Keeps a bitmap of members plus summary levels, one bit per non-empty word below, up to a single
 * top word. Insert and Erase climb only while a word changes between empty and non-empty, and the
 * search climbs to skip runs of empty words.
 */
#include "foundation/CyclicIndexSet.h"

#include <bit>

namespace {

constexpr std::size_t kBits = 64;

std::uint64_t Bit(std::size_t index) {
    return std::uint64_t{1} << (index % kBits);
}

}  // namespace

CCyclicIndexSet::CCyclicIndexSet(std::size_t size, bool filled) {
    Reset(size, filled);
}

void CCyclicIndexSet::Reset(std::size_t size, bool filled) {
    std::size_t bits = size;
    std::size_t depth = 0;
    do {
        // Each level is 64 times smaller: size 5000 gives 79 words, then 2, then 1, so three
        // levels. Size 0 gives one empty level.
        const std::size_t words = (bits + kBits - 1) / kBits;
        if (depth == m_levels.size()) {
            m_levels.emplace_back();
        }
        std::vector<std::uint64_t>& level = m_levels[depth++];
        level.assign(words, 0);
        if (filled) {
            for (std::size_t w = 0; w < words; ++w) {
                const std::size_t inWord = bits - w * kBits;
                // Only the first `bits` bits are set: for size 70 the second word is Bit(6) - 1,
                // which is 0x3F.
                level[w] = inWord >= kBits ? ~std::uint64_t{0} : Bit(inWord) - 1;
            }
        }
        bits = words;
    } while (bits > 1);
    // Drops levels left over from a larger earlier size.
    m_levels.resize(depth);
}

void CCyclicIndexSet::Insert(std::size_t index) {
    for (std::vector<std::uint64_t>& level : m_levels) {
        std::uint64_t& word = level[index / kBits];
        const bool wasEmpty = word == 0;
        word |= Bit(index);
        // A word that already held a member is already marked in the level above.
        if (!wasEmpty) {
            return;
        }
        index /= kBits;
    }
}

void CCyclicIndexSet::Erase(std::size_t index) {
    for (std::vector<std::uint64_t>& level : m_levels) {
        std::uint64_t& word = level[index / kBits];
        word &= ~Bit(index);
        // The level above changes only when this word has just become empty.
        if (word != 0) {
            return;
        }
        index /= kBits;
    }
}

bool CCyclicIndexSet::Contains(std::size_t index) const {
    return (m_levels[0][index / kBits] & Bit(index)) != 0;
}

std::size_t CCyclicIndexSet::NextFrom(std::size_t from) const {
    const std::size_t found = FirstAtOrAfter(0, from);
    return found != kNone ? found : FirstAtOrAfter(0, 0);
}

std::size_t CCyclicIndexSet::FirstAtOrAfter(std::size_t level, std::size_t from) const {
    const std::vector<std::uint64_t>& words = m_levels[level];
    std::size_t w = from / kBits;
    if (w >= words.size()) {
        return kNone;
    }
    std::uint64_t bits = words[w] & (~std::uint64_t{0} << (from % kBits));
    if (bits == 0) {
        // The top level is one word, so there is a level above here.
        if (level + 1 == m_levels.size()) {
            return kNone;
        }
        // The next non-empty word after w comes from the level above.
        w = FirstAtOrAfter(level + 1, w + 1);
        if (w == kNone) {
            return kNone;
        }
        // That word is marked in the level above, so it is not zero.
        bits = words[w];
    }
    return w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
}
