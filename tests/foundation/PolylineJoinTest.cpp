/*
 * Checks that JoinPolylineAtNearestEnds appends the second point list to the first, reversing
 * either one or both so that their closest ends meet, and keeps both meeting points. Each case in
 * the table is joined into a fresh copy and compared with the expected list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/PolylineJoin.h"

namespace {

using PolylinePoints = std::vector<CVector2D>;

// The label in what is printed with a failing comparison, so the failing case can be told apart
// inside the single loop.
struct JoinCase {
    const char* what;
    PolylinePoints first;
    PolylinePoints second;
    PolylinePoints joined;
};

TEST(PolylineJoinTest, NearestEndsMeetWithBothMeetingPointsKept) {
    // In the tie case, last-to-first and first-to-last are both 0 apart, while the other two
    // pairings are 10 apart. The expected list shows that last-to-first wins, so neither list is
    // reversed.
    const JoinCase cases[] = {
        {"last to first: appended as it is",
         {{0, 0}, {10, 0}},
         {{11, 0}, {20, 5}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 5}}},
        {"last to last: the second reversed",
         {{0, 0}, {10, 0}},
         {{20, 5}, {11, 0}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 5}}},
        {"first to first: the first reversed",
         {{10, 0}, {0, 0}},
         {{11, 0}, {20, 5}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 5}}},
        {"first to last: both reversed",
         {{10, 0}, {0, 0}},
         {{20, 5}, {11, 0}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 5}}},
        {"a tie keeps the earlier choice",
         {{0, 0}, {10, 0}},
         {{10, 0}, {0, 0}},
         {{0, 0}, {10, 0}, {10, 0}, {0, 0}}},
        {"one-point pieces", {{5, 5}}, {{6, 6}}, {{5, 5}, {6, 6}}},
        {"empty first takes a copy", {}, {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
        {"empty second changes nothing", {{1, 2}, {3, 4}}, {}, {{1, 2}, {3, 4}}},
    };
    for (const JoinCase& c : cases) {
        // Copied because the join changes its first argument in place, and the case table is
        // const.
        PolylinePoints first = c.first;
        JoinPolylineAtNearestEnds(first, c.second);
        EXPECT_EQ(first, c.joined) << c.what;
    }
}

}  // namespace
