/*
 * Tests the rectangle plan shape: its record layout and reading, the one or two outline rings its
 * thickness modes make, vertex, mid-point, point and rectangle hit tests, creation from clicks in
 * the document's drawing style, moving, device drawing checked against expected rectangles and a
 * golden image, and the rubber band. The stored rectangle is in drawing coordinates, with y down,
 * while outline points and selection rectangles are in plan coordinates. PlanShapeTestDocument
 * installs itself for each test, and the scene's version is set to read an older record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "ShapeRecordBytes.h"
#include "foundation/PointList.h"
#include "foundation/RubberBand.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/GoldenImage.h"

namespace {

// Converts to draw::Point so corners compare with EXPECT_EQ.
draw::Point At(const POINT& p) {
    return {p.x, p.y};
}

// Drawing coordinates (0, 0)-(100, 100): the plan square (0, 0)-(100, -100).
C2DRectShape MakeSquare(int32_t mode = C2DShape::kSingleOutline, double thickness = 0.0) {
    // SetRect takes drawing coordinates, so the plan square spans y 0 to -100.
    C2DRectShape rect;
    rect.SetRect({0, 0, 100, 100});
    rect.SetThicknessMode(mode);
    rect.SetThickness(thickness);
    return rect;
}

class RectShapeTest : public ::testing::Test {
protected:
    PlanShapeTestDocument m_document;
    // Tests set its version to read records of an older format.
    CVersionedScene m_scene;
};

TEST_F(RectShapeTest, RecordHasNoHeadsAndTheSecondCornerFirst) {
    C2DRectShape rect;
    rect.SetRect({-10, 20, 300, 450});
    rect.SetColor(0x00FF8000);
    rect.SetPenStyle(1);
    rect.SetPenWidth(2);
    rect.SetThicknessMode(C2DShape::kCentredOutlines);
    rect.SetThickness(8.0);
    rect.SetLevelHeight(-25.5);
    CRecordBytes expected;
    // Layout: 8 bytes where a line keeps its heads, then the colour, a 0, the second corner, 8
    // more bytes, pen style, pen width, a 0, the mode, thickness, level height, the first corner
    // and a final 0. That is 32 + 16 + 16 + 12 = 76 bytes.
    expected.Zeros(8).Int(0x00FF8000).Int(0).Int(300).Int(450).Zeros(8);
    expected.Int(1).Int(2).Int(0).Int(5).Double(8.0).Double(-25.5).Int(-10).Int(20).Int(0);
    const RecordBytes bytes = WriteShapeRecord(rect);
    EXPECT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes, expected.Get());

    // Whatever stands where a line keeps its heads is not read.
    RecordBytes withHeads = bytes;
    // Bytes 0 and 4 fall in the head area and are skipped on reading, so writing again gives the
    // original bytes.
    withHeads[0] = 3;
    withHeads[4] = 5;
    C2DRectShape read;
    ASSERT_EQ(ReadShapeRecord(read, withHeads).result, S_OK);
    EXPECT_EQ(WriteShapeRecord(read), bytes);

    // Version 6.02 reads a record without its final 4 bytes, and all 72 bytes are consumed.
    m_scene.version = 6.02f;
    C2DRectShape old;
    const ShapeReadOutcome outcome =
        ReadShapeRecord(old, RecordBytes(bytes.begin(), bytes.begin() + 72));
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.bytesLeft, 0);

    // At 50 bytes the second corner, bytes 16 to 23, has been read, yet the rectangle keeps (1, 2,
    // 3, 4): a failed read changes nothing.
    C2DRectShape cut;
    cut.SetRect({1, 2, 3, 4});
    const ShapeReadOutcome cutOutcome =
        ReadShapeRecord(cut, RecordBytes(bytes.begin(), bytes.begin() + 50));
    EXPECT_EQ(cutOutcome.result, E_FAIL);
    EXPECT_TRUE(cutOutcome.damaged);
    const RECT kept = cut.GetRect();
    EXPECT_EQ((draw::Rect{kept.left, kept.top, kept.right, kept.bottom}), (draw::Rect{1, 2, 3, 4}));
}

TEST_F(RectShapeTest, OutlineIsOneRingOrTwoMeetingAtTheTopLeft) {
    using Points = std::vector<CVector2D>;
    struct Case {
        const char* name;
        int32_t mode;
        double thickness;
        Points expected;
    };
    // A single ring has 4 points and is left open. Two rings each close on their first point, the
    // second starting at the shifted top left and running down first. In centred mode the stored
    // rectangle is offset by half the thickness both ways.
    const Case cases[] = {
        {"single", 0, 10.0, {{0, 0}, {100, 0}, {100, -100}, {0, -100}}},
        {"inward",
         1,
         10.0,
         {{0, 0},
          {100, 0},
          {100, -100},
          {0, -100},
          {0, 0},
          {10, -10},
          {10, -90},
          {90, -90},
          {90, -10},
          {10, -10}}},
        {"outward",
         2,
         10.0,
         {{0, 0},
          {100, 0},
          {100, -100},
          {0, -100},
          {0, 0},
          {-10, 10},
          {-10, -110},
          {110, -110},
          {110, 10},
          {-10, 10}}},
        {"centred",
         5,
         10.0,
         {{5, -5},
          {95, -5},
          {95, -95},
          {5, -95},
          {5, -5},
          {-5, 5},
          {-5, -105},
          {105, -105},
          {105, 5},
          {-5, 5}}},
        // Any other mode doubles outward.
        {"unknown mode",
         3,
         10.0,
         {{0, 0},
          {100, 0},
          {100, -100},
          {0, -100},
          {0, 0},
          {-10, 10},
          {-10, -110},
          {110, -110},
          {110, 10},
          {-10, 10}}},
    };
    for (const Case& c : cases) {
        // Points are appended after what the list already holds, which the leading (7, 7) shows.
        Points outline{{7, 7}};
        MakeSquare(c.mode, c.thickness).AppendOutlinePoints(outline, 0);
        Points expected{{7, 7}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(outline, expected) << c.name;
    }

    // Stored the wrong way round, it is outlined as if normalised.
    C2DRectShape reversed;
    reversed.SetRect({100, 100, 0, 0});
    Points outline;
    reversed.AppendOutlinePoints(outline, 0);
    EXPECT_EQ(outline, (Points{{0, 0}, {100, 0}, {100, -100}, {0, -100}}));
}

TEST_F(RectShapeTest, VertexHitsOfferEightCornersOfTwoRings) {
    const C2DRectShape rect = MakeSquare(C2DShape::kOutwardOutline, 10.0);
    // The four stored corners and the four outer ones at 10 beyond, in drawing coordinates.
    const POINT corners[] = {{0, 0},     {100, 0},   {100, 100}, {0, 100},
                             {-10, -10}, {-10, 110}, {110, 110}, {110, -10}};
    for (const POINT& corner : corners) {
        POINT p{corner.x + 2, corner.y - 1};
        // A hit moves p onto the corner it snapped to.
        EXPECT_EQ(rect.HitVertex(p, 3), 1) << corner.x << "," << corner.y;
        EXPECT_EQ(At(p), At(corner));
    }
    POINT middle{50, 50};
    EXPECT_EQ(rect.HitVertex(middle, 3), 0);
    // Beyond the rectangle grown by the tolerance and the thickness.
    POINT outside{-14, -14};
    EXPECT_EQ(rect.HitVertex(outside, 3), 0);
}

// Side middles of both rings and the centre snap; on a miss p is left as it was.
TEST_F(RectShapeTest, MidPointsAreSideMiddlesAndTheCentreButNotTheRingJoins) {
    const C2DRectShape rect = MakeSquare(C2DShape::kOutwardOutline, 10.0);
    struct Case {
        const char* name;
        POINT probe;
        int hit;
        POINT snapped;
    };
    const Case cases[] = {
        {"top side", {51, 1}, 1, {50, 0}},
        {"outer right side", {109, 49}, 1, {110, 50}},
        {"outer bottom side", {50, 111}, 1, {50, 110}},
        {"centre", {49, 51}, 1, {50, 50}},
        {"middle of the join to the outer ring", {-5, -5}, 0, {-5, -5}},
        {"a corner is no middle", {0, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        POINT p = c.probe;
        EXPECT_EQ(rect.HitMidPoint(p, 2), c.hit) << c.name;
        EXPECT_EQ(At(p), At(c.snapped)) << c.name;
    }
}

TEST_F(RectShapeTest, PointHitsFollowBothOutlinesButNotTheirJoins) {
    const C2DRectShape outward = MakeSquare(C2DShape::kOutwardOutline, 10.0);
    // HitTestPoint takes drawing coordinates: (40, -9) is 1 from the outer top side at drawing y
    // -10, and (40, -16) is 6 from it.
    EXPECT_EQ(outward.HitTestPoint({40, 1}, 2), 1);
    EXPECT_EQ(outward.HitTestPoint({40, -9}, 2), 1);
    EXPECT_EQ(outward.HitTestPoint({-5, -5}, 1), 0) << "on the join of the two rings";
    EXPECT_EQ(outward.HitTestPoint({50, 50}, 2), 0) << "inside, far from both outlines";
    EXPECT_EQ(outward.HitTestPoint({40, -16}, 2), 0);

    // Centred outlines: the stored rectangle itself is no outline.
    const C2DRectShape centred = MakeSquare(C2DShape::kCentredOutlines, 10.0);
    // Centred with thickness 10, the outlines sit at drawing y 5 and -5, and y 0 touches neither.
    EXPECT_EQ(centred.HitTestPoint({40, 0}, 1), 0);
    EXPECT_EQ(centred.HitTestPoint({40, 5}, 1), 1);
    EXPECT_EQ(centred.HitTestPoint({40, -5}, 1), 1);
}

TEST_F(RectShapeTest, SelectionStrictlyInsideAnOutlineMissesIt) {
    struct Case {
        const char* name;
        int32_t mode;
        double thickness;
        CRect2D selection;  // plan coordinates
        int hit;
    };
    // A selection counts only when it crosses or touches an outline; one wholly between or inside
    // the rings misses.
    const Case cases[] = {
        {"inside", 0, 0.0, {40, -40, 60, -60}, 0},
        {"crossing an edge", 0, 0.0, {90, -40, 110, -60}, 1},
        {"touching an edge from inside", 0, 0.0, {40, -40, 100, -60}, 1},
        {"around it", 0, 0.0, {-10, 10, 110, -110}, 1},
        {"beside it", 0, 0.0, {110, -40, 120, -60}, 0},
        {"in drawing coordinates", 0, 0.0, {90, 40, 110, 60}, 0},
        {"across the outer ring only", 2, 10.0, {105, -40, 115, -60}, 1},
        {"between the rings", 2, 10.0, {102, -40, 108, -60}, 0},
        {"single outline ignores the band", 0, 10.0, {105, -40, 115, -60}, 0},
        {"across the inner ring", 1, 10.0, {85, -40, 95, -60}, 1},
        {"inside the inner ring", 1, 10.0, {40, -40, 60, -60}, 0},
        {"centred: across the inner outline", 5, 20.0, {85, -40, 95, -60}, 1},
        {"centred: across the outer outline", 5, 20.0, {105, -40, 115, -60}, 1},
        {"centred: across the stored rectangle only", 5, 20.0, {98, -40, 102, -60}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeSquare(c.mode, c.thickness).HitTestRect(c.selection), c.hit) << c.name;
    }
}

TEST_F(RectShapeTest, ExtremeStoredValuesDrawAndHitSafely) {
    struct Case {
        int32_t mode;
        double thickness;
    };
    // Corners at INT_MAX and INT_MIN and thicknesses up to 1e308 must draw and hit-test without
    // faults. Mode 0 gives 4 segments and the two-ring modes give 10.
    for (const Case c : {Case{1, 1e308}, Case{5, -1e308}, Case{2, 4e9}, Case{0, 0.0}}) {
        CRecordBytes bytes;
        bytes.Zeros(8).Int(0).Int(0).Int(INT_MAX).Int(INT_MIN).Zeros(8);
        bytes.Int(3).Int(INT_MAX).Int(0).Int(c.mode).Double(c.thickness).Double(0.0);
        bytes.Int(INT_MIN).Int(INT_MAX).Int(0);
        C2DRectShape rect;
        ASSERT_EQ(ReadShapeRecord(rect, bytes.Get()).result, S_OK);
        draw::RecordingDrawContext dc;
        rect.Draw(dc, draw::R2_COPYPEN);
        POINT p{0, 0};
        rect.HitVertex(p, INT_MAX);
        rect.HitMidPoint(p, INT_MAX);
        rect.HitTestPoint({0, 0}, INT_MAX);
        rect.HitTestRect({0, 0, 1, 1});
        std::vector<CSegment2F> segments;
        rect.GetOutlineSegments(segments, 16);
        EXPECT_EQ(segments.size(), c.mode == 0 ? 4u : 10u);
    }
}

TEST_F(RectShapeTest, CreatedRectanglesAreNormalisedInTheDrawingStyle) {
    // With no clicked point there is no rectangle.
    EXPECT_EQ(C2DRectShape::CreateFromPoints(CPointList(), {1, 1}), nullptr);
    m_document.style.penStyle = 4;
    m_document.style.penWidth = 3;
    m_document.style.color = 0x00102030;
    m_document.style.floorHeight = 600.0;
    const CPointList clicked(std::vector<CVector2D>{{150.4, -20.5}});
    const std::unique_ptr<C2DRectShape> rect = C2DRectShape::CreateFromPoints(clicked, {10, 30.2});
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetType(), kRectShapeType);
    const RECT r = rect->GetRect();
    // The click (150.4, -20.5) flips to drawing y 20.5, which rounds to 21, and the cursor's 30.2
    // becomes -30. Left and top take the smaller values.
    EXPECT_EQ((draw::Rect{r.left, r.top, r.right, r.bottom}), (draw::Rect{10, -30, 150, 21}));
    EXPECT_EQ(rect->GetPenStyle(), 4);
    EXPECT_EQ(rect->GetPenWidth(), 3);
    EXPECT_EQ(rect->GetColor(), 0x00102030u);
    // The style's floor height becomes the level height.
    EXPECT_EQ(rect->GetLevelHeight(), 600.0);
    EXPECT_EQ(rect->IsClosed(), 1);
    EXPECT_EQ(At(rect->GetStartPoint()), At(kNoPoint));

    const std::unique_ptr<CDesignObject> copy = rect->Clone();
    ASSERT_NE(dynamic_cast<C2DRectShape*>(copy.get()), nullptr);
    EXPECT_EQ(WriteShapeRecord(*copy), WriteShapeRecord(*rect));
}

TEST_F(RectShapeTest, MovesLikeALine) {
    C2DRectShape rect = MakeSquare();
    rect.MoveBy(-0.5f, 10.9f);
    // After MoveBy(-0.5, 10.9) the box is left 0, top 10, right 99, bottom 110.
    EXPECT_EQ(rect.GetBoundingBox(), (CIntBoundingBox2D{0, 0, 10, 99, 110}));
    const std::unique_ptr<ShapeGeometryRecord> snapshot = rect.CopyGeometry();
    EXPECT_EQ(snapshot->values, (std::array<int32_t, 8>{0, 10, 99, 110, 0, 0, 0, 0}));
    rect.SavePosition();
    // The offset applies to the saved left of 0, so 5.5 gives 6.
    rect.MoveFromSavedPosition(5.5f, 0.0f);
    EXPECT_EQ(rect.GetRect().left, 6);
    rect.RestoreGeometry(*snapshot);
    EXPECT_EQ(rect.GetRect().left, 0);
}

// The outlines a drawing of the rectangle made, as device rectangles.
std::vector<draw::Rect> DrawnOutlines(const C2DRectShape& rect) {
    draw::RecordingDrawContext dc({400, 300});
    rect.Draw(dc, draw::R2_COPYPEN);
    std::vector<draw::Rect> outlines;
    const std::vector<draw::DrawRecord>& records = dc.Records();
    // Each outline is four lines from its top left around to it again.
    EXPECT_EQ(records.size() % 4, 0u);
    for (std::size_t i = 0; i + 3 < records.size(); i += 4) {
        for (std::size_t k = i; k < i + 4; ++k) {
            EXPECT_EQ(records[k].op, draw::DrawOp::Line);
        }
        outlines.push_back({records[i].points[0].x, records[i].points[0].y,
                            records[i + 2].points[0].x, records[i + 2].points[0].y});
        EXPECT_EQ(records[i + 3].points[1], records[i].points[0]);
    }
    return outlines;
}

TEST_F(RectShapeTest, ThicknessModesDrawTheirOutlines) {
    // The origin shifts device output by (20, 30), so the stored square draws at (20, 30)-(120,
    // 130). Inward by 11, that gives (31, 41)-(109, 119).
    m_document.origin = {-20, -30, 100};
    using Rects = std::vector<draw::Rect>;
    struct Case {
        const char* name;
        int32_t mode;
        Rects expected;
    };
    const Case cases[] = {
        {"single", 0, {{20, 30, 120, 130}}},
        {"inward", 1, {{20, 30, 120, 130}, {31, 41, 109, 119}}},
        {"outward", 2, {{20, 30, 120, 130}, {9, 19, 131, 141}}},
        // Half the thickness, 5.5, rounds half away from zero.
        {"centred, not the stored one", 5, {{26, 36, 115, 125}, {15, 25, 126, 136}}},
        {"unknown mode", 4, {{20, 30, 120, 130}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnOutlines(MakeSquare(c.mode, 11.0)), c.expected) << c.name;
    }
}

TEST_F(RectShapeTest, RectanglesMatchTheirDrawing) {
    draw::ImageDrawContext image(240, 160);
    image.FillRect({0, 0, 240, 160}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    struct Case {
        RECT rect;
        int32_t mode;
        double thickness;
        int32_t penStyle;
        int32_t penWidth;
    };
    // One rectangle for each of modes 0, 1, 2 and 5, with differing pen styles and widths, all
    // drawn into one image compared with the stored golden one.
    const Case cases[] = {
        {{20, 20, 100, 60}, 0, 0.0, 0, 1},
        {{140, 20, 220, 60}, 1, 8.0, 1, 1},
        {{30, 100, 90, 140}, 2, 6.0, 0, 2},
        {{150, 100, 210, 140}, 5, 10.0, 3, 1},
    };
    for (const Case& c : cases) {
        C2DRectShape rect;
        rect.SetRect(c.rect);
        rect.SetThicknessMode(c.mode);
        rect.SetThickness(c.thickness);
        rect.SetPenStyle(c.penStyle);
        rect.SetPenWidth(c.penWidth);
        rect.SetColor(draw::Rgb(150, 40, 0));
        rect.Draw(image, draw::R2_COPYPEN);
    }
    ExpectMatchesGolden(image, "objects", "rect-shapes", 40);
}

TEST_F(RectShapeTest, RubberBandDrawnTwiceLeavesThePixels) {
    m_document.origin = {-50, -50, 100};
    m_document.style.penStyle = 1;
    m_document.style.penWidth = 2;
    draw::ImageDrawContext image(200, 200);
    // A gradient background makes any pixel the band fails to restore show up.
    for (int32_t y = 0; y < 200; ++y) {
        image.FillRect({0, y, 200, y + 1},
                       draw::Brush::Solid(draw::Rgb(uint8_t(y), uint8_t(255 - y), 90)));
    }
    const std::vector<uint8_t> before(image.Data(), image.Data() + image.Stride() * 200);
    const CPointList clicked(std::vector<CVector2D>{{10, -10}});

    // With no clicked point the call must leave no trace, or the final comparison would fail.
    C2DRectShape::DrawRubberBand(image, CPointList(), {90, -90}, kRubberBandDraw);
    C2DRectShape::DrawRubberBand(image, clicked, {90, -90}, kRubberBandDraw);
    std::vector<uint8_t> drawn(image.Data(), image.Data() + image.Stride() * 200);
    EXPECT_NE(drawn, before);
    // The cursor moves on: the old band goes, the new one comes.
    C2DRectShape::DrawRubberBand(image, clicked, {120, -40}, kRubberBandErase | kRubberBandDraw);
    // The erase-and-draw call remembers the new cursor so the next erase can remove that band.
    EXPECT_EQ(At(GetRubberBandState().rectShapeCursor.ToPoint()), (draw::Point{120, -40}));
    C2DRectShape::DrawRubberBand(image, clicked, {0, 0}, kRubberBandErase);
    drawn.assign(image.Data(), image.Data() + image.Stride() * 200);
    // Erasing the last band restores every original pixel.
    EXPECT_EQ(drawn, before);
}

}  // namespace
