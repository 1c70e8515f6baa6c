/*
 * Tests the region trace that finds the closed outline around a clicked point in a network of plan
 * lines. Each case builds a network from drawing lines, then asks FindRegionAround for the outline
 * around a point, with CountCrossings of the same network as the bound on the walk. Outlines come
 * back in stored coordinates with y negated. They are sorted before comparing, so the corner and
 * direction a trace starts from do not matter. Further tests check that a 48-sided room closes
 * within the bound, that a walk caught in a loop gives up, and the tolerance of the
 * point-in-polygon test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <list>
#include <optional>
#include <vector>

#include "foundation/Segment2F.h"
#include "objects/DxfLineSegment.h"
#include "plan2d/PlanLineNetwork.h"
#include "plan2d/PlanRegionTrace.h"

namespace {

// x1, y1, x2, y2 in drawing coordinates (y down).
using Line = std::array<float, 4>;

// Converts each Line to a float segment, then runs the three network passes in this order: append,
// merge collinear runs, cut and prune. The expected outlines below depend on all three having run,
// such as the corners that overlap by 5 and the line sticking out of a room.
std::list<DxfLineSegment> RegionNetwork(const std::vector<Line>& lines) {
    std::vector<CSegment2F> segments;
    for (const Line& l : lines) {
        segments.emplace_back(CVector2F(l[0], l[1]), CVector2F(l[2], l[3]));
    }
    std::list<DxfLineSegment> network;
    AppendLineSegments(network, segments);
    MergeCollinearSegments(network);
    CutAndPruneSegments(network);
    return network;
}

// Gives the four sides in screen order, each ending where the next begins. Rectangle(0, 0, 100,
// 100) yields (0,0)-(100,0), (100,0)-(100,100), (100,100)-(0,100) and (0,100)-(0,0).
std::vector<Line> Rectangle(float left, float top, float right, float bottom) {
    return {{left, top, right, top},
            {right, top, right, bottom},
            {right, bottom, left, bottom},
            {left, bottom, left, top}};
}

// Concatenates the parts in the given order, so a rectangle plus an extra wall becomes one input
// list.
std::vector<Line> Joined(std::initializer_list<std::vector<Line>> parts) {
    std::vector<Line> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// Orders by x, then by y, so two outlines compare equal whatever corner and direction the trace
// began with. Duplicates are kept, so a repeated corner would still fail the comparison.
std::vector<CVector2D> Sorted(std::vector<CVector2D> points) {
    std::sort(points.begin(), points.end(), [](const CVector2D& a, const CVector2D& b) {
        return std::make_pair(a.x, a.y) < std::make_pair(b.x, b.y);
    });
    return points;
}

// The stored corners (x, -y) of the rectangle, sorted.
std::vector<CVector2D> Corners(double left, double top, double right, double bottom) {
    // For Corners(0, 0, 100, 100) the sorted result is (0,-100), (0,0), (100,-100), (100,0).
    return Sorted({{left, -top}, {right, -top}, {right, -bottom}, {left, -bottom}});
}

std::optional<std::vector<CVector2D>> SortedRegion(const std::list<DxfLineSegment>& network,
                                                   CVector2F p) {
    // An empty optional means no closed region around p; the crossing count is the walk's step
    // bound.
    std::optional<OutlinePoints> region = FindRegionAround(network, p, CountCrossings(network));
    if (!region) {
        return std::nullopt;
    }
    return Sorted(*region);
}

}  // namespace

// Each case builds a fresh network and clicks once. A click on a side, on a corner, or outside
// every room finds nothing. A click in nested or neighbouring rooms gets the room whose outline
// directly encloses it.
TEST(PlanRegionTraceTest, AClickFindsTheRoomAroundIt) {
    // A 3 x 3 grid of long lines.
    std::vector<Line> grid;
    // Lines at 0, 100, 200 and 300 in each direction, each overshooting by 10 at both ends, so
    // every meeting point is a crossing rather than a shared end.
    for (float t = 0; t <= 300; t += 100) {
        grid.push_back({t, -10, t, 310});
        grid.push_back({-10, t, 310, t});
    }
    // region holds the expected sorted stored corners, or nullopt where nothing may be found. The
    // L-shaped case clicks at y 100, level with the inner corner (100, 100), and still expects all
    // six corners.
    const struct {
        const char* name;
        std::vector<Line> lines;
        CVector2F click;
        std::optional<std::vector<CVector2D>> region;
    } cases[] = {
        {"inside four lines that overlap at the corners",
         {{-5, 0, 105, 0}, {100, -5, 100, 105}, {105, 100, -5, 100}, {0, 105, 0, -5}},
         {50, 50},
         Corners(0, 0, 100, 100)},
        {"beside a line sticking out of the room",
         Joined({Rectangle(0, 0, 100, 100), {{50, 50, 150, 50}}}),
         {30, 60},
         Corners(0, 0, 100, 100)},
        {"the left one of two rooms",
         Joined({Rectangle(0, 0, 200, 100), {{100, 0, 100, 100}}}),
         {50, 50},
         Corners(0, 0, 100, 100)},
        {"the right one of two rooms",
         Joined({Rectangle(0, 0, 200, 100), {{100, 0, 100, 100}}}),
         {150, 50},
         Corners(100, 0, 200, 100)},
        {"the middle room of a grid", grid, {150, 150}, Corners(100, 100, 200, 200)},
        {"a corner room of a grid", grid, {250, 20}, Corners(200, 0, 300, 100)},
        {"between a room and one inside it",
         Joined({Rectangle(0, 0, 300, 300), Rectangle(100, 100, 200, 200)}),
         {50, 150},
         Corners(0, 0, 300, 300)},
        {"inside the inner room",
         Joined({Rectangle(0, 0, 300, 300), Rectangle(100, 100, 200, 200)}),
         {150, 150},
         Corners(100, 100, 200, 200)},
        {"an L-shaped room, level with its inner corner",
         {{0, 0, 200, 0},
          {200, 0, 200, 100},
          {200, 100, 100, 100},
          {100, 100, 100, 200},
          {100, 200, 0, 200},
          {0, 200, 0, 0}},
         {50, 100},
         Sorted({{0, 0}, {200, 0}, {200, -100}, {100, -100}, {100, -200}, {0, -200}})},
        {"on a side", Rectangle(0, 0, 100, 100), {100, 50}, std::nullopt},
        {"on a corner", Rectangle(0, 0, 100, 100), {0, 0}, std::nullopt},
        {"outside every room", Rectangle(0, 0, 100, 100), {150, 50}, std::nullopt},
        {"left of the room", Rectangle(0, 0, 100, 100), {-50, 50}, std::nullopt},
        {"in line with a side, beyond it", Rectangle(0, 0, 100, 100), {-50, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The case name is streamed, so a failure says which case it was.
        EXPECT_EQ(SortedRegion(RegionNetwork(c.lines), c.click), c.region) << c.name;
    }
}

// A room of many sides closes within the bound of the walk, and keeps a
// corner for every side.
TEST(PlanRegionTraceTest, ARoundRoomOfManySidesCloses) {
    // Corners lie on a circle of radius 400 around (500, 500), rounded to whole units: k = 0 gives
    // (900, 500) and k = 12 gives (500, 900).
    constexpr int kSides = 48;
    std::vector<CVector2F> corners;
    for (int k = 0; k < kSides; ++k) {
        const double a = 2.0 * 3.141592653589793 * k / kSides;
        corners.emplace_back(static_cast<float>(std::round(500 + 400 * std::cos(a))),
                             static_cast<float>(std::round(500 + 400 * std::sin(a))));
    }
    std::vector<Line> lines;
    for (int k = 0; k < kSides; ++k) {
        const CVector2F& a = corners[k];
        // The modulo closes the ring: the last side runs from corner 47 back to corner 0.
        const CVector2F& b = corners[(k + 1) % kSides];
        lines.push_back({a.x, a.y, b.x, b.y});
    }
    const std::list<DxfLineSegment> network = RegionNetwork(lines);
    const std::optional<OutlinePoints> region =
        FindRegionAround(network, {500, 500}, CountCrossings(network));
    ASSERT_TRUE(region);
    // One stored corner per side, each found as (x, -y), so no corner may be merged away.
    EXPECT_EQ(region->size(), static_cast<std::size_t>(kSides));
    for (const CVector2F& corner : corners) {
        EXPECT_NE(std::find(region->begin(), region->end(), CVector2D(corner.x, -corner.y)),
                  region->end())
            << corner.x << ", " << corner.y;
    }
}

// A walk that enters a loop it can never leave for its start gives up
// after as many steps as the network holds crossings.
TEST(PlanRegionTraceTest, AWalkThatNeverComesBackFails) {
    // A start segment leading into a triangle whose sides do not lead back.
    std::list<DxfLineSegment> network;
    DxfLineSegment& start = network.emplace_back(CVector2F(0, 50), CVector2F(100, 50));
    DxfLineSegment& a = network.emplace_back(CVector2F(100, 0), CVector2F(100, 100));
    DxfLineSegment& b = network.emplace_back(CVector2F(100, 100), CVector2F(200, 50));
    DxfLineSegment& c = network.emplace_back(CVector2F(200, 50), CVector2F(100, 0));
    // The network is wired by hand instead of through the passes. Each piece pairs a crossing
    // point with the segment met there. start leads only to a at (100, 50), and the triangle's
    // pieces point only among a, b and c, so no step leads back to start.
    start.pieces = {{{100, 50}, &a}};
    a.pieces = {{{100, 0}, &c}, {{100, 100}, &b}};
    b.pieces = {{{100, 100}, &a}, {{200, 50}, &c}};
    c.pieces = {{{200, 50}, &b}, {{100, 0}, &a}};
    const std::size_t limit = CountCrossings(network);

    // points starts with one entry, so the check below allows at most limit + 1 points added by
    // the failing walk.
    std::vector<CVector2F> points{{-10, 50}};
    EXPECT_FALSE(TraceRegion(points, {50, 50}, start, limit));
    EXPECT_LE(points.size(), limit + 2);
    // The same trapped walk also makes the click search fail.
    EXPECT_FALSE(FindRegionAround(network, {-10, 50}, limit));
}

// Points up to about a hundredth outside an edge count as inside: -0.004 on the left edge is
// inside, -0.006 is not.
TEST(PlanRegionTraceTest, InsideTestWorksOnAHundredthGrid) {
    const std::vector<CVector2F> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        CVector2F p;
        bool inside;
    } cases[] = {
        {{5, 5}, true},        {{0.004f, 5}, true}, {{-0.004f, 5}, true},
        {{-0.006f, 5}, false}, {{15, 5}, false},    {{9.99f, 9.99f}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygonList(c.p, square), c.inside) << c.p.x << ", " << c.p.y;
    }
    // Two points enclose no area, so nothing lies inside them.
    EXPECT_FALSE(PointInPolygonList({1, 1}, {{0, 0}, {10, 0}}));
}
