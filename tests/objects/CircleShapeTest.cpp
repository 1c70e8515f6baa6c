/*
 * Tests C2DCircleShape itself: outline points, radii, rounding setters, moves, cloning, hit tests,
 * draw calls, a golden image and its binary record. Most cases start from MakeShape, whose
 * geometry is stored in drawing coordinates. Outlines and rectangle selections come out or go in
 * with y negated. Drawing tests need a PlanShapeTestDocument for the origin. The record tests use
 * a fixture holding a VersionedScene whose version decides whether the shape-set flag is read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "../plan2d/PlanGoldenImage.h"
#include "PlanShapeTestDocument.h"
#include "SurfaceRecordBytes.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/ByteSink.h"

namespace {

using Kind = C2DCircleShape::Kind;

// A circle of radius 100 around the drawing origin; arcs run from the end
// on the right, counter-clockwise on the screen, up to the start at the top.
C2DCircleShape MakeShape(int32_t kind, int32_t thicknessMode = 0, double thickness = 0.0) {
    C2DCircleShape shape;
    shape.SetKind(kind);
    shape.SetArc({0.0, 0.0}, 100.0, {0.0, -100.0}, {100.0, 0.0});
    shape.SetThicknessMode(thicknessMode);
    shape.SetThickness(thickness);
    return shape;
}

// Collects the outline into a fresh vector; the default level 16 gives a 10-degree step.
std::vector<CVector2D> Outline(const C2DCircleShape& shape, int precision = 16) {
    std::vector<CVector2D> points;
    shape.AppendOutlinePoints(points, precision);
    return points;
}

void ExpectNear(const CVector2D& actual, const CVector2D& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(CircleShapeTest, NewShapeIsTypeNineAndEmpty) {
    const C2DCircleShape shape;
    EXPECT_EQ(shape.GetType(), kCircleShapeType);
    EXPECT_EQ(shape.GetKind(), 0);
    EXPECT_EQ(shape.GetPenWidth(), 1);
    EXPECT_EQ(shape.GetBoundingBox(), (CIntBoundingBox2D{0, 0, 0, 0, 0}));
}

TEST(CircleShapeTest, FullCircleOutlineStepsByTheLevelOfDetailAndNeverHangs) {
    struct Case {
        int precision;
        std::size_t points;
    };
    // The step is 26 - precision degrees, but never less than one: a level
    // of 26 or more used to step by nothing.
    const Case cases[] = {{16, 36},  {24, 180}, {25, 360},    {26, 360},
                          {40, 360}, {-10, 10}, {INT_MIN, 1}, {INT_MAX, 360}};
    // Counts follow 360 / step. 16 gives 10 degrees and 36 points, 24 gives 2 and 180, and -10
    // gives 36 and 10 points. 26, 40 and INT_MAX all come to a one-degree step and 360 points.
    // INT_MIN yields only the starting point.
    C2DCircleShape circle;
    circle.SetKind(C2DCircleShape::kCircle);
    circle.SetCentreRadius({0.0, 0.0}, 50.0);
    for (const Case& c : cases) {
        const std::vector<CVector2D> points = Outline(circle, c.precision);
        ASSERT_EQ(points.size(), c.points) << c.precision;
        EXPECT_EQ(points.front(), CVector2D(50.0, 0.0));
    }
    const std::vector<CVector2D> points = Outline(circle);
    ExpectNear(points[9], {0.0, 50.0});  // counter-clockwise in plan axes
    // The last point is at 350 degrees: a full circle does not repeat its first point.
    ExpectNear(points[35], {50.0 * std::cos(350.0 * kRadiansPerDegree),
                            50.0 * std::sin(350.0 * kRadiansPerDegree)});
}

TEST(CircleShapeTest, OutlineRunsFromTheEndAlongTheArcAndBackAlongTheSecondRing) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t mode;
        double thickness;
        std::size_t points;
        double ring;  // radius of the second ring; 0 for none
        bool closed;
    };
    // The first ring has ten points from 0 to 90 degrees. A second ring adds ten more at 100 + t
    // outward or 100 - t inward, so 30 inward gives 70. Inward thickness 100 leaves radius 0 and
    // no second ring, yet the shape still counts as closed. Centred outlines split t around 100:
    // 90 and 110 for t = 20. A pie adds only its centre, while a chord keeps both rings.
    const Case cases[] = {
        {"plain arc", Kind::kArc, 0, 0.0, 10, 0.0, false},
        {"arc outward", Kind::kArc, 2, 10.0, 20, 110.0, true},
        {"arc inward", Kind::kArc, 1, 30.0, 20, 70.0, true},
        {"arc inward thicker than its radius", Kind::kArc, 1, 100.0, 10, 0.0, true},
        {"arc centred", Kind::kArc, 5, 20.0, 20, 110.0, true},
        {"pie outward", Kind::kPie, 2, 10.0, 11, 0.0, true},
        {"chord outward", Kind::kChord, 2, 10.0, 20, 110.0, true},
    };
    for (const Case& c : cases) {
        const C2DCircleShape shape = MakeShape(c.kind, c.mode, c.thickness);
        EXPECT_EQ(shape.IsClosed(), c.closed ? 1 : 0) << c.what;
        const std::vector<CVector2D> points = Outline(shape);
        ASSERT_EQ(points.size(), c.points) << c.what;
        // The first ring, in plan coordinates: the end on the right first,
        // the start at the top last; centred outlines lie t / 2 inside.
        const double r = c.mode == 5 ? 100.0 - c.thickness / 2.0 : 100.0;
        ExpectNear(points[0], {r, 0.0});
        ExpectNear(points[4], {r * std::cos(40.0 * kRadiansPerDegree),
                               r * std::sin(40.0 * kRadiansPerDegree)});
        ExpectNear(points[9], {0.0, r});
        if (c.ring > 0.0) {
            // Across the start cap, back along the ring to the end cap.
            ExpectNear(points[10], {0.0, c.ring});
            ExpectNear(points[19], {c.ring, 0.0});
        }
    }
    // The pie's outline ends back at its centre.
    const std::vector<CVector2D> pie = Outline(MakeShape(Kind::kPie, 2, 10.0));
    EXPECT_EQ(pie.back(), CVector2D(0.0, 0.0));
}

TEST(CircleShapeTest, CircleWithARingOutlinesBothRingsAndEllipseTakesBothRadii) {
    C2DCircleShape circle = MakeShape(Kind::kCircle, 2, 10.0);
    std::vector<CVector2D> points = Outline(circle);
    ASSERT_EQ(points.size(), 74u);  // 0 to 360 on each ring
    // With two rings each one repeats its first point, 37 points apiece. The first ring ends at
    // index 36 and the outer one runs from 37 to 73.
    ExpectNear(points[36], {100.0, 0.0});
    ExpectNear(points[37], {110.0, 0.0});
    ExpectNear(points[73], {110.0, 0.0});

    C2DCircleShape ellipse;
    ellipse.SetKind(Kind::kCircle);
    ellipse.SetBox({-100, -50, 100, 50});
    // Box (-100, -50)-(100, 50) gives radii 100 and 50, so 90 degrees lands on (0, 50) and 180
    // degrees on (-100, 0).
    points = Outline(ellipse);
    ASSERT_EQ(points.size(), 36u);
    ExpectNear(points[9], {0.0, 50.0});
    ExpectNear(points[18], {-100.0, 0.0});
}

TEST(CircleShapeTest, RadiiAreThoseOfTheInnerOutlineWhenCentred) {
    C2DCircleShape shape;
    shape.SetBox({10, 20, 110, 60});
    // Box (10, 20)-(110, 60) centres at (60, 40) with half-sizes 50 and 20. Centred mode 5 with
    // thickness 10 takes 5 off each: 45 and 15.
    EXPECT_EQ(shape.GetCenter(), CVector2D(60.0, 40.0));
    EXPECT_EQ(shape.GetRadiusX(), 50.0);
    EXPECT_EQ(shape.GetRadiusY(), 20.0);
    shape.SetThicknessMode(5);
    shape.SetThickness(10.0);
    EXPECT_EQ(shape.GetRadiusX(), 45.0);
    EXPECT_EQ(shape.GetRadiusY(), 15.0);

    // Far corners of a damaged design do not overflow.
    shape.SetBox({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    shape.SetThicknessMode(0);
    // In double, (2147483647 + 2147483648) / 2 = 2147483647.5, and the centre (INT_MIN + INT_MAX)
    // / 2 = -0.5.
    EXPECT_EQ(shape.GetRadiusX(), (double(INT_MAX) - INT_MIN) / 2.0);
    EXPECT_EQ(shape.GetCenter(), CVector2D(-0.5, -0.5));
}

TEST(CircleShapeTest, SettersRoundTheBoxAndTheEnds) {
    C2DCircleShape shape;
    // Centre (10.5, -20.25) with radius -30 spans -19.5 to 40.5 and -50.25 to 9.75, still with
    // left below right. The start (40.5, -20.4) rounds to (41, -20) and the end (10.4, 9.6) to
    // (10, 10).
    shape.SetArc({10.5, -20.25}, -30.0, {40.5, -20.4}, {10.4, 9.6});
    EXPECT_EQ(shape.GetBox().left, -20);  // -19.5 rounds away from zero
    EXPECT_EQ(shape.GetBox().top, -50);
    EXPECT_EQ(shape.GetBox().right, 41);
    EXPECT_EQ(shape.GetBox().bottom, 10);
    EXPECT_EQ(shape.GetStartPoint().x, 41);
    EXPECT_EQ(shape.GetStartPoint().y, -20);
    EXPECT_EQ(shape.GetEndPoint().x, 10);
    EXPECT_EQ(shape.GetEndPoint().y, 10);
}

TEST(CircleShapeTest, MovesTruncateTheOffsetAndDragsRoundFromTheSavedPlace) {
    C2DCircleShape shape = MakeShape(Kind::kArc);
    const ShapeGeometryRecord before = *shape.CopyGeometry();
    EXPECT_EQ(before.values, (std::array<int32_t, 8>{-100, -100, 100, 100, 0, -100, 100, 0}));

    // A move keeps only the whole part of each offset: 0.7 and -0.7 change nothing, while 2.9 and
    // -3.9 move by 2 and -3.
    shape.MoveBy(0.7f, -0.7f);
    EXPECT_EQ(shape.CopyGeometry()->values, before.values);
    shape.MoveBy(2.9f, -3.9f);
    EXPECT_EQ(shape.CopyGeometry()->values,
              (std::array<int32_t, 8>{-98, -103, 102, 97, 2, -103, 102, -3}));

    // SavePosition keeps the moved geometry. After restoring the original, a drag of (0, 0) leaves
    // it as it is. (0.6, -0.4) rounds to (1, 0) and applies to the saved geometry, so -98 + 1 =
    // -97 while -103 stays.
    shape.SavePosition();
    shape.RestoreGeometry(before);
    shape.MoveFromSavedPosition(0.0f, 0.0f);
    EXPECT_EQ(shape.CopyGeometry()->values, before.values);
    shape.MoveFromSavedPosition(0.6f, -0.4f);
    EXPECT_EQ(shape.CopyGeometry()->values,
              (std::array<int32_t, 8>{-97, -103, 103, 97, 3, -103, 103, -3}));

    // At the edge of the int range a move stops there.
    shape.SetArc({0.0, 0.0}, 0.0, {0.0, 0.0}, {0.0, 0.0});
    shape.SetBox({INT_MAX, INT_MIN, INT_MAX, INT_MIN});
    // Every coordinate stops at the int limit instead of wrapping, even the start, which goes from
    // 0 to INT_MAX.
    shape.MoveBy(1e10f, -1e10f);
    EXPECT_EQ(shape.GetBox().left, INT_MAX);
    EXPECT_EQ(shape.GetBox().top, INT_MIN);
    EXPECT_EQ(shape.GetStartPoint().x, INT_MAX);
}

TEST(CircleShapeTest, CloneCopiesTheShapeButNotItsPlaceInTheDesign) {
    C2DCircleShape shape = MakeShape(Kind::kChord, 2, 12.5);
    shape.SetColor(draw::Rgb(1, 2, 3));
    shape.SetPenStyle(2);
    shape.SetPenWidth(3);
    shape.SetLevelHeight(300.0);
    shape.SetJoinedEnds(C2DShape::kStartJoined);
    shape.SetSelected(1);
    shape.SetInShapeSet(1);
    shape.SavePosition();
    // The copy keeps kind, geometry, thickness, style, level height and joined ends, but selection
    // and shape-set membership come back as 0.
    const std::unique_ptr<CDesignObject> copy = shape.Clone();
    auto& circle = dynamic_cast<C2DCircleShape&>(*copy);
    EXPECT_EQ(circle.GetKind(), Kind::kChord);
    EXPECT_EQ(circle.CopyGeometry()->values, shape.CopyGeometry()->values);
    EXPECT_EQ(circle.GetThicknessMode(), 2);
    EXPECT_EQ(circle.GetThickness(), 12.5);
    EXPECT_EQ(circle.GetColor(), draw::Rgb(1, 2, 3));
    EXPECT_EQ(circle.GetPenStyle(), 2);
    EXPECT_EQ(circle.GetPenWidth(), 3);
    EXPECT_EQ(circle.GetLevelHeight(), 300.0);
    EXPECT_EQ(circle.GetJoinedEnds(), C2DShape::kStartJoined);
    EXPECT_EQ(circle.IsSelected(), 0);
    EXPECT_EQ(circle.IsInShapeSet(), 0);
    // The drag memory stays behind: dragging the copy starts from zero.
    circle.MoveFromSavedPosition(1.0f, 0.0f);
    EXPECT_EQ(circle.CopyGeometry()->values, (std::array<int32_t, 8>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST(CircleShapeTest, PointHitsFollowTheDrawnOutlines) {
    struct Case {
        const char* what;
        C2DCircleShape shape;
        POINT point;
        int hit;
    };
    C2DCircleShape ellipse;
    ellipse.SetKind(Kind::kCircle);
    ellipse.SetBox({-100, -50, 100, 50});
    C2DCircleShape ringedEllipse(ellipse);
    ringedEllipse.SetThicknessMode(2);
    ringedEllipse.SetThickness(10.0);
    C2DCircleShape flat;
    flat.SetKind(Kind::kCircle);
    flat.SetBox({0, 0, 0, 100});
    // Points are in drawing coordinates, tolerance 2. The radius-100 circle hits at (0, -101) but
    // not at (103, 0). A ring of 20 outward lies at 120, so (110, 0) falls between the outlines.
    // Centred mode draws 90 and 110, not the stored 100. The ellipse point (70, 36) gives 0.49 +
    // 0.5184, about 1. The arc is the quarter from (100, 0) to (0, -100). Its outer ring at 120
    // puts (85, -85), about 120.2 out, on it, and its caps span 100 to 120 along each end radius.
    const Case cases[] = {
        {"circle, on it", MakeShape(Kind::kCircle), {100, 0}, 1},
        {"circle, on it at the top", MakeShape(Kind::kCircle), {0, -101}, 1},
        {"circle, beyond the tolerance", MakeShape(Kind::kCircle), {103, 0}, 0},
        {"circle, its centre", MakeShape(Kind::kCircle), {0, 0}, 0},
        {"outer ring", MakeShape(Kind::kCircle, 2, 20.0), {120, 0}, 1},
        {"between the rings", MakeShape(Kind::kCircle, 2, 20.0), {110, 0}, 0},
        {"inner ring", MakeShape(Kind::kCircle, 1, 20.0), {0, 80}, 1},
        {"centred, inner outline", MakeShape(Kind::kCircle, 5, 20.0), {90, 0}, 1},
        {"centred, outer outline", MakeShape(Kind::kCircle, 5, 20.0), {-110, 0}, 1},
        {"centred, the stored circle is not drawn", MakeShape(Kind::kCircle, 5, 20.0), {100, 0}, 0},
        {"ellipse, top", ellipse, {0, 50}, 1},
        {"ellipse, side", ellipse, {100, 0}, 1},
        {"ellipse, between", ellipse, {70, 36}, 1},
        {"ellipse, inside", ellipse, {0, 0}, 0},
        {"ellipse, outer ring", ringedEllipse, {0, -60}, 1},
        {"ellipse, outer ring side", ringedEllipse, {110, 0}, 1},
        {"no width", flat, {0, 50}, 0},
        {"arc, on it", MakeShape(Kind::kArc), {71, -71}, 1},
        {"arc, its start", MakeShape(Kind::kArc), {0, -100}, 1},
        {"arc, circle outside its angles", MakeShape(Kind::kArc), {-71, 71}, 0},
        {"arc, circle past its start", MakeShape(Kind::kArc), {-71, -71}, 0},
        {"arc, outside its ring", MakeShape(Kind::kArc), {85, -85}, 0},
        {"arc, on its ring", MakeShape(Kind::kArc, 2, 20.0), {85, -85}, 1},
        {"arc, its end cap", MakeShape(Kind::kArc, 2, 20.0), {110, 0}, 1},
        {"arc, its start cap", MakeShape(Kind::kArc, 2, 20.0), {0, -108}, 1},
        {"arc, ring outside its angles", MakeShape(Kind::kArc, 2, 20.0), {-85, 85}, 0},
        {"pie, radius to the end", MakeShape(Kind::kPie), {50, 0}, 1},
        {"pie, radius to the start", MakeShape(Kind::kPie), {0, -50}, 1},
        {"pie, not its second ring", MakeShape(Kind::kPie, 2, 20.0), {85, -85}, 0},
        {"pie, elsewhere", MakeShape(Kind::kPie), {-50, 0}, 0},
        {"chord", MakeShape(Kind::kChord), {50, -50}, 1},
        {"chord, not a radius", MakeShape(Kind::kChord), {50, 0}, 0},
        {"chord, not its second ring", MakeShape(Kind::kChord, 2, 20.0), {85, -85}, 0},
    };
    // A pie adds radii to both ends, and a chord adds the line from (0, -100) to (100, 0) through
    // (50, -50). Neither counts a second ring, so (85, -85) misses both. The flat box of zero
    // width misses even on its own line.
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape.HitTestPoint(c.point, 2), c.hit) << c.what;
    }
}

TEST(CircleShapeTest, RectangleHitsSampleTheOutlineOnThePlan) {
    struct Case {
        const char* what;
        int32_t kind;
        CRect2D selection;  // plan coordinates
        int hit;
    };
    // Selections are in plan coordinates, so plan 60..80 by 60..80 covers the drawn quarter at
    // drawing y -80..-60. Corners given upside down still hit. A rectangle strictly inside the
    // circle misses, since only the outline counts. The pie's radius to (100, 0) crosses 40..60 by
    // -5..5, and the chord x + y = 100 passes (50, 50).
    const Case cases[] = {
        {"crossing the circle", Kind::kCircle, {90, -10, 110, 10}, 1},
        {"given upside down", Kind::kCircle, {110, 10, 90, -10}, 1},
        {"strictly inside the circle", Kind::kCircle, {-10, -10, 10, 10}, 0},
        {"beside the box", Kind::kCircle, {200, 200, 300, 300}, 0},
        {"on the arc", Kind::kArc, {60, 60, 80, 80}, 1},
        {"on the circle but off the arc", Kind::kArc, {-80, -80, -60, -60}, 0},
        {"across a radius of the pie", Kind::kPie, {40, -5, 60, 5}, 1},
        {"there, an arc has no radius", Kind::kArc, {40, -5, 60, 5}, 0},
        {"across the chord", Kind::kChord, {45, 45, 55, 55}, 1},
        {"there, an arc has no chord", Kind::kArc, {45, 45, 55, 55}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeShape(c.kind).HitTestRect(c.selection), c.hit) << c.what;
    }
}

TEST(CircleShapeTest, VertexHitsSnapToTheEndsOnTheCircleAndTheRing) {
    C2DCircleShape arc = MakeShape(Kind::kArc, 2, 20.0);
    // A stored start off its circle; the snap lands on the circle.
    arc.RestoreGeometry(ShapeGeometryRecord{{-100, -100, 100, 100, 0, -90, 100, 0}, std::nullopt});
    struct Case {
        POINT point;
        int hit;
        POINT snapped;
    };
    // With tolerance 3, clicks near the ends snap to (0, -100) and (100, 0) on the radius-100
    // circle, or to (0, -120) and (120, 0) on the outer ring. The stored start (0, -90) is 10 from
    // any of these; it misses and the point stays unchanged.
    const Case cases[] = {
        {{1, -98}, 1, {0, -100}}, {{98, 2}, 1, {100, 0}},  {{1, -119}, 1, {0, -120}},
        {{121, -1}, 1, {120, 0}}, {{0, -90}, 0, {0, -90}}, {{500, 0}, 0, {500, 0}},
    };
    for (const Case& c : cases) {
        POINT point = c.point;
        EXPECT_EQ(arc.HitVertex(point, 3), c.hit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(point.x, c.snapped.x);
        EXPECT_EQ(point.y, c.snapped.y);
    }
    POINT onCircle{100, 1};
    // A full circle has no ends to snap to.
    EXPECT_EQ(MakeShape(Kind::kCircle).HitVertex(onCircle, 3), 0);

    POINT nearCentre{1, 1};
    // A click within 3 of the centre snaps onto it.
    EXPECT_EQ(arc.HitMidPoint(nearCentre, 3), 1);
    EXPECT_EQ(nearCentre.x, 0);
    EXPECT_EQ(nearCentre.y, 0);
}

TEST(CircleShapeTest, OnlyAPlainArcOffersItsFreeEnds) {
    C2DCircleShape arc = MakeShape(Kind::kArc);
    POINT point{1, -99};
    // Only an unjoined end is offered. With the start joined, the start misses while the end still
    // snaps to (100, 0). With both joined nothing is offered, and an arc with thickness offers no
    // free end.
    EXPECT_EQ(arc.HitFreeEndPoint(point, 3), 1);
    EXPECT_EQ(point.y, -100);

    arc.SetJoinedEnds(C2DShape::kStartJoined);
    point = {1, -99};
    EXPECT_EQ(arc.HitFreeEndPoint(point, 3), 0);
    point = {99, 1};
    EXPECT_EQ(arc.HitFreeEndPoint(point, 3), 1);
    EXPECT_EQ(point.x, 100);

    arc.SetJoinedEnds(C2DShape::kStartJoined | C2DShape::kEndJoined);
    point = {99, 1};
    EXPECT_EQ(arc.HitFreeEndPoint(point, 3), 0);

    C2DCircleShape band = MakeShape(Kind::kArc, 2, 10.0);
    point = {1, -99};
    EXPECT_EQ(band.HitFreeEndPoint(point, 3), 0);
}

// Every kind in every thickness mode, drawn as the plan draws them.
TEST(CircleShapeTest, DrawCallsFollowKindAndThicknessMode) {
    PlanShapeTestDocument document;
    document.origin = {10, 20, 100};
    using draw::DrawOp;
    struct Figure {
        DrawOp op;
        std::vector<draw::Point> points;
    };
    struct Case {
        const char* what;
        int32_t kind;
        int32_t mode;
        std::vector<Figure> figures;
    };
    // The box minus the origin is (-110, -120)-(90, 80); the centre is at
    // (-10, -20), the start at (-10, -120) and the end at (90, -20).
    const Case cases[] = {
        {"circle", Kind::kCircle, 0, {{DrawOp::Ellipse, {{-110, -120}, {90, 80}}}}},
        {"circle inward",
         Kind::kCircle,
         1,
         {{DrawOp::Ellipse, {{-110, -120}, {90, 80}}}, {DrawOp::Ellipse, {{-90, -100}, {70, 60}}}}},
        {"circle outward",
         Kind::kCircle,
         2,
         {{DrawOp::Ellipse, {{-110, -120}, {90, 80}}},
          {DrawOp::Ellipse, {{-130, -140}, {110, 100}}}}},
        {"circle centred",
         Kind::kCircle,
         5,
         {{DrawOp::Ellipse, {{-100, -110}, {80, 70}}},
          {DrawOp::Ellipse, {{-120, -130}, {100, 90}}}}},
        {"arc", Kind::kArc, 0, {{DrawOp::Arc, {{-110, -120}, {90, 80}, {90, -20}, {-10, -120}}}}},
        {"arc inward",
         Kind::kArc,
         1,
         {{DrawOp::Arc, {{-110, -120}, {90, 80}, {90, -20}, {-10, -120}}},
          {DrawOp::Arc, {{-90, -100}, {70, 60}, {70, -20}, {-10, -100}}},
          {DrawOp::Line, {{-10, -120}, {-10, -100}}},
          {DrawOp::Line, {{90, -20}, {70, -20}}}}},
        {"arc outward",
         Kind::kArc,
         2,
         {{DrawOp::Arc, {{-110, -120}, {90, 80}, {90, -20}, {-10, -120}}},
          {DrawOp::Arc, {{-130, -140}, {110, 100}, {110, -20}, {-10, -140}}},
          {DrawOp::Line, {{-10, -120}, {-10, -140}}},
          {DrawOp::Line, {{90, -20}, {110, -20}}}}},
        {"arc centred",
         Kind::kArc,
         5,
         {{DrawOp::Arc, {{-100, -110}, {80, 70}, {80, -20}, {-10, -110}}},
          {DrawOp::Arc, {{-120, -130}, {100, 90}, {100, -20}, {-10, -130}}},
          {DrawOp::Line, {{-10, -110}, {-10, -130}}},
          {DrawOp::Line, {{80, -20}, {100, -20}}}}},
        {"pie, second ring ignored",
         Kind::kPie,
         2,
         {{DrawOp::Arc, {{-110, -120}, {90, 80}, {90, -20}, {-10, -120}}},
          {DrawOp::Line, {{-10, -20}, {90, -20}}},
          {DrawOp::Line, {{-10, -20}, {-10, -120}}}}},
        {"chord, second ring ignored",
         Kind::kChord,
         5,
         {{DrawOp::Arc, {{-110, -120}, {90, 80}, {90, -20}, {-10, -120}}},
          {DrawOp::Line, {{-10, -120}, {90, -20}}}}},
    };
    // Thickness 20 moves each second outline 20 from the box. Inward gives (-90, -100)-(70, 60)
    // with ends (70, -20) and (-10, -100), outward gives (-130, -140)-(110, 100), and centred puts
    // both rings 10 away. Two cap lines join the rings at the ends. Pie and chord ignore the ring.
    for (const Case& c : cases) {
        const C2DCircleShape shape = MakeShape(c.kind, c.mode, 20.0);
        draw::RecordingDrawContext dc;
        // Starting clockwise shows that Draw switches each figure to counter-clockwise, then
        // restores clockwise and R2_COPYPEN afterwards.
        dc.SetArcDirection(draw::AD_CLOCKWISE);
        shape.Draw(dc, draw::R2_XORPEN);
        ASSERT_EQ(dc.Records().size(), c.figures.size()) << c.what;
        for (std::size_t i = 0; i < c.figures.size(); ++i) {
            const draw::DrawRecord& record = dc.Records()[i];
            EXPECT_EQ(record.op, c.figures[i].op) << c.what << " " << i;
            EXPECT_EQ(record.points, c.figures[i].points) << c.what << " " << i;
            EXPECT_EQ(record.state.rop2, draw::R2_XORPEN);
            EXPECT_EQ(record.state.arcDirection, draw::AD_COUNTERCLOCKWISE);
        }
        EXPECT_EQ(dc.GetArcDirection(), draw::AD_CLOCKWISE) << c.what;
        EXPECT_EQ(dc.GetROP2(), draw::R2_COPYPEN);
    }
}

TEST(CircleShapeTest, SelectedShapeIsRedOnScreenOnly) {
    PlanShapeTestDocument document;
    C2DCircleShape shape = MakeShape(Kind::kCircle);
    shape.SetColor(draw::Rgb(0, 128, 0));
    shape.SetSelected(1);
    // The same selected shape is red on screen but keeps its own green when printing.
    for (const bool printing : {false, true}) {
        draw::RecordingDrawContext dc({400, 400}, 96, printing);
        shape.Draw(dc, draw::R2_COPYPEN);
        ASSERT_EQ(dc.Records().size(), 1u);
        EXPECT_EQ(dc.Records()[0].state.pen.color,
                  printing ? draw::Rgb(0, 128, 0) : draw::Rgb(255, 0, 0));
    }
}

TEST(CircleShapeTest, EveryKindAndThicknessModeMatchesTheGoldenImage) {
    PlanShapeTestDocument document;
    document.origin = {-60, -60, 100};
    draw::ImageDrawContext image(480, 480);
    image.FillRect({0, 0, 480, 480}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    // Rows by kind, columns by thickness mode 0, 1, 2 and 5; the arcs run
    // from the right up over the top to the lower left.
    const int32_t modes[] = {0, 1, 2, 5};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            const CVector2D centre(column * 120.0, row * 120.0);
            C2DCircleShape shape;
            shape.SetKind(row + 1);
            // Radius 40 around each cell centre; the start, (-28, 28) away, lies about 39.6 from
            // the centre, slightly inside. Kinds 1 to 4 go down the rows.
            shape.SetArc(centre, 40.0, centre + CVector2D(-28.0, 28.0),
                         centre + CVector2D(40.0, 0.0));
            shape.SetThicknessMode(modes[column]);
            shape.SetThickness(12.0);
            shape.SetPenWidth(2);
            shape.SetColor(draw::Rgb(20, 40, 160));
            shape.Draw(image, draw::R2_COPYPEN);
        }
    }
    // The last argument is 480 × 480 / 200 = 1152, one two-hundredth of the pixel count.
    ExpectMatchesPlanGolden(image, "circle-shapes", 480 * 480 / 200);
}

// Record bytes of a shape that has every field set.
class CircleRecordTest : public ::testing::Test {
protected:
    // Gives each field a distinct value, so each shows at its own place in the record bytes.
    CircleRecordTest() {
        m_shape.SetColor(0x00112233);
        m_shape.SetJoinedEnds(3);
        m_shape.SetPenStyle(4);
        m_shape.SetPenWidth(6);
        m_shape.SetOnAllFloors(1);
        m_shape.SetLevelHeight(-250.5);
        m_shape.SetInShapeSet(1);
    }

    // The fields up to the shape-set flag, which only files of 6.03 and
    // later have.
    static ByteSink Fields(double thickness = 7.25) {
        // Adds up to 88 bytes: three ints, two int pairs, 8 zero bytes, four ints, two doubles,
        // two int pairs and the kind. The parameter lets a test put a bad thickness in its slot.
        ByteSink bytes;
        bytes.Int(0).Int(0x00112233).Int(3);
        bytes.Ints({100, 0}).Ints({100, 100}).Zeros(8);
        bytes.Ints({4, 6, 1, 5}).Double(thickness).Double(-250.5);
        bytes.Ints({0, -100}).Ints({-100, -100}).Int(Kind::kPie);
        return bytes;
    }

    // A pie with thickness mode 5 and thickness 7.25, matching the 5 and 7.25 that Fields writes.
    C2DCircleShape m_shape = MakeShape(Kind::kPie, 5, 7.25);
    // Its version decides whether the shape-set flag is read; at its default the record carries
    // the flag.
    VersionedScene m_scene;
};

TEST_F(CircleRecordTest, WritesNinetyTwoBytesEndPointFirst) {
    // Appending the flag 1 gives the 92-byte record; reading it back and writing again must give
    // the same bytes.
    const std::string expected = Fields().Int(1).Bytes();
    ASSERT_EQ(expected.size(), 92u);
    EXPECT_EQ(WriteRecordBytes(m_shape), expected);

    C2DCircleShape read;
    const ReadOutcome outcome = ReadRecordBytes(read, expected);
    EXPECT_EQ(outcome.result, S_OK);
    // next equal to kSentinel shows the read stopped exactly at the record's end.
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(read.GetKind(), Kind::kPie);
    EXPECT_EQ(read.CopyGeometry()->values, m_shape.CopyGeometry()->values);
    EXPECT_EQ(read.GetThickness(), 7.25);
    EXPECT_EQ(read.IsInShapeSet(), 1);
    EXPECT_EQ(WriteRecordBytes(read), expected);
}

TEST_F(CircleRecordTest, OlderFilesHaveNoShapeSetFlag) {
    // At this version the reader takes 88 bytes and leaves the shape-set flag at 0.
    m_scene.version = 6.02f;
    const std::string record = Fields().Bytes();
    ASSERT_EQ(record.size(), 88u);
    C2DCircleShape read;
    const ReadOutcome outcome = ReadRecordBytes(read, record);
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);  // the next record stays aligned
    EXPECT_EQ(read.GetInShapeSet(), 0);
    EXPECT_EQ(read.GetColor(), 0x00112233u);
    EXPECT_EQ(read.GetJoinedEnds(), 3);
    EXPECT_EQ(read.IsOnAllFloors(), 1);
    EXPECT_EQ(read.GetLevelHeight(), -250.5);
    EXPECT_EQ(read.GetPenStyle(), 4);
    EXPECT_EQ(read.GetPenWidth(), 6);
}

TEST_F(CircleRecordTest, DamagedRecordsFail) {
    // Cut short: refused, and the reader tells the design reader so.
    const std::string whole = Fields().Int(1).Bytes();
    // Copies cut to 0, 50 and 91 bytes each fail, put the reader in error and leave the kind at 0.
    for (const std::size_t size : {std::size_t{0}, std::size_t{50}, std::size_t{91}}) {
        FILE* file = std::tmpfile();
        std::fwrite(whole.data(), 1, size, file);
        std::rewind(file);
        CBinaryReader reader(file);
        C2DCircleShape read;
        EXPECT_EQ(read.Read(reader), E_FAIL) << size;
        EXPECT_TRUE(reader.HasError());
        EXPECT_EQ(read.GetKind(), 0);
        std::fclose(file);
    }
    // A thickness that is no number: the shape is dropped, the file read on.
    for (const double thickness :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        C2DCircleShape read;
        // Int(0) fills the flag slot to keep all 92 bytes, so the failure comes from the thickness
        // value alone.
        const ReadOutcome outcome = ReadRecordBytes(read, Fields(thickness).Int(0).Bytes());
        EXPECT_EQ(outcome.result, E_FAIL);
        EXPECT_FALSE(outcome.readerError);
        EXPECT_EQ(outcome.next, kSentinel);
    }
}

}  // namespace
