/*
 * Tests the pure rules behind the wall face editor: where divisions fall on a face of a room
 * outline, which shapes cross them, where split lines, corners, fixed-size openings and polygon
 * vertices may go, and how sizes and list lines are written. Items sit on face 2 of the U-shaped
 * outline below and come mostly from the two helpers. Each test calls free functions with its own
 * local data, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plan2d/faceedit/FixedSizeText.h"
#include "plan2d/faceedit/WallFaceDivisions.h"
#include "plan2d/faceedit/WallFaceItemText.h"
#include "plan2d/faceedit/WallFacePlacementRules.h"

namespace {

// A U of walls 10 thick, 500 wide, with a partition standing on the bottom
// wall between x = 245 and 255.
const std::vector<CVector2F> kRoomWithPartition{{0, 0},    {500, 0},  {500, 300}, {490, 300},
                                                {490, 10}, {255, 10}, {255, 200}, {245, 200},
                                                {245, 10}, {10, 10},  {10, 300},  {0, 300}};

// cutOut defaults to 1; the list-line test expects this to be written with a different prefix from
// the split circle, whose value is 0.
WallFaceItem RuleRectangle(float x1, float y1, float x2, float y2, int cutOut = 1) {
    WallFaceItem item(2, cutOut, WallFaceItem::kRectangle);
    item.SetCorners({x1, y1}, {x2, y2});
    return item;
}

// A split line keeps its position in the first corner only, and the second is set to (-1, -1). The
// refusal test reads a horizontal line by its y and a vertical one by its x.
WallFaceItem SplitLine(int kind, float x, float y) {
    WallFaceItem item(2, 0, kind);
    item.SetCorners({x, y}, {-1, -1});
    return item;
}

// Positions are distances along the face, sorted ascending. For example, the left wall's inner
// face at x = 10 lies 500 - 10 = 490 from the end at x = 500.
TEST(WallFaceDivisions, InnerWallsMeetingTheFaceGiveOnePositionEach) {
    // Measured from the face's end at (500, 0): the side walls' inner faces at
    // 10 and 490, the partition's faces at 245 and 255. The far corners of
    // the walls do not count, since their perpendicular crosses the outline.
    EXPECT_EQ(ComputeDivisionPositions(kRoomWithPartition, 2),
              (std::vector<float>{10.0f, 245.0f, 255.0f, 490.0f}));
}

// An empty outline and an out-of-range face index both give an empty list rather than failing.
TEST(WallFaceDivisions, CapsAndOuterFacesHaveNone) {
    EXPECT_TRUE(ComputeDivisionPositions(kRoomWithPartition, 0).empty());
    EXPECT_TRUE(ComputeDivisionPositions(kRoomWithPartition, 1).empty());
    EXPECT_TRUE(ComputeDivisionPositions(kRoomWithPartition, 4).empty());  // a wall end
    EXPECT_TRUE(ComputeDivisionPositions({}, 2).empty());
    EXPECT_TRUE(ComputeDivisionPositions(kRoomWithPartition, 40).empty());
}

// 290 = 300 - 10: the inner face at y = 10, measured from the end at y = 300.
TEST(WallFaceDivisions, TheRightWallsOuterFaceIsMetByTheBottomWall) {
    // From the face's end at (500, 300): the bottom wall's inner face, 10 up.
    EXPECT_EQ(ComputeDivisionPositions(kRoomWithPartition, 3), (std::vector<float>{290.0f}));
}

// A shape crosses when a division lies within its x span with both ends included. The order of the
// corners does not matter.
TEST(WallFaceDivisions, ShapesCoveringAPositionIncludingItsEndsAreCaught) {
    const std::vector<float> divisions{10.0f, 245.0f, 255.0f, 490.0f};
    struct Case {
        int kind;
        CVector2F first;
        CVector2F second;
        bool crosses;
    };
    // For a circle the first corner is the centre and the distance to the second is the radius.
    // (240,50)-(244,50) has radius 4 and reaches x 244, missing 245. (240,55) has radius 5 and
    // reaches 245 exactly.
    for (const Case& c : {
             Case{WallFaceItem::kRectangle, {100, 5}, {245, 50}, true},   // touches at its end
             Case{WallFaceItem::kRectangle, {245, 5}, {100, 50}, true},   // either order
             Case{WallFaceItem::kRectangle, {246, 5}, {254, 50}, false},  // between the faces
             Case{WallFaceItem::kRectangle, {11, 5}, {244.9f, 50}, false},
             Case{WallFaceItem::kPolygon, {250, 5}, {260, 5}, true},  // an edge over 255
             Case{WallFaceItem::kCircle, {240, 50}, {244, 50}, false},
             Case{WallFaceItem::kCircle, {240, 50}, {240, 55}, true},  // radius reaches 245
         }) {
        EXPECT_EQ(ShapeCrossesDivision(c.kind, c.first, c.second, divisions), c.crosses)
            << c.kind << " " << c.first.x << ".." << c.second.x;
    }
}

TEST(WallFaceDivisions, APolygonIsTestedByEveryEdgeIncludingTheClosingOne) {
    WallFaceItem polygon(2, 1, WallFaceItem::kPolygon);
    polygon.SetCorners({-1, -1}, {-1, -1});
    polygon.outline = {{200, 20}, {240, 20}, {240, 60}};
    EXPECT_FALSE(ItemCrossesDivision(polygon, {245.0f}));
    EXPECT_TRUE(ItemCrossesDivision(polygon, {220.0f}));
    // A split line standing exactly on a division is not counted as crossing it.
    EXPECT_FALSE(ItemCrossesDivision(SplitLine(WallFaceItem::kVerticalSplitLine, 245, 0), {245}));
}

// The face is 500 wide and 300 high. Horizontal lines at 0 or 300 and a vertical one at 500 lie on
// the border, but a vertical one at 300 is inside.
TEST(WallFacePlacementRules, SplitLinesAreRefusedOnTheBorderAndOnTheirOwnKindsValues) {
    std::vector<WallFaceItem> items{SplitLine(WallFaceItem::kHorizontalSplitLine, 30, 120),
                                    SplitLine(WallFaceItem::kVerticalSplitLine, 80, 40)};
    WallFaceItem removed = SplitLine(WallFaceItem::kHorizontalSplitLine, 10, 150);
    removed.deleted = 1;
    items.push_back(removed);
    constexpr int kH = WallFaceItem::kHorizontalSplitLine;
    constexpr int kV = WallFaceItem::kVerticalSplitLine;
    struct Case {
        int kind;
        float value;
        bool refused;
    };
    // 120.00001f is the next float above 120, and it is accepted, so matching an existing line
    // uses no tolerance.
    for (const Case& c : {Case{kH, 0.0f, true}, Case{kH, 300.0f, true}, Case{kV, 500.0f, true},
                          Case{kV, 300.0f, false}, Case{kH, 120.0f, true},
                          Case{kH, 150.0f, true},  // a removed line still holds its place
                          Case{kH, 80.0f, false},  // the vertical line's x is no y
                          Case{kV, 80.0f, true}, Case{kH, 120.00001f, false}}) {
        EXPECT_EQ(IsSplitLineRefused(c.kind, c.value, 500.0f, 300.0f, items), c.refused)
            << c.kind << " " << c.value;
    }
}

// The third argument is an index into items to leave out. With 0 the test rectangle no longer
// meets the one it overlaps.
TEST(WallFacePlacementRules, OnlyLiveShapesMeetAndSplitLinesNeverDo) {
    WallFaceItem removed = RuleRectangle(300, 10, 400, 100);
    removed.deleted = 1;
    const std::vector<WallFaceItem> items{RuleRectangle(10, 10, 100, 100), removed,
                                          SplitLine(WallFaceItem::kVerticalSplitLine, 150, 0)};
    EXPECT_TRUE(MeetsOtherItem(RuleRectangle(50, 50, 150, 150), items));
    EXPECT_FALSE(MeetsOtherItem(RuleRectangle(50, 50, 150, 150), items, 0));  // itself
    EXPECT_FALSE(MeetsOtherItem(RuleRectangle(310, 20, 390, 90), items));     // over a removed one
    EXPECT_FALSE(MeetsOtherItem(RuleRectangle(140, 20, 160, 90), items));     // over a split line
    EXPECT_FALSE(MeetsOtherItem(SplitLine(WallFaceItem::kHorizontalSplitLine, 0, 50), items));
}

// Corners on an edge move 0.1 inward on that axis only. A corner already inside, such as (0.5,
// 299), is kept.
TEST(WallFacePlacementRules, CornersOnTheBorderMoveOneMillimetreInside) {
    struct Case {
        CVector2F in;
        CVector2F out;
    };
    for (const Case& c : {Case{{0, 0}, {0.1f, 0.1f}}, Case{{500, 300}, {499.9f, 299.9f}},
                          Case{{0, 300}, {0.1f, 299.9f}}, Case{{0.5f, 299}, {0.5f, 299}}}) {
        EXPECT_EQ(ClampCornerToFace(c.in, 500.0f, 300.0f), c.out) << c.in.x << "," << c.in.y;
    }
}

// The rectangle is centred on the click, then pushed inside a margin of 1. At (250,150) with 120 x
// 210, the anchor is (250-60, 150-105) = (190, 45). At (5,150), 5-60 = -55 becomes 1 and the end
// becomes 121. At (495,295) the end is held at (499, 299) and the anchor is 499-120 = 379.
TEST(WallFacePlacementRules, FixedSizeStaysInsideTheFaceWithAMarginOfOne) {
    struct Case {
        POINT at;
        POINT anchor;
        POINT end;
    };
    for (const Case& c :
         {Case{{5, 150}, {1, 45}, {121, 255}},  // not at -55
          Case{{250, 150}, {190, 45}, {310, 255}}, Case{{495, 295}, {379, 89}, {499, 299}},
          Case{{440, 195}, {379, 89}, {499, 299}}}) {
        // Half of 75 is 37.5, which rounds to 38, so the anchor is 100 - 38 = 62.
        const FixedSizeRectangle placed = PlaceFixedSize(c.at, 120, 210, 500.0f, 300.0f);
        EXPECT_EQ(placed.anchor.x, c.anchor.x) << c.at.x;
        EXPECT_EQ(placed.anchor.y, c.anchor.y) << c.at.y;
        EXPECT_EQ(placed.end.x, c.end.x) << c.at.x;
        EXPECT_EQ(placed.end.y, c.end.y) << c.at.y;
    }
    // Odd sizes take half rounded away from zero.
    EXPECT_EQ(PlaceFixedSize({100, 100}, 75, 195, 500.0f, 300.0f).anchor.x, 62);
}

// Each candidate is the end of a new edge from the last vertex (200,200). The edge to (260,200)
// spans x 250, so it is refused for a hole and allowed for a split.
TEST(WallFacePlacementRules, PolygonVerticesThatWouldSpoilTheOutlineAreRefused) {
    const std::vector<POINT> vertices{{100, 100}, {200, 100}, {200, 200}};
    const std::vector<WallFaceItem> items{RuleRectangle(300, 20, 400, 120)};
    const std::vector<float> divisions{250.0f};
    struct Case {
        const char* what;
        POINT v;
        bool hole;
        bool allowed;
    };
    for (const Case& c : {Case{"a fair next vertex", {100, 200}, true, true},
                          Case{"back along the last edge", {200, 150}, false, false},
                          Case{"the last vertex again", {200, 200}, false, false},
                          Case{"across the first edge", {150, 50}, false, false},
                          Case{"inside an item", {350, 50}, false, false},
                          Case{"an edge through an item", {420, 60}, false, false},
                          Case{"a hole edge over a division", {260, 200}, true, false},
                          Case{"a split edge over a division", {260, 200}, false, true}}) {
        EXPECT_EQ(IsPolygonVertexAllowed(vertices, c.v, c.hole, divisions, items), c.allowed)
            << c.what;
    }
    // A doubled first click leaves no zero edge behind.
    const std::vector<POINT> one{{100, 100}};
    // A second click on the only vertex would make an edge of zero length.
    EXPECT_FALSE(IsPolygonVertexAllowed(one, {100, 100}, false, {}, {}));
    EXPECT_TRUE(IsPolygonVertexAllowed(one, {150, 100}, false, {}, {}));
}

// Closing adds the edge from the last vertex back to the first. For the triangle,
// (200,200)-(100,100) spans x 150, which gives Division for a hole and None for a split. It also
// passes through (150,150), inside the rectangle 140..160 x 130..170, which gives Crossing.
TEST(WallFacePlacementRules, TheClosingEdgeGetsTheEdgeAndDivisionTests) {
    const std::vector<POINT> square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    EXPECT_EQ(CheckPolygonClosing(square, true, {}, {}), PolygonRefusal::None);
    // A bow tie: the edge back to the first vertex crosses the second edge.
    const std::vector<POINT> bowTie{{100, 100}, {200, 100}, {100, 200}, {200, 200}};
    EXPECT_EQ(CheckPolygonClosing(bowTie, false, {}, {}), PolygonRefusal::Crossing);
    // Closing back along the first edge.
    const std::vector<POINT> folded{{100, 100}, {200, 100}, {150, 150}, {150, 100}};
    EXPECT_EQ(CheckPolygonClosing(folded, false, {}, {}), PolygonRefusal::Crossing);
    const std::vector<POINT> triangle{{100, 100}, {200, 100}, {200, 200}};
    EXPECT_EQ(CheckPolygonClosing(triangle, true, {150.0f}, {}), PolygonRefusal::Division);
    EXPECT_EQ(CheckPolygonClosing(triangle, false, {150.0f}, {}), PolygonRefusal::None);
    // The closing edge through another item.
    EXPECT_EQ(CheckPolygonClosing(triangle, false, {}, {RuleRectangle(140, 130, 160, 170)}),
              PolygonRefusal::Crossing);
}

// 119.6 becomes 120, 210.4 becomes 210, and .5 goes up to 121 and 71. Text that does not parse
// gives zero sizes.
TEST(FixedSizeText, SizesAreWholeCentimetresRoundedHalfAwayFromZero) {
    EXPECT_EQ(FormatFixedSize(119.6f, 210.4f), "120x210");
    EXPECT_EQ(FormatFixedSize(120.5f, 70.5f), "121x71");
    const FixedSize size = ParseFixedSize("120x210");
    EXPECT_EQ(size.width, 120);
    EXPECT_EQ(size.height, 210);
    EXPECT_EQ(ParseFixedSize("70x195").width, 70);
    EXPECT_EQ(ParseFixedSize("bad").height, 0);
}

// Coordinates have one decimal place. Rectangles and circles show both corners, a polygon shows
// only its first outline point, and split lines show just the coordinate their kind fixes.
TEST(WallFaceItemText, ListLinesNameTheKindAndTheShape) {
    WallFaceItem circle(2, 0, WallFaceItem::kCircle);
    circle.SetCorners({100, 100}, {130, 100});
    WallFaceItem polygon(2, 1, WallFaceItem::kPolygon);
    polygon.SetCorners({-1, -1}, {-1, -1});
    polygon.outline = {{20, 30}, {80, 30}, {80, 90}};
    struct Case {
        WallFaceItem item;
        const char* line;
    };
    for (const Case& c :
         {Case{RuleRectangle(10, 20, 130.5f, 230), "洞 - 矩形(10.0,20.0)-(130.5,230.0)"},
          Case{circle, "分割 - 圓形(100.0,100.0)-(130.0,100.0)"},
          Case{polygon, "洞 - 線段(20.0,30.0)"},
          Case{SplitLine(WallFaceItem::kHorizontalSplitLine, 5, 120), "分割 - 水平(y:120.0)"},
          Case{SplitLine(WallFaceItem::kVerticalSplitLine, 80, 5), "分割 - 垂直(x:80.0)"}}) {
        EXPECT_EQ(FormatWallFaceItemLine(c.item), c.line);
    }
}

}  // namespace
