/*
 * Checks the static construction helpers of C2DCircleShape, which turn a mode, the points clicked
 * so far and the cursor into a box, a centre, a finished shape or a rubber-band preview.
 * GetBoxFromPoints and GetCentreFromPoints work in plan coordinates. Shapes from CreateFromPoints
 * hold drawing coordinates with y negated, so plan y 15 to 25 becomes -25 to -15. Creation and
 * preview tests first make a PlanShapeTestDocument, whose style and origin the helpers read.
 * Previews draw with XOR and record the mode and cursor in GetRubberBandState, so a later erase
 * removes the figure without being given the old cursor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "foundation/RubberBand.h"
#include "objects/2DCircleShape.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

using Shape = C2DCircleShape;
using Points = std::vector<CVector2D>;

const CVector2D kNoCentre(kNoPoint);
const CRect2D kNoBox(kNoPoint.x, kNoPoint.y, kNoPoint.x, kNoPoint.y);

// Compares the four edges one by one within 1e-9, since boxes built from square roots cannot match
// exactly, and tags each failure with the case name.
void ExpectRectNear(const CRect2D& actual, const CRect2D& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-9) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << what;
}

TEST(CircleShapeConstructionTest, EachModeBuildsItsBox) {
    const double s = std::sqrt(2.0);
    struct Case {
        const char* what;
        int mode;
        Points points;
        CVector2D cursor;
        CRect2D box;
    };
    // (10, 20) to (13, 24) is a radius of 5. The diameter (0, 0)-(6, 8) centres at (3, 4) with
    // radius 5. The square keeps 3.2, the smaller side, in the cursor's direction on each axis.
    // The ellipse by centre mirrors the cursor to 2 × (10, 10) - (13, 14) = (7, 6) without
    // ordering the corners. (0, 0) and (2, 2) give a circle of radius sqrt(8) / 2 = sqrt(2) around
    // (1, 1). Mode 5 collapses to the midpoint (2, 3).
    const Case cases[] = {
        {"centre and radius", Shape::kCircleByCentre, {{10, 20}}, {13, 24}, {5, 15, 15, 25}},
        {"diameter", Shape::kCircleByDiameter, {{0, 0}}, {6, 8}, {-2, -1, 8, 9}},
        {"three points", Shape::kCircleThroughPoints, {{0, 0}, {10, 0}}, {5, 5}, {0, -5, 10, 5}},
        {"square keeps the smaller side",
         Shape::kCircleInSquare,
         {{0, 0}},
         {7.6, -3.2},
         {0, 0, 3.2, -3.2}},
        {"ellipse by centre", Shape::kEllipseByCentre, {{10, 10}}, {13, 14}, {13, 14, 7, 6}},
        {"ellipse through two points",
         Shape::kEllipseByDiameter,
         {{0, 0}},
         {2, 2},
         {1 - s, 1 - s, 1 + s, 1 + s}},
        {"ellipse in a box", Shape::kEllipseInBox, {{1, 2}}, {3, 4}, {1, 2, 3, 4}},
        {"any other mode", 5, {{0, 0}}, {4, 6}, {2, 3, 2, 3}},
        {"three points on a line", Shape::kCircleThroughPoints, {{0, 0}, {10, 0}}, {20, 0}, kNoBox},
        {"three points nearly on a line",
         Shape::kCircleThroughPoints,
         {{0, 0}, {10, 0}},
         {5, 1e-9},
         kNoBox},
        {"three points, one clicked", Shape::kCircleThroughPoints, {{0, 0}}, {5, 5}, kNoBox},
        {"nothing clicked", Shape::kCircleByCentre, {}, {5, 5}, kNoBox},
        {"beyond the plan", Shape::kCircleByCentre, {{0, 0}}, {2e9, 0}, kNoBox},
    };
    // Each of these yields kNoBox: points on a line, a three-point mode with one point, no points
    // at all, or a radius of 2e9. At (5, 1e-9) the points are not exactly on a line, but the
    // radius grows too large to keep.
    for (const Case& c : cases) {
        ExpectRectNear(Shape::GetBoxFromPoints(c.points, c.cursor, c.mode), c.box, c.what);
    }
}

TEST(CircleShapeConstructionTest, CentresOfTheConstructions) {
    struct Case {
        const char* what;
        int mode;
        Points points;
        CVector2D cursor;
        CVector2D centre;
    };
    // An arc by centre takes its centre where the cursor projects onto the chord's perpendicular
    // bisector. For chord (0, 0)-(10, 10), the bisector runs through (5, 5) along (1, -1). Cursor
    // (12, 0) is (7, -5) from there, which projects to (6, -6), giving (11, -1).
    const Case cases[] = {
        {"through three points", Shape::kArcThroughPoint, {{0, 0}, {10, 0}}, {5, 5}, {5, 0}},
        {"through three points on a line",
         Shape::kArcThroughPoint,
         {{0, 0}, {10, 0}},
         {3, 0},
         kNoCentre},
        {"horizontal chord", Shape::kArcByCentre, {{0, 0}, {10, 0}}, {3, 4}, {5, 4}},
        {"vertical chord", Shape::kArcByCentreOtherSide, {{0, 0}, {0, 10}}, {4, 3}, {4, 5}},
        {"oblique chord", Shape::kArcByCentre, {{0, 0}, {10, 10}}, {12, 0}, {11, -1}},
        {"arc, one point", Shape::kArcByCentre, {{0, 0}}, {3, 4}, kNoCentre},
        {"circle of three, one point", Shape::kCircleThroughPoints, {{0, 0}}, {3, 4}, kNoCentre},
        {"circle of three", Shape::kCircleThroughPoints, {{0, 0}, {10, 0}}, {5, 5}, {5, 0}},
        {"diameter", Shape::kCircleByDiameter, {{0, 0}}, {6, 8}, {3, 4}},
        {"collinear circle", Shape::kCircleThroughPoints, {{0, 0}, {1, 1}}, {2, 2}, kNoCentre},
    };
    for (const Case& c : cases) {
        const CVector2D centre = Shape::GetCentreFromPoints(c.points, c.cursor, c.mode);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-9) << c.what;
    }
    // With mode 6 the result is the midpoint of the first two points; the cursor (9, 9) plays no
    // part in it.
    EXPECT_EQ(Shape::GetConstructionPoint({0, 0}, {4, 2}, {9, 9}, 6), CVector2D(2, 1));
}

TEST(CircleShapeConstructionTest, ArcThroughThreePointsPassesThroughTheCursor) {
    PlanShapeTestDocument document;
    const Points chord{{0, 0}, {10, 0}};
    struct Case {
        CVector2D cursor;  // plan
        POINT start;
        POINT end;
        POINT onArc;   // drawing
        POINT offArc;  // drawing
    };
    // The cursor's side of the chord decides the ends: above it in plan the arc starts at x 0,
    // below it at x 10. Plan y is negated for drawing, so the arc through plan (5, 5) passes
    // drawing (5, -5), and the mirrored point must miss.
    const Case cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, {5, -5}, {5, 5}},
        {{5, -5}, {10, 0}, {0, 0}, {5, 5}, {5, -5}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Shape> arc =
            Shape::CreateFromPoints(chord, c.cursor, Shape::kArcThroughPoint);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetKind(), Shape::kArc);
        // Centre (5, 0) and radius 5 give the same box 0 to 10 by -5 to 5 on either side of the
        // chord.
        EXPECT_EQ(arc->GetBox().left, 0);
        EXPECT_EQ(arc->GetBox().top, -5);
        EXPECT_EQ(arc->GetBox().right, 10);
        EXPECT_EQ(arc->GetBox().bottom, 5);
        EXPECT_EQ(arc->GetStartPoint().x, c.start.x);
        EXPECT_EQ(arc->GetEndPoint().x, c.end.x);
        EXPECT_EQ(arc->HitTestPoint(c.onArc, 1), 1) << c.cursor.y;
        EXPECT_EQ(arc->HitTestPoint(c.offArc, 1), 0) << c.cursor.y;
    }
}

TEST(CircleShapeConstructionTest, ArcsByCentreTakeEitherSide) {
    PlanShapeTestDocument document;
    const Points chord{{0, 0}, {10, 0}};
    const std::unique_ptr<Shape> arc = Shape::CreateFromPoints(chord, {3, 4}, Shape::kArcByCentre);
    const std::unique_ptr<Shape> other =
        Shape::CreateFromPoints(chord, {3, 4}, Shape::kArcByCentreOtherSide);
    ASSERT_NE(arc, nullptr);
    ASSERT_NE(other, nullptr);
    // Centre (5, -4) in drawing coordinates, radius sqrt(41).
    for (const Shape* shape : {arc.get(), other.get()}) {
        EXPECT_EQ(shape->GetKind(), Shape::kArc);
        // The box is the whole circle's: 5 ± 6.40 and -4 ± 6.40 come to -1, 11, -10 and 2 in whole
        // units, the same for both arcs.
        EXPECT_EQ(shape->GetBox().left, -1);
        EXPECT_EQ(shape->GetBox().top, -10);
        EXPECT_EQ(shape->GetBox().right, 11);
        EXPECT_EQ(shape->GetBox().bottom, 2);
    }
    EXPECT_EQ(arc->GetStartPoint().x, 0);
    EXPECT_EQ(arc->GetEndPoint().x, 10);
    EXPECT_EQ(other->GetStartPoint().x, 10);
    EXPECT_EQ(other->GetEndPoint().x, 0);
    // The first takes the long way round beyond the centre, the other the
    // short way on the chord's far side.
    EXPECT_EQ(arc->HitTestPoint({5, -10}, 1), 1);
    EXPECT_EQ(arc->HitTestPoint({5, 2}, 1), 0);
    EXPECT_EQ(other->HitTestPoint({5, 2}, 1), 1);
    EXPECT_EQ(other->HitTestPoint({5, -10}, 1), 0);
}

TEST(CircleShapeConstructionTest, CirclesTakeTheNormalisedRoundedBoxAndTheCurrentStyle) {
    PlanShapeTestDocument document;
    document.style.penStyle = 3;
    document.style.penWidth = 4;
    document.style.color = draw::Rgb(9, 8, 7);
    document.style.floorHeight = 280.0;

    // The box (0, 0)-(3.2, -3.2) is rounded to 0..3 before use, so the radius is 3 / 2 = 1.5, not
    // 1.6. Pen style, width, colour and level height come from document.style.
    const std::unique_ptr<Shape> square =
        Shape::CreateFromPoints(Points{{0, 0}}, {7.6, -3.2}, Shape::kCircleInSquare);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetKind(), Shape::kCircle);
    EXPECT_EQ(square->GetBoundingBox(), (CIntBoundingBox2D{0, 0, 0, 3, 3}));
    EXPECT_EQ(square->GetRadiusX(), 1.5);
    EXPECT_EQ(square->GetPenStyle(), 3);
    EXPECT_EQ(square->GetPenWidth(), 4);
    EXPECT_EQ(square->GetColor(), draw::Rgb(9, 8, 7));
    EXPECT_EQ(square->GetLevelHeight(), 280.0);

    const std::unique_ptr<Shape> circle =
        Shape::CreateFromPoints(Points{{10, 20}}, {13, 24}, Shape::kCircleByCentre);
    ASSERT_NE(circle, nullptr);
    // Plan y 15..25 becomes -25..-15, with the corners swapped so top stays below bottom.
    const RECT box = circle->GetBox();
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, -25);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, -15);

    const std::unique_ptr<Shape> arc =
        Shape::CreateFromPoints(Points{{0, 0}, {10, 0}}, {5, 5}, Shape::kArcThroughPoint);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetPenWidth(), 4);
    EXPECT_EQ(arc->GetLevelHeight(), 280.0);
}

TEST(CircleShapeConstructionTest, NothingIsMadeWithoutACircle) {
    PlanShapeTestDocument document;
    struct Case {
        const char* what;
        int mode;
        Points points;
        CVector2D cursor;
    };
    const Case cases[] = {
        {"arc through points on a line", Shape::kArcThroughPoint, {{0, 0}, {10, 0}}, {20, 0}},
        {"circle through points on a line",
         Shape::kCircleThroughPoints,
         {{0, 0}, {10, 0}},
         {20, 0}},
        // Nearly on a line, the radius outgrows any plan and the stored ints.
        {"arc through points nearly on a line",
         Shape::kArcThroughPoint,
         {{0, 0}, {10, 0}},
         {5, 1e-9}},
        {"circle through points nearly on a line",
         Shape::kCircleThroughPoints,
         {{0, 0}, {10, 0}},
         {5, 1e-9}},
        {"arc by a centre far away", Shape::kArcByCentre, {{0, 0}, {10, 0}}, {5, 3e9}},
        {"arc from one point", Shape::kArcThroughPoint, {{0, 0}}, {5, 5}},
        {"circle of three from one point", Shape::kCircleThroughPoints, {{0, 0}}, {5, 5}},
        {"nothing clicked", Shape::kCircleByCentre, {}, {5, 5}},
    };
    // A cursor at (5, 3e9) puts the arc's centre beyond the int range. Modes needing two points
    // refuse one. Each case yields nullptr.
    for (const Case& c : cases) {
        EXPECT_EQ(Shape::CreateFromPoints(c.points, c.cursor, c.mode), nullptr) << c.what;
    }
}

constexpr int32_t kImageSize = 200;

// Copies Stride() × kImageSize bytes, so the comparison covers every row including any padding at
// row ends.
std::vector<uint8_t> Snapshot(const draw::ImageDrawContext& image) {
    const uint8_t* data = image.Data();
    return {data, data + std::size_t(image.Stride()) * std::size_t(kImageSize)};
}

// Gives each row its own red, y × 3 wrapped to a byte, so an erase must restore each row's colour
// rather than a single fill.
void PaintStripes(draw::ImageDrawContext& image) {
    for (int32_t y = 0; y < kImageSize; ++y) {
        image.FillRect({0, y, kImageSize, y + 1},
                       draw::Brush::Solid(draw::Rgb(uint8_t(y * 3), 128, 40)));
    }
}

TEST(CircleShapeConstructionTest, EveryPreviewDrawnTwiceLeavesTheBackBuffer) {
    PlanShapeTestDocument document;
    document.origin = {-20, -10, 100};
    document.style.penWidth = 3;
    document.style.penStyle = 1;
    // Drawn at (60, 110)-(180, 110) with the cursor at (120, 50).
    const Points points{{40, -100}, {160, -100}};
    // Each mode draws once, then erases and redraws at a new cursor in one call, then erases with
    // a cursor (0, 0) that was never drawn. The image only matches if the erase takes the last
    // drawn cursor from the rubber-band state.
    const int modes[] = {1, 2, 3, 6, 7, 8, 9, 4102, 4103, 4105};
    for (const int mode : modes) {
        draw::ImageDrawContext image(kImageSize, kImageSize);
        PaintStripes(image);
        const std::vector<uint8_t> before = Snapshot(image);
        Shape::DrawRubberBand(image, points, {100, -40}, mode, kRubberBandDraw);
        EXPECT_NE(Snapshot(image), before) << mode;
        // The tool moves on, then leaves.
        Shape::DrawRubberBand(image, points, {110, -30}, mode, kRubberBandErase | kRubberBandDraw);
        Shape::DrawRubberBand(image, points, {0, 0}, mode, kRubberBandErase);
        EXPECT_EQ(Snapshot(image), before) << mode;
        EXPECT_EQ(image.GetROP2(), draw::R2_COPYPEN);
    }
}

TEST(CircleShapeConstructionTest, ArcPreviewRunsThroughTheCursorWithACentreMarkInPixels) {
    PlanShapeTestDocument document;
    document.origin = {10, 20, 100};
    draw::RecordingDrawContext dc;
    // Twice the size on the device: the centre mark stays 5 pixels wide.
    dc.SetMapMode(draw::MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    Shape::DrawRubberBand(dc, Points{{0, 0}, {10, 0}}, {5, 5}, Shape::kArcThroughPoint,
                          kRubberBandDraw);
    ASSERT_EQ(dc.Records().size(), 3u);
    const draw::DrawRecord& arc = dc.Records()[0];
    EXPECT_EQ(arc.op, draw::DrawOp::Arc);
    // Centre (5, 0) on the plan, less the origin; drawn from the second
    // point round over the cursor to the first.
    EXPECT_EQ(arc.points, (std::vector<draw::Point>{{-10, -25}, {0, -15}, {0, -20}, {-10, -20}}));
    EXPECT_EQ(arc.state.rop2, draw::R2_XORPEN);
    // The arc is drawn in Rgb(32, 64, 128) and the mark lines in white, all with XOR, so drawing
    // again removes them.
    EXPECT_EQ(arc.state.pen.color, draw::Rgb(32, 64, 128));
    for (int i = 1; i < 3; ++i) {
        const draw::DrawRecord& line = dc.Records()[std::size_t(i)];
        EXPECT_EQ(line.op, draw::DrawOp::Line);
        EXPECT_EQ(line.state.pen.color, draw::Rgb(255, 255, 255));
        EXPECT_EQ(line.state.rop2, draw::R2_XORPEN);
    }
    // The centre (5, 0) less the origin is (-5, -20), device (-10, -40) at twice the scale. The
    // first mark line runs ±5 device pixels from it, where 5 logical units would give ±10.
    EXPECT_EQ(dc.Records()[1].devicePoints, (std::vector<draw::Point>{{-15, -45}, {-5, -35}}));
    EXPECT_EQ(dc.GetMapMode(), draw::MM_ANISOTROPIC);
    EXPECT_EQ(GetRubberBandState().circleMode, Shape::kArcThroughPoint);
    EXPECT_EQ(GetRubberBandState().circleCursor, CVector2D(5, 5));
}

TEST(CircleShapeConstructionTest, PreviewsDrawNothingWithoutACircle) {
    PlanShapeTestDocument document;
    struct Case {
        const char* what;
        int mode;
        Points points;
        CVector2D cursor;
    };
    const Case cases[] = {
        {"no point", Shape::kCircleByCentre, {}, {5, 5}},
        {"arc from one point", Shape::kArcThroughPoint, {{0, 0}}, {5, 5}},
        {"arc on a line", Shape::kArcThroughPoint, {{0, 0}, {10, 0}}, {20, 0}},
        {"arc nearly on a line", Shape::kArcThroughPoint, {{0, 0}, {10, 0}}, {5, 1e-9}},
        {"circle of three from one point", Shape::kCircleThroughPoints, {{0, 0}}, {5, 5}},
        {"circle of three on a line", Shape::kCircleThroughPoints, {{0, 0}, {10, 0}}, {20, 0}},
        {"no such construction", 5, {{0, 0}, {10, 0}}, {5, 5}},
    };
    // Each case gets a fresh recorder. Mode 5 draws nothing even with two points.
    for (const Case& c : cases) {
        draw::RecordingDrawContext dc;
        Shape::DrawRubberBand(dc, c.points, c.cursor, c.mode, kRubberBandDraw);
        EXPECT_TRUE(dc.Records().empty()) << c.what;
    }
}

TEST(CircleShapeConstructionTest, EllipsePreviewDrawsTheBoxOnThePlan) {
    PlanShapeTestDocument document;
    document.origin = {10, 20, 100};
    draw::RecordingDrawContext dc;
    Shape::DrawRubberBand(dc, Points{{10, 20}}, {13, 24}, Shape::kCircleByCentre, kRubberBandDraw);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].op, draw::DrawOp::Ellipse);
    // Plan box 5..15 by 15..25 becomes drawing (5, -25)-(15, -15), and less the origin (10, 20),
    // (-5, -45)-(5, -35). The null brush leaves the inside unfilled.
    EXPECT_EQ(dc.Records()[0].points, (std::vector<draw::Point>{{-5, -45}, {5, -35}}));
    EXPECT_EQ(dc.Records()[0].state.brush, draw::Brush::Null());
}

}  // namespace
