/*
 * Table-driven checks of line and segment intersection, CPointList and JoinPolylineAtNearestEnds.
 * IntersectLines, IntersectSegments and ClassifySegmentIntersection are tried on crossing,
 * touching, collinear and parallel pairs. The CPointList tests cover out-of-range access,
 * appending with rounded duplicates dropped, and the area, self-crossing and append checks. The
 * join is tried on each pairing of ends, on ties and on empty inputs. Each case carries a name
 * that is streamed into its failure message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/PointList.h"
#include "foundation/PolylineJoin.h"
#include "foundation/SegmentIntersection.h"

namespace {

using ListPoints = std::vector<CVector2D>;

TEST(IntersectLines, MeetingPointOrTheFirstLinesSecondPointWhenParallel) {
    struct Case {
        const char* name;
        CVector2D p0, p1, p2, p3, expected;
    };
    // Lines, not segments, are intersected: in the third case y = 0 and x = 7 meet at (7, 0),
    // outside both segments. In the nearly parallel case the directions (1, 0) and (1, 0.005) have
    // cross product 0.005. That counts as parallel, so the first line's second point, (1, 0),
    // comes back.
    const Case cases[] = {
        {"axes", {0, 0}, {10, 0}, {5, 5}, {5, 20}, {5, 0}},
        {"diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},
        {"meeting beyond both segments", {0, 0}, {1, 0}, {7, 3}, {7, 2}, {7, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, {10, 0}},
        // A cross product of the directions below 0.01 counts as parallel.
        {"nearly parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1.005}, {1, 0}},
    };
    for (const Case& c : cases) {
        const CVector2D got = IntersectLines(c.p0, c.p1, c.p2, c.p3);
        EXPECT_NEAR(got.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-9) << c.name;
    }
}

// Returns 1 when the lines meet within the segments, ends included, and 0 otherwise. The meeting
// point is written to out unless the lines are parallel.
TEST(IntersectSegments, MeetsWithinReachAndWritesTheLinePointEvenWhenItMisses) {
    CVector2D out(-1, -1);
    EXPECT_EQ(IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, out), 1);
    EXPECT_EQ(out, CVector2D(5, 5));

    // The lines meet at (15, 0), 15 from the first segment's start, which is
    // only 10 long: no meeting, yet the point is written.
    out = CVector2D(-1, -1);
    EXPECT_EQ(IntersectSegments({0, 0}, {10, 0}, {15, -5}, {15, 5}, out), 0);
    EXPECT_EQ(out, CVector2D(15, 0));

    // Meeting at an end is within reach.
    EXPECT_EQ(IntersectSegments({0, 0}, {10, 0}, {10, -5}, {10, 5}, out), 1);
    EXPECT_EQ(out, CVector2D(10, 0));

    // Reset to a value no case could produce, so an untouched out shows.
    out = CVector2D(-1, -1);
    EXPECT_EQ(IntersectSegments({0, 0}, {10, 0}, {0, 5}, {10, 5}, out), 0);
    EXPECT_EQ(out, CVector2D(-1, -1)) << "parallel segments leave the point alone";
}

// 0 means no shared point, 1 a crossing or single touching point, and 2 an overlap along one line.
TEST(ClassifySegmentIntersection, ApartTouchingOrOverlapping) {
    struct Case {
        const char* name;
        CVector2D p0, p1, p2, p3;
        int expected;
    };
    const Case cases[] = {
        {"end to end on one line", {0, 0}, {1, 0}, {1, 0}, {2, 0}, 1},
        {"overlap on one line", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 2},
        {"one inside the other", {0, 0}, {10, 0}, {2, 0}, {3, 0}, 2},
        {"apart on one line", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 0},
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},
        {"end on the other's middle", {0, 0}, {10, 0}, {5, 0}, {5, 5}, 1},
        {"shared corner", {0, 0}, {10, 0}, {10, 0}, {10, 5}, 1},
        {"both ends on one side", {0, 0}, {10, 0}, {0, 1}, {10, 2}, 0},
        {"lines cross beyond the segment", {0, 0}, {10, 0}, {11, -1}, {11, 1}, 0},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0},
    };
    // Each case also runs with the segments swapped and with both reversed, so the result must
    // depend on neither.
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifySegmentIntersection(c.p0, c.p1, c.p2, c.p3), c.expected) << c.name;
        EXPECT_EQ(ClassifySegmentIntersection(c.p2, c.p3, c.p0, c.p1), c.expected) << c.name;
        EXPECT_EQ(ClassifySegmentIntersection(c.p1, c.p0, c.p3, c.p2), c.expected) << c.name;
    }
}

TEST(CPointList, IndexedAccessAnswersNothingOutsideTheList) {
    CPointList list;
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_FALSE(list.RemoveAt(0).has_value());

    list.AddTail({1, 2});
    list.AddTail({3, 4});
    list.AddTail({5, 6});
    // Out of range on either side: GetAt gives nullptr, as it does on an empty list.
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    ASSERT_NE(list.GetAt(1), nullptr);
    EXPECT_EQ(*list.GetAt(1), CVector2D(3, 4));
    EXPECT_EQ(*list.GetTail(), CVector2D(5, 6));

    EXPECT_FALSE(list.RemoveAt(3).has_value());
    // RemoveAt returns the removed point and closes the gap.
    EXPECT_EQ(list.RemoveAt(1), CVector2D(3, 4));
    EXPECT_EQ(list.Points(), (ListPoints{{1, 2}, {5, 6}}));

    CPointList other(ListPoints{{9, 9}});
    // Copy returns the target list and replaces its earlier point (9, 9).
    EXPECT_EQ(&other.Copy(list), &other);
    EXPECT_EQ(other.Points(), list.Points());
    // Copying a list onto itself keeps its points.
    other.Copy(other);
    EXPECT_EQ(other.Points(), list.Points());
    other.RemoveAll();
    EXPECT_TRUE(other.IsEmpty());
}

// Points are compared by rounded coordinates but stored unrounded. An incoming point that rounds
// like the last kept point is dropped, and then a last point that rounds like the first is
// dropped. In the first case (0.4, 0.2) rounds to (0, 0) and goes, and (0.3, -0.4) goes as the
// closing point. In the third, 1.4 rounds to 1 like 0.5, and -1 rounds like -0.5.
TEST(CPointList, AppendDistinctPointsDropsRoundedRepeatsAndAClosingPoint) {
    struct Case {
        const char* name;
        ListPoints before, incoming, expected;
    };
    const Case cases[] = {
        {"repeats and the closing point go, unrounded values stay",
         {},
         {{0, 0}, {0.4, 0.2}, {10, 0}, {10, 10}, {0.3, -0.4}},
         {{0, 0}, {10, 0}, {10, 10}}},
        {"the first incoming point is compared with the list's last",
         {{5, 5}, {20, 5}},
         {{20.4, 4.6}, {20, 20}},
         {{5, 5}, {20, 5}, {20, 20}}},
        {"halves round away from zero",
         {},
         {{0.5, 0}, {1.4, 0}, {-0.5, 0}, {-1, 0}},
         {{0.5, 0}, {-0.5, 0}}},
        {"one point does not close on itself", {}, {{3, 3}}, {{3, 3}}},
        {"nothing incoming still drops a closing tail",
         {{0, 0}, {10, 0}, {0.2, 0.2}},
         {},
         {{0, 0}, {10, 0}}},
    };
    // The closing check also covers points that were in the list before the append.
    for (const Case& c : cases) {
        CPointList list(c.before);
        list.AppendDistinctPoints(c.incoming);
        EXPECT_EQ(list.Points(), c.expected) << c.name;
    }
}

// (-5, 0) lies on the line through the first two points, behind the first, so the list still spans
// no area.
TEST(CPointList, SpansAreaWhenAPointFromTheThirdOnLeavesTheFirstLine) {
    struct Case {
        ListPoints points;
        bool spans;
    };
    const Case cases[] = {
        {{}, false},
        {{{0, 0}, {10, 0}}, false},
        {{{0, 0}, {10, 0}, {20, 0}}, false},
        {{{0, 0}, {10, 0}, {20, 0}, {-5, 0}}, false},
        {{{0, 0}, {10, 0}, {20, 0}, {20, 1}}, true},
        {{{0, 0}, {10, 0}, {10, 10}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPointList(c.points).SpansArea(), c.spans) << c.points.size() << " points";
    }
}

// The closing side counts as a side, and touching counts as meeting. In the corner case, corner
// (5, 0) lies on the first side, which neighbours neither side at that corner.
TEST(CPointList, IsSimpleUnlessTwoSidesThatAreNotNeighboursMeet) {
    struct Case {
        const char* name;
        ListPoints points;
        bool simple;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"a triangle is never tested", {{0, 0}, {10, 0}, {5, 10}}, true},
        {"even a flat one", {{0, 0}, {10, 0}, {20, 0}}, true},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"bow-tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
        {"only the closing side crosses", {{0, 0}, {10, 0}, {10, 10}, {20, 5}}, false},
        {"a corner touches a far side", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
        {"L room", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPointList(c.points).IsSimple(), c.simple) << c.name;
    }
}

// CanAppendPoint is const, so the points are checked unchanged afterwards. An empty list accepts
// any point.
TEST(CPointList, CanAppendAnEndPointAlwaysAndOtherPointsThatKeepItSimple) {
    const CPointList open(ListPoints{{0, 0}, {10, 0}, {10, 10}});
    EXPECT_TRUE(open.CanAppendPoint({0, 10}));
    EXPECT_FALSE(open.CanAppendPoint({5, -10})) << "the closing side would cross the first";
    // Exact end points pass untested, even where the figure would fold.
    EXPECT_TRUE(open.CanAppendPoint({0, 0}));
    EXPECT_TRUE(open.CanAppendPoint({10, 10}));
    // This point is 1e-7 off the last point, so it is tested like any other point and fails.
    EXPECT_FALSE(open.CanAppendPoint({10.0000001, 10}));
    EXPECT_EQ(open.Points(), (ListPoints{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_TRUE(CPointList().CanAppendPoint({1, 1}));
}

// The first list is reversed when its first point joins, and the second when its last point joins.
// The second list is then appended, and both meeting points are kept. On ties, last-to-first wins
// over last-to-last. An empty first list becomes a copy of the second.
TEST(JoinPolylineAtNearestEnds, TurnsEitherPolylineSoTheNearestEndsMeet) {
    struct Case {
        const char* name;
        ListPoints first, second, expected;
    };
    const Case cases[] = {
        {"last to first",
         {{0, 0}, {10, 0}},
         {{11, 0}, {20, 0}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 0}}},
        {"last to last",
         {{0, 0}, {10, 0}},
         {{20, 0}, {11, 0}},
         {{0, 0}, {10, 0}, {11, 0}, {20, 0}}},
        {"first to first",
         {{0, 0}, {10, 0}},
         {{-1, 0}, {-9, 0}},
         {{10, 0}, {0, 0}, {-1, 0}, {-9, 0}}},
        {"first to last",
         {{0, 0}, {10, 0}},
         {{-9, 0}, {-1, 0}},
         {{10, 0}, {0, 0}, {-1, 0}, {-9, 0}}},
        {"meeting points both stay",
         {{0, 0}, {5, 0}},
         {{5, 0}, {5, 5}},
         {{0, 0}, {5, 0}, {5, 0}, {5, 5}}},
        // Both ends of the second as near as each other: the earlier choice,
        // last to first, wins and nothing turns.
        {"tie keeps the earlier choice",
         {{0, 0}, {10, 0}},
         {{10, 5}, {10, -5}},
         {{0, 0}, {10, 0}, {10, 5}, {10, -5}}},
        {"single points never turn", {{0, 0}}, {{3, 0}}, {{0, 0}, {3, 0}}},
        {"empty first takes a copy", {}, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}},
        {"empty second changes nothing", {{1, 1}}, {}, {{1, 1}}},
    };
    // Works on a copy, since the first list is changed in place.
    for (const Case& c : cases) {
        ListPoints first = c.first;
        JoinPolylineAtNearestEnds(first, c.second);
        EXPECT_EQ(first, c.expected) << c.name;
    }
}

TEST(JoinPolylineAtNearestEnds, APolylineJoinedToItselfDoublesOnce) {
    ListPoints line{{0, 0}, {10, 0}};
    // The same vector is passed as both lists. Its two original points are appended once,
    // reversed.
    JoinPolylineAtNearestEnds(line, line);
    // Last to last and first to first are both 0 apart; the earlier wins.
    EXPECT_EQ(line, (ListPoints{{0, 0}, {10, 0}, {10, 0}, {0, 0}}));
}

}  // namespace
