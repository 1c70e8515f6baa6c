#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "foundation/Segment2F.h"
#include "objects/DxfLineSegment.h"
#include "plan2d/PlanLineNetwork.h"

namespace {

// x1, y1, x2, y2 in drawing coordinates.
using Line = std::array<float, 4>;

std::vector<CSegment2F> Segments(const std::vector<Line>& lines) {
    std::vector<CSegment2F> segments;
    for (const Line& l : lines) {
        segments.emplace_back(CVector2F(l[0], l[1]), CVector2F(l[2], l[3]));
    }
    return segments;
}

std::list<DxfLineSegment> Merged(const std::vector<Line>& lines) {
    std::list<DxfLineSegment> network;
    AppendLineSegments(network, Segments(lines));
    MergeCollinearSegments(network);
    return network;
}

std::list<DxfLineSegment> Network(const std::vector<Line>& lines) {
    std::list<DxfLineSegment> network = Merged(lines);
    CutAndPruneSegments(network);
    return network;
}

float Rounded(float v) {
    return std::round(v * 1000.0f) / 1000.0f + 0.0f;
}

// Each segment as its two ends to 0.001, the lesser first, the list sorted:
// the direction a line was drawn in and the list order do not count.
std::vector<Line> Shape(const std::list<DxfLineSegment>& network) {
    std::vector<Line> shape;
    for (const DxfLineSegment& s : network) {
        Line l{Rounded(s.start.x), Rounded(s.start.y), Rounded(s.end.x), Rounded(s.end.y)};
        if (std::make_pair(l[2], l[3]) < std::make_pair(l[0], l[1])) {
            l = {l[2], l[3], l[0], l[1]};
        }
        shape.push_back(l);
    }
    std::sort(shape.begin(), shape.end());
    return shape;
}

// The sides of the square from (0, 0) to (100, 100).
const std::vector<Line> kSquareSides = {
    {0, 0, 0, 100}, {0, 0, 100, 0}, {0, 100, 100, 100}, {100, 0, 100, 100}};

std::vector<Line> Plus(std::vector<Line> lines, const std::vector<Line>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<Line> kOverlapping = {
    {-5, 0, 105, 0}, {100, -5, 100, 105}, {105, 100, -5, 100}, {0, 105, 0, -5}};

const std::vector<Line> kSquare = {
    {0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}};

}  // namespace

// What the network keeps of a drawing: overhangs are cut back to the
// corners, lines with a free end vanish, and a line drawn twice or in
// pieces is one segment.
TEST(PlanLineNetworkTest, DrawingsBecomeTheSidesOfTheRoomsTheyEnclose) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::vector<Line> sides;
    } cases[] = {
        {"four lines that overlap at the corners", kOverlapping, kSquareSides},
        {"a line sticking out with one free end", Plus(kSquare, {{100, 50, 180, 50}}),
         kSquareSides},
        {"a line across a side, free at both ends", Plus(kSquare, {{50, 50, 150, 50}}),
         kSquareSides},
        {"a branch of dead ends hanging off a corner",
         Plus(kSquare, {{100, 100, 150, 150}, {150, 150, 150, 200}, {140, 190, 200, 190}}),
         kSquareSides},
        {"the square drawn again in the same direction", Plus(kSquare, kSquare), kSquareSides},
        {"the square drawn again the other way round",
         Plus(kSquare, {{0, 0, 0, 100}, {0, 100, 100, 100}, {100, 100, 100, 0}, {100, 0, 0, 0}}),
         kSquareSides},
        {"a side drawn again a little beside itself",
         Plus(kOverlapping, {{-4.995f, 0, 105.005f, 0}}), kSquareSides},
        {"sides drawn in pieces that touch or overlap",
         {{0, 0, 60, 0},
          {60, 0, 100, 0},
          {100, 0, 100, 70},
          {100, 30, 100, 100},
          {0, 100, 100, 100},
          {0, 0, 0, 100}},
         kSquareSides},
        {"two lines that never meet", {{0, 0, 100, 0}, {0, 10, 100, 20}}, {}},
        {"a lone triangle's sides",
         {{0, 0, 100, 0}, {100, 0, 50, 80}, {50, 80, 0, 0}},
         {{0, 0, 50, 80}, {0, 0, 100, 0}, {50, 80, 100, 0}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shape(Network(c.lines)), c.sides) << c.name;
    }
}

// Direction keys lie in [0, pi): a line a hair above the horizontal and one
// a hair below it have keys at both ends of the range and are never
// compared, even with their ends within the merge distance.
TEST(PlanLineNetworkTest, KeysAreNeverComparedAcrossTheWrapAtPi) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::size_t kept;
    } cases[] = {
        {"keys just above 0 and just below pi", {{0, 0, 100, 0.001f}, {0, 0.001f, 100, 0}}, 2},
        {"both keys just above 0", {{0, 0, 100, 0.001f}, {0, 0.0005f, 100, 0.002f}}, 1},
        {"both keys just below pi", {{0, 0.001f, 100, 0}, {0, 0.002f, 100, 0.0005f}}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Merged(c.lines).size(), c.kept) << c.name;
    }
}

// Two lines drawn on top of each other, either way round, leave the line
// halfway between them.
TEST(PlanLineNetworkTest, LinesOnTopOfEachOtherBecomeTheLineBetweenThem) {
    for (const Line& second : {Line{0, 0.004f, 100, 0.008f}, Line{100, 0.008f, 0, 0.004f}}) {
        const std::list<DxfLineSegment> merged = Merged({{0, 0, 100, 0.004f}, second});
        ASSERT_EQ(merged.size(), 1u);
        const Line kept = Shape(merged).front();
        const Line between{0, 0.002f, 100, 0.006f};
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_NEAR(kept[k], between[k], 1e-5f) << k;
        }
    }
}

// Every crossing of a kept segment points at a segment still in the
// network, and its partner points back once.
TEST(PlanLineNetworkTest, CrossingsPointBothWaysAtKeptSegments) {
    // A 3 x 3 grid of rooms from long lines, with stray lines about it.
    std::vector<Line> lines;
    for (float t = 0; t <= 300; t += 100) {
        lines.push_back({t, -10, t, 310});
        lines.push_back({-10, t, 310, t});
    }
    lines.push_back({250, 250, 400, 400});
    lines.push_back({-50, 150, 50, 150});
    std::list<DxfLineSegment> network = Network(lines);
    ASSERT_EQ(network.size(), 8u);
    for (const DxfLineSegment& s : network) {
        EXPECT_EQ(s.pieces.size(), 4u);
        for (const DxfLineCrossing& c : s.pieces) {
            const auto kept = std::find_if(network.begin(), network.end(),
                                           [&](const DxfLineSegment& t) { return &t == c.other; });
            ASSERT_NE(kept, network.end());
            EXPECT_EQ(std::count_if(c.other->pieces.begin(), c.other->pieces.end(),
                                    [&](const DxfLineCrossing& back) { return back.other == &s; }),
                      1);
        }
    }
    EXPECT_EQ(CountCrossings(network), 32u);
}

// A chain of dead ends thousands deep unwinds without a deep call stack.
TEST(PlanLineNetworkTest, ALongChainOfDeadEndsIsPrunedWhole) {
    constexpr int kLinks = 300000;
    std::list<DxfLineSegment> chain;
    for (int i = 0; i < kLinks; ++i) {
        const auto x = static_cast<float>(i);
        chain.emplace_back(CVector2F(x, 0), CVector2F(x + 1, 1));
    }
    for (auto s = chain.begin(); std::next(s) != chain.end(); ++s) {
        DxfLineSegment& next = *std::next(s);
        s->pieces.push_back({next.start, &next});
        next.pieces.push_back({next.start, &*s});
    }
    PruneSegment(chain.front());
    EXPECT_EQ(CountCrossings(chain), 0u);
}
