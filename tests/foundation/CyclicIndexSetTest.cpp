#include <gtest/gtest.h>

#include <random>
#include <set>

#include "foundation/CyclicIndexSet.h"

namespace {

std::size_t NextInSet(const std::set<std::size_t>& members, std::size_t from) {
    auto found = members.lower_bound(from);
    if (found == members.end()) {
        found = members.begin();
    }
    return found == members.end() ? CCyclicIndexSet::kNone : *found;
}

// Sizes at and around the word and level boundaries; random inserts and
// erases, with every answer checked against an ordered set.
TEST(CyclicIndexSet, NextMemberWrapsRoundAcrossWordsAndLevels) {
    std::mt19937 random(7);
    for (const std::size_t size : {1u, 63u, 64u, 65u, 4096u, 4097u, 262145u}) {
        for (const bool filled : {false, true}) {
            CCyclicIndexSet set(size, filled);
            std::set<std::size_t> members;
            for (std::size_t i = 0; filled && i < size; ++i) {
                members.insert(i);
            }
            std::uniform_int_distribution<std::size_t> index(0, size - 1);
            for (int step = 0; step < 3000; ++step) {
                const std::size_t i = index(random);
                // Sparse sets mostly, so that the search crosses many empty words.
                if (random() % 4 == 0) {
                    set.Insert(i);
                    members.insert(i);
                } else {
                    set.Erase(i);
                    members.erase(i);
                }
                const std::size_t from = index(random);
                ASSERT_EQ(set.NextFrom(from), NextInSet(members, from))
                    << "size " << size << " step " << step;
                ASSERT_EQ(set.Contains(i), members.count(i) == 1) << "size " << size;
            }
        }
    }
}

TEST(CyclicIndexSet, EmptyAndLoneMember) {
    EXPECT_EQ(CCyclicIndexSet(0, true).NextFrom(0), CCyclicIndexSet::kNone);
    CCyclicIndexSet set(5000, false);
    EXPECT_EQ(set.NextFrom(123), CCyclicIndexSet::kNone);
    set.Insert(4999);
    EXPECT_EQ(set.NextFrom(0), 4999u);
    EXPECT_EQ(set.NextFrom(4999), 4999u);
    set.Insert(0);
    EXPECT_EQ(set.NextFrom(4999), 4999u);
    set.Erase(4999);
    EXPECT_EQ(set.NextFrom(4999), 0u);
}

// A set started over, after holding more or fewer indices in any state,
// answers as a new one of that size would.
TEST(CyclicIndexSet, ResetAnswersAsANewSet) {
    std::mt19937 random(11);
    CCyclicIndexSet reused(0, false);
    for (const std::size_t size : {262145u, 5u, 4097u, 64u, 65u, 1u, 4096u}) {
        for (const bool filled : {true, false}) {
            reused.Reset(size, filled);
            CCyclicIndexSet fresh(size, filled);
            for (int step = 0; step < 500; ++step) {
                const std::size_t i = random() % size;
                if (random() % 2 == 0) {
                    reused.Insert(i);
                    fresh.Insert(i);
                } else {
                    reused.Erase(i);
                    fresh.Erase(i);
                }
                const std::size_t from = random() % size;
                ASSERT_EQ(reused.NextFrom(from), fresh.NextFrom(from)) << "size " << size;
            }
            // Left crowded for the next round to start over from.
            for (std::size_t i = 0; i < size; i += 3) {
                reused.Insert(i);
            }
        }
    }
}

}  // namespace
