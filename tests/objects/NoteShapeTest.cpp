/*
 * Tests how text notes and dimensions behave on the plan: type codes and clones, geometry
 * snapshots and moves, snapping, where their text is drawn and how it is turned, colours and
 * raster operations, hit testing and a golden image. MakeNote builds a note with a fixed font and
 * colour. DrawAndTake draws it into a RecordingDrawContext, takes the TextOut record, measures
 * that text in the recorded font and checks that the shape cached the same width, height and
 * origin. ExpectCentredOn then checks the drawn cell against the baseline in drawing coordinates,
 * where a plan point (x, y) sits at (x, -y). Text hits use that cache, so a note must be drawn
 * before its hits reflect its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "foundation/GeometryMath.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DTextShape.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanGoldenImage.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

constexpr draw::COLORREF kNoteColor = 0x00208040;

// Height -20 is the value the drawing test later finds in the font the note selected.
LogFontRecord NoteFont() {
    LogFontRecord font;
    font.height = -20;
    font.weight = 400;
    std::memcpy(font.faceName, "Arial", 5);
    return font;
}

// Acceptance of the text is an expectation, not an assertion, so the shape is returned even when
// its text is refused.
template <typename Shape>
std::unique_ptr<Shape> MakeNote(const CVector2D& a, const CVector2D& b,
                                const std::string& text = "Note 12") {
    auto shape = std::make_unique<Shape>();
    shape->SetAnchors(a, b);
    EXPECT_TRUE(shape->SetText(text));
    shape->SetFont(NoteFont());
    shape->SetColor(kNoteColor);
    return shape;
}

// A plan vector of the length whose screen direction is the angle
// (degrees, counter-clockwise).
CVector2D ScreenDirection(double angle, double length) {
    // Drawing y is plan y negated, so a counter-clockwise screen angle is the same
    // counter-clockwise angle in the plan: ScreenDirection(90, 1) gives about plan (0, 1), which
    // draws straight up.
    return {length * std::cos(angle * kRadiansPerDegree),
            length * std::sin(angle * kRadiansPerDegree)};
}

// Returns the first record with that op, or nullptr when the context recorded none.
const draw::DrawRecord* FindRecord(const draw::RecordingDrawContext& dc, draw::DrawOp op) {
    for (const draw::DrawRecord& record : dc.Records()) {
        if (record.op == op) {
            return &record;
        }
    }
    return nullptr;
}

int CountRecords(const draw::RecordingDrawContext& dc, draw::DrawOp op) {
    int count = 0;
    for (const draw::DrawRecord& record : dc.Records()) {
        count += record.op == op ? 1 : 0;
    }
    return count;
}

// One drawn text: corner is the TextOut point, escapement is in tenths of a degree as in the font,
// and cx and cy are the measured cell size.
struct DrawnText {
    CVector2D corner;  // drawing coordinates
    int32_t escapement = 0;
    double cx = 0.0;
    double cy = 0.0;

    // A point of the cell given in the text's own axes.
    CVector2D CellPoint(double x, double y) const {
        // Escapement 900 turns by -90 degrees here; with y down, a counter-clockwise turn on
        // screen is a negative turn in drawing coordinates, so the text's x axis (1, 0) becomes
        // (0, -1), straight up.
        return corner + CVector2D(x, y).RotateDegrees(-escapement / 10.0);
    }
};

DrawnText DrawAndTake(const C2DNoteShape& shape, draw::RecordingDrawContext& dc) {
    // Cleared first so FindRecord sees only this draw's TextOut.
    dc.ClearRecords();
    shape.Draw(dc, draw::R2_COPYPEN);
    const draw::DrawRecord* text = FindRecord(dc, draw::DrawOp::TextOut);
    EXPECT_NE(text, nullptr);
    // Returns an empty DrawnText rather than use a missing record; the EXPECT above has already
    // failed the test.
    if (text == nullptr) {
        return {};
    }
    DrawnText drawn;
    drawn.corner = CVector2D(text->points[0].x, text->points[0].y);
    drawn.escapement = text->state.font.escapement;
    // Measured by the DC in the font the note selected.
    draw::RecordingDrawContext measure;
    // A fresh context, so the measuring adds nothing to dc's records.
    measure.SelectFont(text->state.font);
    const draw::Size extent = measure.GetTextExtent(text->text);
    drawn.cx = extent.cx;
    drawn.cy = extent.cy;
    // The shape keeps the extent and origin of its last drawing; these checks tie that cache to
    // what was actually drawn.
    EXPECT_EQ(shape.GetTextWidth(), extent.cx);
    EXPECT_EQ(shape.GetTextHeight(), extent.cy);
    EXPECT_EQ(shape.GetTextOrigin().x, text->points[0].x);
    EXPECT_EQ(shape.GetTextOrigin().y, text->points[0].y);
    return drawn;
}

// The text's cell is centred on the baseline's middle along `along` and
// stands on the side `up` (unit vectors, drawing coordinates).
void ExpectCentredOn(const DrawnText& drawn, const CVector2D& middle, const CVector2D& along,
                     const CVector2D& up) {
    // The cell's centre must lie on the perpendicular through middle (within 1 unit) and half the
    // cell height on the up side, which puts the cell's bottom edge on the baseline.
    const CVector2D centre = drawn.CellPoint(drawn.cx / 2.0, drawn.cy / 2.0);
    EXPECT_NEAR((centre - middle).Dot(along), 0.0, 1.0);
    EXPECT_NEAR((centre - middle).Dot(up), drawn.cy / 2.0, 1.0);
}

class NoteShapeTest : public ::testing::Test {
protected:
    // Runs before each test, so every text measurement uses the same font configuration.
    void SetUp() override { draw::UseProgramFontConfiguration(); }

    // Tests set its origin; the drawing test shows drawn points shifted by minus its first two
    // values.
    PlanShapeTestDocument m_document;
};

TEST_F(NoteShapeTest, ShapesHaveTheirTypesAndCopiesKeepEverythingButTheSelection) {
    auto text = MakeNote<C2DTextShape>({1.5, 2.0}, {100.0, 40.0}, "門");
    auto dimension = MakeNote<C2DDimensionShape>({1.5, 2.0}, {100.0, 40.0}, "98.5");
    EXPECT_EQ(text->GetType(), kTextShapeType);
    EXPECT_EQ(dimension->GetType(), kDimensionShapeType);
    draw::RecordingDrawContext dc;
    for (C2DNoteShape* shape :
         {static_cast<C2DNoteShape*>(text.get()), static_cast<C2DNoteShape*>(dimension.get())}) {
        // Level height and a drawing come before the clone, so there is a cached text width,
        // height and origin for the copy to carry over; only selection resets to 0.
        shape->SetLevelHeight(280.0);
        shape->Draw(dc, draw::R2_COPYPEN);
        shape->SetSelected(1);
        const std::unique_ptr<CDesignObject> clone = shape->Clone();
        const auto* copy = dynamic_cast<const C2DNoteShape*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), shape->GetType());
        EXPECT_EQ(copy->IsSelected(), 0);
        EXPECT_EQ(copy->GetAnchorA(), shape->GetAnchorA());
        EXPECT_EQ(copy->GetAnchorB(), shape->GetAnchorB());
        EXPECT_EQ(copy->GetText(), shape->GetText());
        EXPECT_EQ(std::memcmp(&copy->GetFont(), &shape->GetFont(), sizeof(LogFontRecord)), 0);
        EXPECT_EQ(copy->GetColor(), kNoteColor);
        EXPECT_EQ(copy->GetLevelHeight(), 280.0);
        EXPECT_EQ(copy->GetTextWidth(), shape->GetTextWidth());
        EXPECT_EQ(copy->GetTextHeight(), shape->GetTextHeight());
        EXPECT_EQ(copy->GetTextOrigin().x, shape->GetTextOrigin().x);
        EXPECT_EQ(copy->GetTextOrigin().y, shape->GetTextOrigin().y);
    }
    // Clone keeps the concrete class, not only the shared C2DNoteShape base.
    EXPECT_NE(dynamic_cast<C2DTextShape*>(text->Clone().get()), nullptr);
    EXPECT_NE(dynamic_cast<C2DDimensionShape*>(dimension->Clone().get()), nullptr);
}

TEST_F(NoteShapeTest, GeometrySnapshotsMovesAndBoxWorkInPlanPoints) {
    C2DDimensionShape shape;
    shape.SetAnchors({10.5, -20.4}, {-5.0, 40.0});

    const std::unique_ptr<ShapeGeometryRecord> geometry = shape.CopyGeometry();
    // The snapshot holds the anchors rounded to ints, 10.5 to 11 and -20.4 to -20, and leaves the
    // last four values 0 for this shape.
    EXPECT_EQ(geometry->values, (std::array<int32_t, 8>{11, -20, -5, 40, 0, 0, 0, 0}));

    // Box in drawing coordinates from the rounded points: x from -5 to 11, y from -40 (plan 40) to
    // 20 (plan -20.4).
    EXPECT_EQ(shape.GetBoundingBox(), (CIntBoundingBox2D{0, -5, -40, 11, 20}));

    // Offsets are drawing coordinates: y down.
    shape.MoveBy(5.0f, 7.0f);
    // MoveBy(5, 7) adds 5 to x and takes 7 from plan y without rounding: -20.4 - 7 = -27.4, and B
    // goes from 40 to 33.
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(15.5, -27.4));
    EXPECT_EQ(shape.GetAnchorB(), CVector2D(0.0, 33.0));
    // A zero offset leaves the anchors as they are.
    shape.MoveBy(0.0f, 0.0f);
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(15.5, -27.4));

    // The saved position is rounded, (15.5, -27.4) kept as (16, -27), so a move by (3, 4) gives
    // (19, -31), and B (0, 33) gives (3, 29).
    shape.SavePosition();
    shape.MoveFromSavedPosition(3.0f, 4.0f);
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(19.0, -31.0));
    EXPECT_EQ(shape.GetAnchorB(), CVector2D(3.0, 29.0));
    // Each move starts again from the saved (16, -27): (1, 1) gives (17, -28).
    shape.MoveFromSavedPosition(1.0f, 1.0f);
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(17.0, -28.0)) << "a drag never accumulates";
    // A zero drag does not return to the saved (16, -27); the anchors stay at (17, -28).
    shape.MoveFromSavedPosition(0.0f, 0.0f);
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(17.0, -28.0));

    // Restoring gives the snapshot's rounded anchors (11, -20), not the 10.5 and -20.4 first set.
    shape.RestoreGeometry(*geometry);
    EXPECT_EQ(shape.GetAnchorA(), CVector2D(11.0, -20.0));
    EXPECT_EQ(shape.GetAnchorB(), CVector2D(-5.0, 40.0));
}

TEST_F(NoteShapeTest, DimensionSnapsToItsEndsAndMiddle) {
    C2DDimensionShape shape;
    shape.SetAnchors({0.0, 0.0}, {100.0, -50.0});  // drawing (0, 0) to (100, 50)
    struct Case {
        POINT point;
        bool vertex;
        bool middle;
        POINT snapped;
    };
    // Tolerance 5: (3, -2) lies near end (0, 0) and (97, 53) near end (100, 50); (52, 24) lies
    // near the middle (50, 25) only; (6, 6) is 6 from the origin on each axis and hits nothing.
    const Case cases[] = {
        {{3, -2}, true, false, {0, 0}},
        {{97, 53}, true, false, {100, 50}},
        {{52, 24}, false, true, {50, 25}},
        {{6, 6}, false, false, {6, 6}},
    };
    for (const Case& c : cases) {
        POINT vertex = c.point;
        // The point is passed by reference and replaced by the snapped point only on a hit; a miss
        // leaves it as given.
        EXPECT_EQ(shape.HitVertex(vertex, 5), c.vertex ? 1 : 0);
        EXPECT_EQ(vertex.x, c.vertex ? c.snapped.x : c.point.x);
        EXPECT_EQ(vertex.y, c.vertex ? c.snapped.y : c.point.y);
        POINT middle = c.point;
        EXPECT_EQ(shape.HitMidPoint(middle, 5), c.middle ? 1 : 0);
        EXPECT_EQ(middle.x, c.middle ? c.snapped.x : c.point.x);
        EXPECT_EQ(middle.y, c.middle ? c.snapped.y : c.point.y);
    }
}

// A text note turns with its baseline whichever way it runs.
TEST_F(NoteShapeTest, TextNoteIsCentredOnItsBaselineAndTurnedWithIt) {
    struct Case {
        const char* what;
        CVector2D a;
        CVector2D b;
        int32_t escapement;
        CVector2D up;  // drawing coordinates
    };
    const double s = std::sqrt(0.5);
    // Escapement follows the A-to-B direction in tenths of a degree in every quadrant, even upside
    // down; up is the side the cell stands on, e.g. (s, -s) for the 315-degree baseline running
    // down to the right on screen.
    const Case cases[] = {
        {"rightwards", {0.0, 0.0}, {200.0, 0.0}, 0, {0.0, -1.0}},
        {"up the plan", {0.0, 0.0}, {0.0, 200.0}, 900, {-1.0, 0.0}},
        {"leftwards, not flipped", {200.0, 0.0}, {0.0, 0.0}, 1800, {0.0, 1.0}},
        {"down the plan, not flipped", {0.0, 200.0}, {0.0, 0.0}, 2700, {1.0, 0.0}},
        {"down to the right", {0.0, 0.0}, {150.0, -150.0}, 3150, {s, -s}},
    };
    draw::RecordingDrawContext dc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = MakeNote<C2DTextShape>(c.a, c.b);
        const DrawnText drawn = DrawAndTake(*shape, dc);
        EXPECT_EQ(drawn.escapement, c.escapement);
        EXPECT_EQ(shape->GetFont().escapement, c.escapement);
        // Anchors converted to drawing coordinates by negating y.
        const CVector2D a(c.a.x, -c.a.y);
        const CVector2D b(c.b.x, -c.b.y);
        ExpectCentredOn(drawn, (a + b) / 2.0, (b - a).GetUnit(), c.up);
    }
}

// The text reads the right way up from 100 degrees on, not from 90.
TEST_F(NoteShapeTest, DimensionTextStandsAboveItsLineTheRightWayUp) {
    struct Case {
        const char* what;
        double angle;  // of A to B on the screen
        int32_t escapement;
    };
    // Screen angles below 100 and above 280 degrees keep their escapement; in between the text
    // turns by 180 degrees: 270 gives 900, 180 gives 0, and 100 + 1e-9 gives 2800.
    const Case cases[] = {
        {"rightwards", 0.0, 0},
        {"95 degrees keeps its direction", 95.0, 950},
        {"just below 100 degrees keeps its direction", 100.0 - 1e-9, 1000},
        {"100 degrees is turned", 100.0 + 1e-9, 2800},
        {"right to left", 180.0, 0},
        {"straight down is turned", 270.0, 900},
        {"just below 280 degrees is turned", 280.0 - 1e-9, 1000},
        {"280 degrees keeps its direction", 280.0 + 1e-9, 2800},
    };
    draw::RecordingDrawContext dc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CVector2D a(40.0, 30.0);
        // B lies 200 units from A at the case's screen angle.
        const CVector2D b = a + ScreenDirection(c.angle, 200.0);
        auto shape = MakeNote<C2DDimensionShape>(a, b);
        const DrawnText drawn = DrawAndTake(*shape, dc);
        EXPECT_EQ(drawn.escapement, c.escapement);
        EXPECT_EQ(shape->GetFont().escapement, 0) << "only a copy of the font turns";
        // The text's own direction on the screen, and its up.
        const double e = c.escapement / 10.0;
        // The text's x axis on screen from the escapement, with y down; up is that axis turned a
        // quarter counter-clockwise on screen, so along (1, 0) gives up (0, -1).
        const CVector2D along(std::cos(e * kRadiansPerDegree), -std::sin(e * kRadiansPerDegree));
        const CVector2D up(along.y, -along.x);
        const CVector2D middle = (CVector2D(a.x, -a.y) + CVector2D(b.x, -b.y)) / 2.0;
        ExpectCentredOn(drawn, middle, along, up);
    }
}

TEST_F(NoteShapeTest, DrawingUsesThePlanOriginTheColourAndTheRasterOperation) {
    // Drawn points come out shifted by (-50, -30).
    m_document.origin = {50, 30, 100};
    struct Case {
        const char* what;
        bool selected;
        bool printing;
        draw::COLORREF color;
    };
    const Case cases[] = {
        {"plain", false, false, kNoteColor},
        {"selected", true, false, draw::Rgb(255, 0, 0)},
        {"selected on paper", true, true, kNoteColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw::RecordingDrawContext dc({1024, 768}, 96, c.printing);

        auto text = MakeNote<C2DTextShape>({0.0, 0.0}, {200.0, 0.0});
        text->SetSelected(c.selected ? 1 : 0);
        // XOR is passed in to show that the raster operation reaches the records unchanged.
        text->Draw(dc, draw::R2_XORPEN);
        const draw::DrawRecord* out = FindRecord(dc, draw::DrawOp::TextOut);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->points[0].x, text->GetTextOrigin().x - 50);
        EXPECT_EQ(out->points[0].y, text->GetTextOrigin().y - 30);
        EXPECT_EQ(out->state.textColor, c.color);
        EXPECT_EQ(out->state.rop2, draw::R2_XORPEN);
        EXPECT_EQ(out->state.font.faceName, "Arial");
        EXPECT_EQ(out->state.font.height, -20);
        // Comparing with a fresh context's state shows that Draw puts back the font, colour and
        // raster operation it selected.
        EXPECT_EQ(dc.GetState(), draw::RecordingDrawContext().GetState()) << "state restored";

        dc.ClearRecords();
        auto dimension = MakeNote<C2DDimensionShape>({10.0, -20.0}, {210.0, -20.0});
        dimension->SetSelected(c.selected ? 1 : 0);
        dimension->Draw(dc, draw::R2_XORPEN);
        // Kind 6 heads are filled triangles with their tips on the ends.
        std::vector<draw::Point> tips;
        // points[1] is taken as each triangle's tip; the tips must be drawing (10, 20) and (210,
        // 20) less the origin (50, 30).
        for (const draw::DrawRecord& record : dc.Records()) {
            if (record.op == draw::DrawOp::Polygon) {
                ASSERT_EQ(record.points.size(), 3u);
                tips.push_back(record.points[1]);
                EXPECT_EQ(record.state.brush, draw::Brush::Solid(c.color));
            }
            // Every record but the text uses the note's colour for its pen and the raster
            // operation passed in.
            if (record.op != draw::DrawOp::TextOut) {
                EXPECT_EQ(record.state.pen.color, c.color);
                EXPECT_EQ(record.state.rop2, draw::R2_XORPEN);
            }
        }
        EXPECT_EQ(tips, (std::vector<draw::Point>{{10 - 50, 20 - 30}, {210 - 50, 20 - 30}}));
        // A bar across each head, and the shaft.
        EXPECT_EQ(CountRecords(dc, draw::DrawOp::Line), 3);
        EXPECT_EQ(dc.GetState(), draw::RecordingDrawContext().GetState()) << "state restored";
    }
}

TEST_F(NoteShapeTest, HitsUseTheTextCellOfTheLastDrawing) {
    auto text = MakeNote<C2DTextShape>({0.0, 0.0}, {200.0, 0.0});
    // Never drawn: only its origin.
    EXPECT_EQ(text->HitTestPoint({0, 0}, 0), 1);
    // HitTestPoint takes drawing points: (100, -5) lies where the text would stand, but with
    // nothing cached it misses.
    EXPECT_EQ(text->HitTestPoint({100, -5}, 0), 0);

    draw::RecordingDrawContext dc;
    const DrawnText drawn = DrawAndTake(*text, dc);
    // The cell centre from the drawing, rounded to a POINT in drawing coordinates.
    const POINT inside = drawn.CellPoint(drawn.cx / 2.0, drawn.cy / 2.0).ToPoint();
    EXPECT_EQ(text->HitTestPoint(inside, 0), 1);
    EXPECT_EQ(text->HitTestPoint({100, 5}, 0), 0) << "below the baseline";
    EXPECT_EQ(text->HitTestPoint({100, 3}, 10), 0) << "the tolerance is not used";
    // A plan rectangle over part of the cell.
    EXPECT_EQ(text->HitTestRect(CRect2D(90.0, 2.0, 110.0, 4.0)), 1);
    // Plan y -4 to -2 is below the baseline on screen, where the cell is not.
    EXPECT_EQ(text->HitTestRect(CRect2D(90.0, -4.0, 110.0, -2.0)), 0);

    // Moved but not drawn again: the hit stays where the text was drawn.
    text->MoveBy(0.0f, 500.0f);
    // MoveBy(0, 500) moves the anchors 500 down in drawing coordinates, but the cached cell stays
    // until the next Draw.
    EXPECT_EQ(text->HitTestPoint(inside, 0), 1);
    text->Draw(dc, draw::R2_COPYPEN);
    // After redrawing, the cell lies 500 lower, so the old centre misses.
    EXPECT_EQ(text->HitTestPoint(inside, 0), 0);
}

TEST_F(NoteShapeTest, TurnedTextIsHitOnItsTurnedCell) {
    draw::RecordingDrawContext dc;
    auto text = MakeNote<C2DTextShape>({0.0, 0.0}, {0.0, 200.0});
    // With the baseline running straight up the plan (escapement 900), the cell stands on its
    // left, at negative drawing x.
    const DrawnText drawn = DrawAndTake(*text, dc);
    // The point that follows is at positive x, cy/2 across the baseline, and must miss.
    EXPECT_EQ(text->HitTestPoint(drawn.CellPoint(drawn.cx / 2.0, drawn.cy / 2.0).ToPoint(), 0), 1);
    // The unturned cell would lie across the baseline here.
    EXPECT_EQ(text->HitTestPoint({RoundToInt(drawn.cy / 2.0), -100}, 0), 0);

    // At 100 degrees the dimension's text is turned (escapement 2800), so this checks a hit on a
    // cell turned 180 degrees from its line.
    auto dimension = MakeNote<C2DDimensionShape>({0.0, 0.0}, ScreenDirection(100.0, 300.0));
    const DrawnText turned = DrawAndTake(*dimension, dc);
    const POINT centre = turned.CellPoint(turned.cx / 2.0, turned.cy / 2.0).ToPoint();
    EXPECT_EQ(dimension->HitTestPoint(centre, 0), 1);
}

TEST_F(NoteShapeTest, DimensionIsHitOnItsEndTicksBeyondTheText) {
    draw::RecordingDrawContext dc;
    auto shape = MakeNote<C2DDimensionShape>({0.0, 0.0}, {200.0, 0.0});
    shape->Draw(dc, draw::R2_COPYPEN);
    struct Case {
        const char* what;
        CRect2D rect;  // plan
        int hit;
    };
    // Line (0, 0) to (200, 0): the tick at A reaches 14 below but not 16, the tick at B 14.5
    // above; a reversed rectangle is accepted; the text above the line hits, 6 to 8 below misses.
    const Case cases[] = {
        {"on the line", {99.0, -1.0, 101.0, 1.0}, 1},
        {"tick at A, below", {-1.0, -14.0, 1.0, -13.0}, 1},
        {"tick at B, above", {199.0, 13.0, 201.0, 14.5}, 1},
        {"not normalised", {201.0, 14.5, 199.0, 13.0}, 1},
        {"beyond the tick", {-1.0, -17.0, 1.0, -16.0}, 0},
        {"beside the tick", {3.0, -14.0, 5.0, -13.0}, 0},
        {"above the line on the text", {99.0, 4.0, 101.0, 6.0}, 1},
        {"below the line", {99.0, -8.0, 101.0, -6.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shape->HitTestRect(c.rect), c.hit);
    }
    // A point hit is a rectangle of the tolerance around it.
    EXPECT_EQ(shape->HitTestPoint({0, 18}, 2), 0);
    EXPECT_EQ(shape->HitTestPoint({0, 18}, 3), 1);
}

// A note whose anchors coincide has no baseline: its text stands unturned
// on the anchor and a dimension draws no line and has no ticks.
TEST_F(NoteShapeTest, CoincidingAnchorsPutTheTextOnTheAnchor) {
    draw::RecordingDrawContext dc;
    const CVector2D anchor(30.0, -40.0);  // drawing (30, 40)
    auto text = MakeNote<C2DTextShape>(anchor, anchor);
    auto dimension = MakeNote<C2DDimensionShape>(anchor, anchor);
    for (C2DNoteShape* shape :
         {static_cast<C2DNoteShape*>(text.get()), static_cast<C2DNoteShape*>(dimension.get())}) {
        const DrawnText drawn = DrawAndTake(*shape, dc);
        EXPECT_EQ(drawn.escapement, 0);
        // Unturned, the cell stands with its bottom-left corner on the anchor, drawing (30, 40),
        // so the TextOut corner is one cell height higher.
        EXPECT_EQ(drawn.corner, CVector2D(30.0, 40.0 - drawn.cy));
        EXPECT_EQ(dc.Records().size(), 1u) << "nothing but the text";
        EXPECT_EQ(shape->HitTestPoint(drawn.CellPoint(drawn.cx / 2.0, drawn.cy / 2.0).ToPoint(), 0),
                  1);
    }
    EXPECT_EQ(dimension->HitTestRect(CRect2D(29.0, -39.0, 31.0, -41.0)), 1) << "the anchor";
    // Plan y -54 to -55 is 14 to 15 below the anchor, the reach a tick has in the previous test.
    EXPECT_EQ(dimension->HitTestRect(CRect2D(29.0, -54.0, 31.0, -55.0)), 0) << "no tick";
}

// Turned text, and dimensions either side of where their text turns, on
// white as the plan shows them.
TEST_F(NoteShapeTest, NotesMatchTheGoldenImage) {
    // White background and transparent text background, so only the notes' own pixels differ from
    // white.
    draw::ImageDrawContext image(240, 240);
    image.FillRect({0, 0, 240, 240}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    image.SetBkMode(draw::TRANSPARENT);
    // Origin (-120, -120) shifts drawing points by +120, so plan (0, 0) lands at the image centre
    // (120, 120).
    m_document.origin = {-120, -120, 100};
    std::vector<std::unique_ptr<C2DNoteShape>> notes;
    // A to B is (100, 58), about 30 degrees; the next text runs leftwards and is drawn upside
    // down.
    notes.push_back(MakeNote<C2DTextShape>({-115.0, 45.0}, {-15.0, 103.0}, "Turned 30"));
    notes.push_back(MakeNote<C2DTextShape>({100.0, 110.0}, {20.0, 110.0}, "門窗"));
    // The 95-degree dimension keeps its direction; the leftward one at 180 degrees is turned to
    // read left to right.
    notes.push_back(MakeNote<C2DDimensionShape>(
        {-60.0, -100.0}, CVector2D(-60.0, -100.0) + ScreenDirection(95.0, 150.0), "95"));
    notes.push_back(MakeNote<C2DDimensionShape>(
        {40.0, -100.0}, CVector2D(40.0, -100.0) + ScreenDirection(100.0, 150.0), "100"));
    notes.push_back(MakeNote<C2DDimensionShape>({100.0, 60.0}, {10.0, 60.0}, "90"));
    for (const auto& note : notes) {
        note->Draw(image, draw::R2_COPYPEN);
    }
    // The last argument is 240 * 240 / 200 = 288, one two-hundredth of the image's 57,600 pixels.
    ExpectMatchesPlanGolden(image, "note-shapes", 240 * 240 / 200);
}

}  // namespace
