/*
 * Tests the geometry and drawing of C2DCurveShape. Control points are stored in plan coordinates
 * (y up) as anchor and handle pairs. A segment runs from an anchor through its handle and the
 * mirror of the next anchor's handle to that anchor, and the close mode picks the segment back to
 * the start. DrawnBeziers records Draw's PolyBezier calls as device points, placed through the
 * document's origin. The tests cover creation from the document style, click lists, snaps,
 * rectangle and point hits, outlines, boxes, moves, snapshots, clones and a golden image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "TestCurves.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/GoldenImage.h"
#include "support/ResourceUse.h"

namespace {

using Bezier = std::vector<draw::Point>;

// The PolyBezier calls of a drawing, as device points.
std::vector<Bezier> DrawnBeziers(const C2DCurveShape& curve) {
    // Draws with copy mode into a recorder and expects every call to be a PolyBezier; each record
    // becomes one Bezier of device points.
    draw::RecordingDrawContext dc;
    curve.Draw(dc, draw::R2_COPYPEN);
    std::vector<Bezier> beziers;
    for (const draw::DrawRecord& record : dc.Records()) {
        EXPECT_EQ(record.op, draw::DrawOp::PolyBezier);
        beziers.push_back(record.points);
    }
    return beziers;
}

// Plan rectangles are y up, so the top edge is y + halfSide and the bottom is y − halfSide.
CRect2D PlanSquare(double x, double y, double halfSide) {
    return {x - halfSide, y + halfSide, x + halfSide, y - halfSide};
}

// One curved segment from (0, 0) to (100, 0) bulging to y = 30 in the
// middle (plan coordinates), with handles that give each close mode a
// closing segment of its own.
C2DCurveShape MakeArch(int closeMode = C2DCurveShape::kOpen) {
    // The third drawn control, (90, 40), is the mirror of (110, -40) about the end anchor (100,
    // 0).
    return MakeCurve({{0, 0}, {10, 40}, {100, 0}, {110, -40}}, closeMode);
}

TEST(CurveShapeTest, NewCurveTakesTheDrawingStyleAndKind) {
    PlanShapeTestDocument document;
    document.style.penStyle = 3;
    document.style.penWidth = 4;
    document.style.color = draw::Rgb(1, 2, 3);
    document.style.floorHeight = 280.0;
    // The new curve takes pen, colour and level from the document style and starts open with no
    // points.
    const std::unique_ptr<C2DCurveShape> curve = C2DCurveShape::CreateNew();
    EXPECT_EQ(curve->GetType(), kCurveShapeType);
    EXPECT_EQ(curve->GetPenStyle(), 3);
    EXPECT_EQ(curve->GetPenWidth(), 4);
    EXPECT_EQ(curve->GetColor(), draw::Rgb(1, 2, 3));
    EXPECT_EQ(curve->GetLevelHeight(), 280.0);
    EXPECT_EQ(curve->GetCloseMode(), C2DCurveShape::kOpen);
    EXPECT_TRUE(curve->GetControlPoints().empty());
}

TEST(CurveShapeTest, CloseModeDecidesTheClosingSegment) {
    PlanShapeTestDocument document;
    // This origin maps a plan point (x, y) to device (x − 5, 7 − y): the start (0, 0) becomes (-5,
    // 7) and the handle (10, 40) becomes (5, -33).
    document.origin = {5, -7, 100};
    const Bezier arch{{-5, 7}, {5, -33}, {85, -33}, {95, 7}};
    struct Case {
        int closeMode;
        std::vector<Bezier> expected;
    };
    // The full curve's third control, (-15, 47), is plan (-10, -40): the first handle (10, 40)
    // mirrored about (0, 0).
    const Case cases[] = {
        {C2DCurveShape::kOpen, {arch}},
        {C2DCurveShape::kClosedStraight, {arch, {{95, 7}, {95, 7}, {-5, 7}, {-5, 7}}}},
        // Only the last anchor's handle bends the half curve.
        {C2DCurveShape::kClosedHalfCurve, {arch, {{95, 7}, {105, 47}, {-5, 7}, {-5, 7}}}},
        // The full curve arrives along the first handle mirrored.
        {C2DCurveShape::kClosedFullCurve, {arch, {{95, 7}, {105, 47}, {-15, 47}, {-5, 7}}}},
    };
    for (const Case& c : cases) {
        const C2DCurveShape curve = MakeArch(c.closeMode);
        EXPECT_EQ(DrawnBeziers(curve), c.expected) << "close mode " << c.closeMode;
        EXPECT_EQ(curve.IsClosed(), c.closeMode != C2DCurveShape::kOpen ? 1 : 0);
    }
}

TEST(CurveShapeTest, DrawsInItsPenAndRedWhileSelectedOnScreenOnly) {
    PlanShapeTestDocument document;
    C2DCurveShape curve = MakeArch();
    curve.SetColor(draw::Rgb(0, 90, 0));
    curve.SetPenStyle(1);
    curve.SetPenWidth(3);
    curve.SetSelected(1);
    struct Case {
        bool printing;
        draw::COLORREF expected;
    };
    // On screen a selected curve is drawn in red; when printing it keeps its own colour.
    for (const Case& c : {Case{false, draw::Rgb(255, 0, 0)}, Case{true, draw::Rgb(0, 90, 0)}}) {
        draw::RecordingDrawContext dc({200, 200}, 96, c.printing);
        const draw::DrawState before = dc.GetState();
        curve.Draw(dc, draw::R2_XORPEN);
        ASSERT_EQ(dc.Records().size(), 1u);
        const draw::DrawState& state = dc.Records()[0].state;
        EXPECT_EQ(state.pen.color, c.expected);
        EXPECT_TRUE(state.pen.geometric);
        EXPECT_EQ(state.rop2, draw::R2_XORPEN);
        // Draw must put back the pen and raster op it changed, so later drawing on the same
        // context is not affected.
        EXPECT_EQ(dc.GetState(), before) << "the DC is left as it was";
    }
}

// The last anchor lands on the first, so the curve counts as closed in every mode, draws no extra
// segment, and its outline does not repeat (0, 0).
TEST(CurveShapeTest, CurveEndingOnItsStartIsClosedWithoutClosingSegment) {
    PlanShapeTestDocument document;
    for (int mode = C2DCurveShape::kOpen; mode <= C2DCurveShape::kClosedFullCurve; ++mode) {
        const C2DCurveShape loop =
            MakeCurve({{0, 0}, {0, 50}, {100, 0}, {100, 50}, {0, 0}, {-20, 0}}, mode);
        EXPECT_EQ(loop.IsClosed(), 1);
        EXPECT_EQ(DrawnBeziers(loop).size(), 2u) << "close mode " << mode;
        std::vector<CVector2D> outline;
        loop.AppendOutlinePoints(outline, 0);
        ASSERT_FALSE(outline.empty());
        EXPECT_EQ(outline.front(), CVector2D(0, 0));
        EXPECT_NE(outline.back(), CVector2D(0, 0)) << "the first point is not repeated";
    }
}

// Clicks are start, end, start pull and end pull. The end handle is stored as the end pull
// mirrored about the end: (200 − 80, 0 − 60) = (120, -60). Drawing mirrors it back to (80, 60),
// which becomes device (80, -60).
TEST(CurveShapeTest, FourClicksMakeOneSegmentPulledByTheLastTwo) {
    PlanShapeTestDocument document;
    const std::vector<CVector2D> clicks{{0, 0}, {100, 0}, {20, 50}, {80, 60}};
    C2DCurveShape curve;
    curve.SetPointsFromList(clicks, 0);
    const std::vector<CVector2D> expected{{0, 0}, {20, 50}, {100, 0}, {120, -60}};
    EXPECT_EQ(curve.GetControlPoints(), expected);
    EXPECT_EQ(DrawnBeziers(curve), (std::vector<Bezier>{{{0, 0}, {20, -50}, {80, -60}, {100, 0}}}));

    // Two clicks cannot make a segment, and the earlier points are cleared rather than kept.
    curve.SetPointsFromList(std::vector<CVector2D>{{0, 0}, {1, 1}}, 0);
    EXPECT_TRUE(curve.GetControlPoints().empty()) << "too few clicks for a segment";
}

TEST(CurveShapeTest, VertexSnapsOfferEndsAndCornersOnly) {
    // A0 and A3 are the ends, both with handles of their own; A1 is a
    // corner (its handle on it); A2 is a smooth inner anchor.
    const C2DCurveShape curve =
        MakeCurve({{0, 0}, {10, 10}, {100, 0}, {100, 0}, {200, 0}, {210, 30}, {300, 0}, {310, 10}});
    struct Case {
        POINT click;
        int expected;
        POINT snapped;
    };
    const Case cases[] = {
        {{2, 1}, 1, {0, 0}},       // first anchor, though it has a handle
        {{101, -2}, 1, {100, 0}},  // corner
        {{201, 1}, 0, {201, 1}},   // smooth inner anchor
        {{298, 2}, 1, {300, 0}},   // last anchor
        {{150, 0}, 0, {150, 0}},
    };
    // HitVertex uses tolerance 3; on a hit it moves the point onto the anchor, and on a miss it
    // leaves the point as given.
    for (const Case& c : cases) {
        POINT p = c.click;
        EXPECT_EQ(curve.HitVertex(p, 3), c.expected) << c.click.x;
        EXPECT_EQ(p.x, c.snapped.x);
        EXPECT_EQ(p.y, c.snapped.y);
    }
}

// The joined bits rule out the start, the end, or both as free-end snaps.
TEST(CurveShapeTest, FreeEndsFollowTheJoinedBits) {
    C2DCurveShape curve = MakeArch();
    struct Case {
        int32_t joined;
        POINT click;
        int expected;
    };
    const Case cases[] = {
        {0, {1, 1}, 1},
        {0, {99, 0}, 1},
        {C2DShape::kStartJoined, {1, 1}, 0},
        {C2DShape::kStartJoined, {99, 0}, 1},
        {C2DShape::kEndJoined, {99, 0}, 0},
        {C2DShape::kEndJoined, {1, 1}, 1},
        {C2DShape::kStartJoined | C2DShape::kEndJoined, {1, 1}, 0},
        {C2DShape::kStartJoined | C2DShape::kEndJoined, {99, 0}, 0},
    };
    for (const Case& c : cases) {
        curve.SetJoinedEnds(c.joined);
        POINT p = c.click;
        EXPECT_EQ(curve.HitFreeEndPoint(p, 3), c.expected) << c.joined << " " << c.click.x;
    }
    curve.SetJoinedEnds(0);
    curve.SetCloseMode(C2DCurveShape::kClosedStraight);
    POINT p{1, 1};
    // Once closed, even an unjoined start is not a free end.
    EXPECT_EQ(curve.HitFreeEndPoint(p, 3), 0) << "a closed curve has no free end";
}

TEST(CurveShapeTest, MidPointsOfStraightPiecesOnly) {
    // A straight piece (0,0)-(100,0), then a curved one to (200,0).
    const C2DCurveShape curve =
        MakeCurve({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {200, 0}, {150, 80}});
    // The straight piece's handles sit on its anchors, so its midpoint (50, 0) is offered; the
    // curved piece's is not.
    POINT p{49, 2};
    EXPECT_EQ(curve.HitMidPoint(p, 3), 1);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 0);
    p = {150, 0};
    EXPECT_EQ(curve.HitMidPoint(p, 3), 0);

    // The closing segment from (200, 0) back to (0, 0): its midpoint is
    // offered when the close mode makes it straight.
    struct Case {
        int closeMode;
        int expected;
    };
    // Only the straight closing segment offers its midpoint, here (100, 0) on the way from (200,
    // 0) back to (0, 0).
    for (const Case& c :
         {Case{C2DCurveShape::kOpen, 0}, Case{C2DCurveShape::kClosedStraight, 1},
          Case{C2DCurveShape::kClosedHalfCurve, 0}, Case{C2DCurveShape::kClosedFullCurve, 0}}) {
        C2DCurveShape closed(curve);
        closed.SetCloseMode(c.closeMode);
        // The closing midpoint (100, 0); the straight piece's is (50, 0).
        POINT q{101, -1};
        EXPECT_EQ(closed.HitMidPoint(q, 2), c.expected) << c.closeMode;
    }
}

TEST(CurveShapeTest, StartAndEndAreTheOuterAnchors) {
    // The ends are rounded and y is flipped: (1.4, 2.6) gives (1, -3), and (10.5, -3.5) gives (11,
    // 4).
    const C2DCurveShape curve = MakeCurve({{1.4, 2.6}, {5, 5}, {10.5, -3.5}, {12, 0}});
    EXPECT_EQ(curve.GetStartPoint().x, 1);
    EXPECT_EQ(curve.GetStartPoint().y, -3);
    EXPECT_EQ(curve.GetEndPoint().x, 11);
    EXPECT_EQ(curve.GetEndPoint().y, 4);
    // With no points, both ends report kNoPoint.
    const C2DCurveShape empty;
    EXPECT_EQ(empty.GetStartPoint().x, kNoPoint.x);
    EXPECT_EQ(empty.GetEndPoint().y, kNoPoint.y);
}

TEST(CurveShapeTest, OutlineGivesStraightPiecesByTheirStartOnly) {
    // Curved (0,0)-(100,0), straight (100,0)-(100,100).
    const C2DCurveShape curve =
        MakeCurve({{0, 0}, {10, 40}, {100, 0}, {100, 0}, {100, 100}, {100, 100}});
    std::vector<CVector2D> outline;
    // Precision 0 gives six chords for the curved piece: its start plus five inner points at
    // indices 0 to 5. The straight piece adds only its ends, (100, 0) and (100, 100).
    curve.AppendOutlinePoints(outline, 0);
    // Six chords for precision 0: five inner points, then both corners.
    ASSERT_EQ(outline.size(), 8u);
    EXPECT_EQ(outline[0], CVector2D(0, 0));
    EXPECT_GT(outline[3].y, 10.0) << "inner points follow the bulge";
    EXPECT_EQ(outline[6], CVector2D(100, 0));
    EXPECT_EQ(outline[7], CVector2D(100, 100));

    std::vector<CVector2D> finer;
    curve.AppendOutlinePoints(finer, 4);
    // Precision 4 gives four more points than precision 0 on the curved piece.
    EXPECT_EQ(finer.size(), 12u);

    // A curved closing segment adds its inner points after the last anchor;
    // the way back to the first is the caller's closing segment.
    C2DCurveShape closed(curve);
    closed.SetCloseMode(C2DCurveShape::kClosedFullCurve);
    std::vector<CVector2D> closedOutline;
    // The full closing curve adds five inner points after (100, 100): 8 + 5 = 13. The segment list
    // adds the closing chord back to (0, 0), giving 13 segments from 13 points.
    closed.AppendOutlinePoints(closedOutline, 0);
    EXPECT_EQ(closedOutline.size(), 13u);
    std::vector<CSegment2F> segments;
    closed.GetOutlineSegments(segments, 0);
    ASSERT_EQ(segments.size(), 13u);
    EXPECT_EQ(segments.back().end, CVector2F(0, 0));

    // A negative precision appends nothing and leaves the point already in the vector alone.
    std::vector<CVector2D> untouched{{7, 7}};
    curve.AppendOutlinePoints(untouched, -6);
    EXPECT_EQ(untouched.size(), 1u) << "no table for a count below 1";
}

TEST(CurveShapeTest, RectangleHitsFollowTheCurveNotItsChordOrHull) {
    struct Case {
        const char* what;
        CRect2D planRect;
        int closeMode;
        int expected;
    };
    const Case cases[] = {
        {"top of the bulge", PlanSquare(50, 30, 2), C2DCurveShape::kOpen, 1},
        {"on the chord under the bulge", PlanSquare(50, 0, 2), C2DCurveShape::kOpen, 0},
        {"inside the control hull, off the curve", PlanSquare(50, 15, 2), C2DCurveShape::kOpen, 0},
        {"beside the box", PlanSquare(300, 0, 5), C2DCurveShape::kOpen, 0},
        {"whole curve inside", CRect2D(-50, 100, 200, -100), C2DCurveShape::kOpen, 1},
        // Under the chord the closing segments run.
        {"straight closing", PlanSquare(50, 0, 2), C2DCurveShape::kClosedStraight, 1},
        {"half curve closing", PlanSquare(50, -14, 3), C2DCurveShape::kClosedHalfCurve, 1},
        {"half curve misses the chord", PlanSquare(50, 0, 2), C2DCurveShape::kClosedHalfCurve, 0},
        {"full curve closing", PlanSquare(50, -30, 2), C2DCurveShape::kClosedFullCurve, 1},
    };
    // Each case builds a fresh arch with the given close mode, so no close mode carries over
    // between cases.
    for (const Case& c : cases) {
        EXPECT_EQ(MakeArch(c.closeMode).HitTestRect(c.planRect), c.expected) << c.what;
    }
}

TEST(CurveShapeTest, PointHitsUseTheSquareAroundTheDrawingPoint) {
    const C2DCurveShape curve = MakeArch();
    // Points here are drawing coordinates (y down), so (50, -30) is the top of the bulge at plan
    // (50, 30). (50, -35) is 5 away, so it misses with tolerance 2 and hits with tolerance 6.
    EXPECT_EQ(curve.HitTestPoint({50, -30}, 2), 1);
    EXPECT_EQ(curve.HitTestPoint({50, -35}, 2), 0);
    EXPECT_EQ(curve.HitTestPoint({50, -35}, 6), 1);
    EXPECT_EQ(curve.HitTestPoint({50, 30}, 2), 0) << "plan y is up";
}

TEST(CurveShapeTest, HugeCurveIsHitWithoutOverflowOrEndlessFlattening) {
    // The box spans the whole int range: its size in int overflows, and one
    // chord per 10 units would ask for hundreds of millions.
    const C2DCurveShape curve =
        MakeCurve({{-3e9, 0}, {-3e9, 1e9}, {3e9, 0}, {3e9, -1e9}, {1e300, 1e300}, {0, 0}});
    // Measures how much memory the two hit tests take at their peak.
    const ResourceUse use = MeasureResourceUse([&] {
        EXPECT_EQ(curve.HitTestRect(PlanSquare(0, 7.5e8, 5e7)), 1);
        EXPECT_EQ(curve.HitTestRect(PlanSquare(0, -7.5e8, 5e6)), 0);
    });
    // The chords' table stays a few thousand entries long.
    EXPECT_LT(use.peakGrowthBytes, std::int64_t{16} << 20);
    PlanShapeTestDocument document;
    // Drawing the same huge curve must still give its two segments.
    document.origin = {-1000, 1000, 100};
    EXPECT_EQ(DrawnBeziers(curve).size(), 2u);
}

TEST(CurveShapeTest, BoxHoldsEveryControlPointOfTheDrawnSegments) {
    const CIntBoundingBox2D open = MakeArch().GetBoundingBox();
    // The box is in drawing coordinates over the drawn controls (0, 0), (10, 40), (90, 40) and
    // (100, 0): x from 0 to 100, y from -40 to 0. The first field is 0.
    EXPECT_EQ(open, (CIntBoundingBox2D{0, 0, -40, 100, 0}));
    // The full curve's closing segment pulls along (110, -40) and (-10, -40).
    const CIntBoundingBox2D full = MakeArch(C2DCurveShape::kClosedFullCurve).GetBoundingBox();
    EXPECT_EQ(full, (CIntBoundingBox2D{0, -10, -40, 110, 40}));
    // A curve with no points gives a default box.
    EXPECT_EQ(C2DCurveShape().GetBoundingBox(), CIntBoundingBox2D{});
}

TEST(CurveShapeTest, PolylineClicksStoredTwiceDrawAndHitAsStraightSegments) {
    PlanShapeTestDocument document;
    // Three clicks: two straight segments meeting at a right angle.
    const C2DCurveShape polyline = MakePolyline({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(DrawnBeziers(polyline),
              (std::vector<Bezier>{{{0, 0}, {0, 0}, {100, 0}, {100, 0}},
                                   {{100, 0}, {100, 0}, {100, -100}, {100, -100}}}));
    EXPECT_EQ(polyline.HitTestPoint({50, 0}, 1), 1);
    EXPECT_EQ(polyline.HitTestPoint({100, -50}, 1), 1);
    EXPECT_EQ(polyline.HitTestPoint({60, -30}, 5), 0) << "no curve cuts the corner";
    EXPECT_EQ(polyline.IsClosed(), 0);

    std::vector<CVector2D> outline;
    // Straight pieces add only their starts, plus the last anchor, even at precision 16.
    polyline.AppendOutlinePoints(outline, 16);
    EXPECT_EQ(outline, (std::vector<CVector2D>{{0, 0}, {100, 0}, {100, 100}}));

    POINT p{51, 2};
    EXPECT_EQ(polyline.HitMidPoint(p, 3), 1);
    EXPECT_EQ(p.x, 50);
    POINT corner{99, 1};
    EXPECT_EQ(polyline.HitVertex(corner, 3), 1);
    EXPECT_EQ(corner.x, 100);

    // The closing copy of the first click closes it: three segments round.
    const C2DCurveShape triangle = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
    EXPECT_EQ(triangle.IsClosed(), 1);
    std::vector<CSegment2F> segments;
    triangle.GetOutlineSegments(segments, 16);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[2].start, CVector2F(100, -100));
    EXPECT_EQ(segments[2].end, CVector2F(0, 0));
    EXPECT_EQ(triangle.HitTestPoint({50, -50}, 1), 1) << "the diagonal back to the start";
}

// Lists the tools never make: every operation stays inside the list. A
// missing last handle is its anchor.
TEST(CurveShapeTest, ShortAndOddPointListsStayInsideTheList) {
    PlanShapeTestDocument document;
    struct Case {
        std::vector<CVector2D> points;
        std::size_t beziers;
        POINT end;
    };
    const Case cases[] = {
        {{}, 0, kNoPoint},
        {{{10, 10}}, 0, {10, -10}},
        {{{10, 10}, {20, 20}}, 0, {10, -10}},
        {{{10, 10}, {20, 20}, {50, 10}}, 1, {50, -10}},
        {{{10, 10}, {20, 20}, {50, 10}, {60, 0}, {90, 10}}, 2, {90, -10}},
    };
    // Runs every query on each short list in every close mode. A closing segment is drawn only
    // when at least one segment exists, and the outline is empty exactly when no segment is drawn.
    for (const Case& c : cases) {
        for (int mode = C2DCurveShape::kOpen; mode <= C2DCurveShape::kClosedFullCurve; ++mode) {
            C2DCurveShape curve;
            curve.SetControlPoints(c.points);
            curve.SetCloseMode(mode);
            const std::string what =
                std::to_string(c.points.size()) + " points, close mode " + std::to_string(mode);
            // The closing segment is counted only when the mode is closed and at least one segment
            // is drawn.
            const std::size_t closing = mode != C2DCurveShape::kOpen && c.beziers > 0 ? 1 : 0;
            EXPECT_EQ(DrawnBeziers(curve).size(), c.beziers + closing) << what;
            EXPECT_EQ(curve.GetEndPoint().x, c.end.x) << what;
            EXPECT_EQ(curve.GetEndPoint().y, c.end.y) << what;
            POINT p{10, -10};
            // These calls only have to stay within the list; their results are not checked.
            curve.HitFreeEndPoint(p, 5);
            curve.HitVertex(p, 5);
            curve.HitMidPoint(p, 5);
            curve.HitTestPoint({10, -10}, 5);
            curve.GetBoundingBox();
            curve.IsClosed();
            std::vector<CVector2D> outline;
            curve.AppendOutlinePoints(outline, 4);
            EXPECT_EQ(outline.empty(), c.beziers == 0) << what;
        }
    }
    // The odd list's last anchor has no handle: a corner, drawn straight in.
    C2DCurveShape odd;
    // The missing last handle counts as its anchor, so the segment ends straight at (100, 0).
    odd.SetControlPoints(std::vector<CVector2D>{{0, 0}, {0, 0}, {100, 0}});
    EXPECT_EQ(DrawnBeziers(odd), (std::vector<Bezier>{{{0, 0}, {0, 0}, {100, 0}, {100, 0}}}));
    EXPECT_EQ(odd.HitTestPoint({50, 0}, 1), 1);
}

TEST(CurveShapeTest, MovesAreInDrawingCoordinates) {
    C2DCurveShape curve = MakeArch();
    // Moves are in drawing coordinates, so a drawing y of +4 lowers plan y: (0, 0) becomes (3, -4)
    // and (110, -40) becomes (113, -44).
    curve.MoveBy(3.0f, 4.0f);
    EXPECT_EQ(curve.GetControlPoints()[0], CVector2D(3, -4));
    EXPECT_EQ(curve.GetControlPoints()[3], CVector2D(113, -44));

    curve.SavePosition();
    curve.MoveFromSavedPosition(0.5f, 0.25f);
    // Measured from the saved (3, -4): (3 + 1.5, -4 + 2) = (4.5, -2). The earlier call's offset is
    // not added.
    curve.MoveFromSavedPosition(1.5f, -2.0f);
    EXPECT_EQ(curve.GetControlPoints()[0], CVector2D(4.5, -2)) << "measured from the saved points";
    // A zero offset leaves the curve where the last move put it rather than returning it to the
    // saved points.
    curve.MoveFromSavedPosition(0.0f, 0.0f);
    EXPECT_EQ(curve.GetControlPoints()[0], CVector2D(4.5, -2));

    C2DCurveShape unsaved = MakeArch();
    // Without SavePosition the curve keeps its four points.
    unsaved.MoveFromSavedPosition(5.0f, 5.0f);
    EXPECT_EQ(unsaved.GetControlPoints().size(), 4u) << "no saved position keeps the curve";
}

TEST(CurveShapeTest, SnapshotAndCloneKeepThePoints) {
    C2DCurveShape curve = MakeArch(C2DCurveShape::kClosedHalfCurve);
    curve.SetSelected(1);
    curve.SetJoinedEnds(C2DShape::kEndJoined);
    // The snapshot carries the control points; this is the part RestoreGeometry reads back.
    const std::unique_ptr<ShapeGeometryRecord> before = curve.CopyGeometry();
    ASSERT_TRUE(before->points.has_value());
    EXPECT_EQ(*before->points, curve.GetControlPoints());

    curve.MoveBy(10.0f, 10.0f);
    curve.RestoreGeometry(*before);
    EXPECT_EQ(curve.GetControlPoints(), MakeArch().GetControlPoints());
    // A record with no points leaves the curve unchanged.
    curve.RestoreGeometry(ShapeGeometryRecord{});
    EXPECT_EQ(curve.GetControlPoints().size(), 4u) << "a record of another kind changes nothing";

    // The clone keeps points, close mode, joined ends and type, but not the selection.
    const std::unique_ptr<CDesignObject> copy = curve.Clone();
    const auto* clone = dynamic_cast<const C2DCurveShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetControlPoints(), curve.GetControlPoints());
    EXPECT_EQ(clone->GetCloseMode(), C2DCurveShape::kClosedHalfCurve);
    EXPECT_EQ(clone->GetJoinedEnds(), C2DShape::kEndJoined);
    EXPECT_EQ(clone->IsSelected(), 0);
    EXPECT_EQ(clone->GetType(), kCurveShapeType);
}

TEST(CurveShapeTest, CloseModeOutsideItsRangeIsIgnored) {
    C2DCurveShape curve = MakeArch(C2DCurveShape::kClosedHalfCurve);
    // 4 and -1 fall outside kOpen to kClosedFullCurve and leave the mode unchanged.
    curve.SetCloseMode(4);
    curve.SetCloseMode(-1);
    EXPECT_EQ(curve.GetCloseMode(), C2DCurveShape::kClosedHalfCurve);
    curve.SetCloseMode(C2DCurveShape::kOpen);
    EXPECT_EQ(curve.GetCloseMode(), C2DCurveShape::kOpen);
}

// The control points given in drawing coordinates around (x, y), stored
// in plan coordinates.
C2DCurveShape CurveAt(double x, double y, std::initializer_list<CVector2D> drawing, int closeMode) {
    std::vector<CVector2D> plan;
    for (const CVector2D& p : drawing) {
        // Each drawing point is shifted by (x, y) and its y is negated into plan coordinates.
        plan.emplace_back(x + p.x, -(y + p.y));
    }
    C2DCurveShape curve;
    curve.SetControlPoints(plan);
    curve.SetCloseMode(closeMode);
    return curve;
}

TEST(CurveShapeTest, DrawingMatchesItsGoldenImage) {
    PlanShapeTestDocument document;
    document.origin = {-10, -10, 100};
    const std::initializer_list<CVector2D> arch{{0, 40}, {10, 0}, {80, 40}, {90, 80}};
    std::vector<C2DCurveShape> curves;
    // The four close modes fill a 2×2 grid: mode % 2 picks the column and mode / 2 picks the row,
    // 100 units apart.
    for (int mode = C2DCurveShape::kOpen; mode <= C2DCurveShape::kClosedFullCurve; ++mode) {
        curves.push_back(CurveAt(100.0 * (mode % 2), 100.0 * (mode / 2), arch, mode));
        curves.back().SetColor(draw::Rgb(0, 0, 160));
    }
    // A polyline of clicks stored twice, closed by its first click.
    curves.push_back(CurveAt(
        200, 0, {{0, 10}, {0, 10}, {80, 10}, {80, 10}, {40, 80}, {40, 80}, {0, 10}, {0, 10}},
        C2DCurveShape::kOpen));
    // Selected, dashed and wide.
    curves.push_back(CurveAt(200, 100, arch, C2DCurveShape::kClosedHalfCurve));
    curves.back().SetPenStyle(1);
    curves.back().SetPenWidth(3);
    curves.back().SetSelected(1);

    draw::ImageDrawContext dc(300, 200);
    dc.FillRect({0, 0, 300, 200}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    for (const C2DCurveShape& curve : curves) {
        curve.Draw(dc, draw::R2_COPYPEN);
    }
    // Compares the rendered buffer with the stored golden image, passing 40 as the check's last
    // argument.
    ExpectMatchesGolden(dc, "objects", "curve-shapes", 40);
}

}  // namespace
