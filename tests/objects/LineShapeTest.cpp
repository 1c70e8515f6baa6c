/*
 * Exercises C2DLineShape: its 76-byte record (72 bytes before version 6.03, which has no shape-set
 * flag), damaged records that leave the line untouched, clamping and rounding of moves, and hit
 * testing of ends, midpoint, points and rectangles. It also covers creating a line from clicked
 * points and the document's style, cloning, and drawing to recording and image contexts.
 * PlanShapeTestDocument supplies the origin, arrow-head sizes and drawing style that the line
 * reads, and m_scene.version chooses the file format used when reading. The drawing tests check
 * the drawn operations and points in order, and one test compares a whole image with a golden
 * file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "ShapeRecordBytes.h"
#include "foundation/PointList.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/GoldenImage.h"

namespace {

// POINTs compared as the drawing context's points, which compare.
draw::Point At(const POINT& p) {
    return {p.x, p.y};
}

// A line whose every stored field differs from its neighbours.
C2DLineShape MakeLine() {
    C2DLineShape line;
    line.SetPoints({-120, 340}, {560, -78});
    line.SetHeadMode(3);
    line.SetHeadKind(5);
    line.SetColor(0x00123456);
    // The record stores this end-joined value as the word 1, and kOutwardOutline below as 2.
    line.SetJoinedEnds(C2DShape::kEndJoined);
    line.SetPenStyle(2);
    line.SetPenWidth(4);
    line.SetOnAllFloors(1);
    line.SetThicknessMode(C2DShape::kOutwardOutline);
    line.SetThickness(12.5);
    line.SetLevelHeight(300.0);
    line.SetInShapeSet(1);
    return line;
}

// The record of MakeLine(), byte for byte: the end point before the start.
CRecordBytes MakeLineRecordBytes(bool withSetFlag) {
    // Byte offsets: head mode, head kind, colour and joined ends fill 0-15, the end point 16-23,
    // then 8 zero bytes, pen style, pen width, all-floors and thickness mode 32-47, thickness at
    // 48, level height at 56, the start point 64-71, and the set flag 72-75.
    CRecordBytes bytes;
    bytes.Int(3).Int(5).Int(0x00123456).Int(1);
    bytes.Int(560).Int(-78).Zeros(8);
    bytes.Int(2).Int(4).Int(1).Int(2).Double(12.5).Double(300.0);
    bytes.Int(-120).Int(340);
    if (withSetFlag) {
        bytes.Int(1);
    }
    return bytes;
}

class LineShapeTest : public ::testing::Test {
protected:
    PlanShapeTestDocument m_document;
    CVersionedScene m_scene;
};

TEST_F(LineShapeTest, RecordIs76BytesWithTheEndPointFirst) {
    const RecordBytes bytes = WriteShapeRecord(MakeLine());
    EXPECT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes, MakeLineRecordBytes(true).Get());
}

TEST_F(LineShapeTest, RecordReadsBackEveryField) {
    C2DLineShape line;
    const ShapeReadOutcome outcome = ReadShapeRecord(line, MakeLineRecordBytes(true).Get());
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.bytesLeft, 0);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{-120, 340}));
    EXPECT_EQ(At(line.GetEndPoint()), (draw::Point{560, -78}));
    EXPECT_EQ(line.GetInShapeSet(), 1);
    EXPECT_EQ(line.GetHeadMode(), 3);
    EXPECT_EQ(line.GetThickness(), 12.5);
    EXPECT_EQ(WriteShapeRecord(line), MakeLineRecordBytes(true).Get());
}

// Two version 6.02 records laid back to back: if a flag were read, it would take the first 4 bytes
// of the second record and shift every field after it.
TEST_F(LineShapeTest, Version602RecordsAre72BytesAndTheNextStaysAligned) {
    m_scene.version = 6.02f;
    CRecordBytes file = MakeLineRecordBytes(false);
    file.Append(MakeLineRecordBytes(false).Get());
    ASSERT_EQ(file.Get().size(), 144u);

    C2DLineShape first;
    // The flag is set beforehand, so reading an old record is shown to clear it to 0 rather than
    // leave it as it was.
    first.SetInShapeSet(1);
    // CBinaryReader reads a FILE stream; the braces destroy the reader before the stream is
    // closed.
    FILE* stream = std::tmpfile();
    std::fwrite(file.Get().data(), 1, file.Get().size(), stream);
    std::rewind(stream);
    {
        CBinaryReader reader(stream);
        ASSERT_EQ(first.Read(reader), S_OK);
        EXPECT_EQ(reader.BytesLeft(), 72);
        C2DLineShape second;
        ASSERT_EQ(second.Read(reader), S_OK);
        EXPECT_EQ(At(second.GetStartPoint()), (draw::Point{-120, 340}));
        EXPECT_EQ(second.GetPenWidth(), 4);
        EXPECT_FALSE(reader.HasError());
    }
    std::fclose(stream);
    EXPECT_EQ(first.GetInShapeSet(), 0) << "older files have no shape-set flag";

    // Version 6.03 is the first with the flag.
    m_scene.version = 6.03f;
    C2DLineShape newer;
    EXPECT_EQ(ReadShapeRecord(newer, MakeLineRecordBytes(true).Get()).bytesLeft, 0);
    EXPECT_EQ(newer.GetInShapeSet(), 1);
}

TEST_F(LineShapeTest, DamagedRecordsFailAndLeaveTheLineAsItWas) {
    const RecordBytes whole = MakeLineRecordBytes(true).Get();
    struct Case {
        const char* name;
        RecordBytes bytes;
        bool damaged;  // the file cannot be read on
    };
    std::vector<Case> cases = {
        {"no bytes", {}, true},
        {"cut inside the points", RecordBytes(whole.begin(), whole.begin() + 20), true},
        {"the shape-set flag cut short", RecordBytes(whole.begin(), whole.end() - 1), true},
    };
    // The NaN replaces the thickness at offset 48 and the infinity replaces the level height at
    // offset 56; all bytes are present, so these fail without marking the file as unreadable.
    RecordBytes notANumber = whole;
    const RecordBytes nan = CRecordBytes().Double(std::numeric_limits<double>::quiet_NaN()).Get();
    std::copy(nan.begin(), nan.end(), notANumber.begin() + 48);
    cases.push_back({"thickness not a number", notANumber, false});
    RecordBytes infinite = whole;
    const RecordBytes inf = CRecordBytes().Double(std::numeric_limits<double>::infinity()).Get();
    std::copy(inf.begin(), inf.end(), infinite.begin() + 56);
    cases.push_back({"level height infinite", infinite, false});

    for (const Case& c : cases) {
        C2DLineShape line;
        line.SetPoints({1, 2}, {3, 4});
        const ShapeReadOutcome outcome = ReadShapeRecord(line, c.bytes);
        // In every case the line keeps start (1, 2), head mode 0 and thickness 0, so nothing read
        // is stored until the whole record passes.
        EXPECT_EQ(outcome.result, E_FAIL) << c.name;
        EXPECT_EQ(outcome.damaged, c.damaged) << c.name;
        EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{1, 2})) << c.name;
        EXPECT_EQ(line.GetHeadMode(), 0) << c.name;
        EXPECT_EQ(line.GetThickness(), 0.0) << c.name;
    }
}

TEST_F(LineShapeTest, ExtremeStoredValuesDrawHitAndMoveSafely) {
    CRecordBytes bytes;
    // Every int field is at an extreme or out of range, and the start (INT_MAX, INT_MIN) and end
    // (INT_MIN, INT_MAX) span the whole int range.
    bytes.Int(-7).Int(99).Int(-1).Int(-1).Int(INT_MIN).Int(INT_MAX).Zeros(8);
    bytes.Int(77).Int(INT_MAX).Int(-1).Int(INT_MIN).Double(1e308).Double(-1e308);
    bytes.Int(INT_MAX).Int(INT_MIN).Int(-1);
    for (const int32_t kind : {99, 5}) {
        C2DLineShape line;
        ASSERT_EQ(ReadShapeRecord(line, bytes.Get()).result, S_OK);
        line.SetHeadKind(kind);
        draw::RecordingDrawContext dc;
        line.Draw(dc, draw::R2_COPYPEN);
        POINT p{0, 0};
        line.HitFreeEndPoint(p, INT_MAX);
        line.HitVertex(p, 5);
        line.HitMidPoint(p, 5);
        // Both ends satisfy x + y = -1, so the origin lies about 0.71 from the line, inside
        // tolerance 5.
        EXPECT_EQ(line.HitTestPoint({0, 0}, 5), 1) << "the line runs through the origin";
        line.HitTestRect({-1e300, 1e300, 1e300, -1e300});
        std::vector<CSegment2F> segments;
        line.GetOutlineSegments(segments, 16);
        EXPECT_EQ(segments.size(), 1u);
        line.SavePosition();
        line.MoveFromSavedPosition(-3e38f, 3e38f);
        line.MoveBy(3e38f, -3e38f);
        // Moving from the saved start by (-3e38, 3e38) clamps to (INT_MIN, INT_MAX), then
        // MoveBy(3e38, -3e38) clamps back to (INT_MAX, INT_MIN).
        EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{INT_MAX, INT_MIN}));
    }
}

TEST_F(LineShapeTest, MoveByTruncatesEachCoordinateTowardZero) {
    C2DLineShape line;
    line.SetPoints({3, -3}, {10, 4});
    // Each result is cut toward zero, not the offset: -3 - 0.5 = -3.5 gives -3 and 4 - 0.5 = 3.5
    // gives 3.
    line.MoveBy(0.5f, -0.5f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{3, -3}));
    EXPECT_EQ(At(line.GetEndPoint()), (draw::Point{10, 3}));
    // 3 - 2.75 = 0.25 gives 0, -3 + 1.25 = -1.75 gives -1, 10 - 2.75 gives 7 and 3 + 1.25 gives 4.
    line.MoveBy(-2.75f, 1.25f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{0, -1}));
    EXPECT_EQ(At(line.GetEndPoint()), (draw::Point{7, 4}));

    // Far moves stop at the ends of the int range.
    line.MoveBy(3e9f, -3e9f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{INT_MAX, INT_MIN}));
}

TEST_F(LineShapeTest, DragMovesFromTheSavedPositionByTheRoundedOffset) {
    C2DLineShape line;
    line.SetPoints({10, 20}, {30, 40});
    line.SavePosition();
    // The offset is rounded first: 0.6 becomes 1 and -0.4 becomes 0. Each call starts from the
    // saved (10, 20), so calls do not add up.
    line.MoveFromSavedPosition(0.6f, -0.4f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{11, 20}));
    EXPECT_EQ(At(line.GetEndPoint()), (draw::Point{31, 40}));
    // -2.5 rounds to -3 and 2.5 to 3, so the start becomes (10 - 3, 20 + 3).
    line.MoveFromSavedPosition(-2.5f, 2.5f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{7, 23})) << "halves round away from zero";
    line.MoveFromSavedPosition(0.0f, 0.0f);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{7, 23})) << "no offset changes nothing";
}

TEST_F(LineShapeTest, GeometrySnapshotRestoresThePoints) {
    C2DLineShape line;
    line.SetPoints({-5, 6}, {70, -80});
    const std::unique_ptr<ShapeGeometryRecord> snapshot = line.CopyGeometry();
    ASSERT_NE(snapshot, nullptr);
    // The snapshot has eight ints; a line uses only the first four, start x and y then end x and
    // y.
    EXPECT_EQ(snapshot->values, (std::array<int32_t, 8>{-5, 6, 70, -80, 0, 0, 0, 0}));
    line.MoveBy(100.0f, 100.0f);
    line.RestoreGeometry(*snapshot);
    EXPECT_EQ(At(line.GetStartPoint()), (draw::Point{-5, 6}));
    EXPECT_EQ(At(line.GetEndPoint()), (draw::Point{70, -80}));
    // After the box's leading 0, the values are min x, min y, max x, max y: x spans -5 to 70 and y
    // spans -80 to 6.
    EXPECT_EQ(line.GetBoundingBox(), (CIntBoundingBox2D{0, -5, -80, 70, 6}));
}

TEST_F(LineShapeTest, FreeEndsAreOnlyTheOnesNotJoined) {
    struct Case {
        int32_t joined;
        POINT probe;
        int hit;
        POINT snapped;
    };
    // Start (0, 0), end (100, 0); tolerance 5.
    const Case cases[] = {
        {0, {3, 2}, 1, {0, 0}},
        {0, {98, -3}, 1, {100, 0}},
        {C2DShape::kStartJoined, {3, 2}, 0, {3, 2}},
        {C2DShape::kStartJoined, {98, -3}, 1, {100, 0}},
        {C2DShape::kEndJoined, {98, -3}, 0, {98, -3}},
        {C2DShape::kEndJoined, {3, 2}, 1, {0, 0}},
        {C2DShape::kStartJoined | C2DShape::kEndJoined, {0, 0}, 0, {0, 0}},
        {0, {50, 0}, 0, {50, 0}},
    };
    for (const Case& c : cases) {
        C2DLineShape line;
        line.SetPoints({0, 0}, {100, 0});
        line.SetJoinedEnds(c.joined);
        POINT p = c.probe;
        // Only an end that is not joined snaps the probe onto itself; a miss leaves the probe
        // where it was.
        EXPECT_EQ(line.HitFreeEndPoint(p, 5), c.hit) << c.joined << " " << c.probe.x;
        EXPECT_EQ(At(p), At(c.snapped)) << c.joined << " " << c.probe.x;
        // Joined or not, both ends are vertices.
        POINT v = c.probe;
        // HitVertex ignores the joined flags: each probe within 5 of either end hits, and only
        // (50, 0) misses.
        EXPECT_EQ(line.HitVertex(v, 5), c.probe.x != 50 ? 1 : 0);
    }
}

TEST_F(LineShapeTest, MidPointSnapsToTheRoundedMiddle) {
    C2DLineShape line;
    // The middle is (3.5, 5), which rounds to (4, 5); the probe (4, 4) is 1 away, inside 2, while
    // (0, 0) is about 6.4 away.
    line.SetPoints({0, 0}, {7, 10});
    POINT p{4, 4};
    EXPECT_EQ(line.HitMidPoint(p, 2), 1);
    EXPECT_EQ(At(p), (draw::Point{4, 5})) << "(3.5, 5) rounds half away from zero";
    POINT far{0, 0};
    EXPECT_EQ(line.HitMidPoint(far, 2), 0);
}

TEST_F(LineShapeTest, SelectionRectanglesArePlanCoordinates) {
    C2DLineShape line;
    // Rectangles and outline points use plan coordinates, where y is the negated drawing y, but
    // HitTestPoint takes drawing coordinates.
    line.SetPoints({0, -100}, {200, -100});  // plan y = 100
    struct Case {
        const char* name;
        CRect2D rect;
        int hit;
    };
    const Case cases[] = {
        {"across the line", {50, 120, 60, 80}, 1},
        {"not normalised", {60, 80, 50, 120}, 1},
        {"where the drawing coordinates would be", {50, -120, 60, -80}, 0},
        {"beside the line", {250, 120, 260, 80}, 0},
        {"around the whole line", {-10, 200, 300, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.HitTestRect(c.rect), c.hit) << c.name;
    }
    // (100, -98) is 2 from the line, inside 3; (100, -90) is 10 away.
    EXPECT_EQ(line.HitTestPoint({100, -98}, 3), 1);
    EXPECT_EQ(line.HitTestPoint({100, -90}, 3), 0);
    // The heads and the thickness take no part.
    line.SetThickness(50.0);
    line.SetHeadMode(3);
    EXPECT_EQ(line.HitTestPoint({100, -90}, 3), 0);

    std::vector<CVector2D> outline{{1, 1}};
    // Points are appended after what the vector already holds, with each end's y negated.
    line.AppendOutlinePoints(outline, 16);
    EXPECT_EQ(outline, (std::vector<CVector2D>{{1, 1}, {0, 100}, {200, 100}}));
}

TEST_F(LineShapeTest, CreatedLinesTakeTheDrawingStyleAndRoundThePoints) {
    // With no clicked points, no line is made.
    EXPECT_EQ(C2DLineShape::CreateFromPoints(CPointList(), {10, 10}, 0), nullptr);

    m_document.style.penStyle = 3;
    m_document.style.penWidth = 6;
    m_document.style.color = 0x00ABCDEF;
    m_document.style.floorHeight = 280.0;
    m_document.style.arrowHeadKind = 4;
    // The start comes from the first clicked point (10.5, 20.4): x rounds to 11, and y is negated
    // and rounded to -20. The second clicked point is not used.
    const CPointList clicked(std::vector<CVector2D>{{10.5, 20.4}, {99, 99}});
    struct Case {
        int32_t mode;
        int32_t kind;
    };
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{3, 4}}) {
        const std::unique_ptr<C2DLineShape> line =
            C2DLineShape::CreateFromPoints(clicked, {-3.5, -7.6}, c.mode);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetType(), kLineShapeType);
        EXPECT_EQ(At(line->GetStartPoint()), (draw::Point{11, -20}));
        EXPECT_EQ(At(line->GetEndPoint()), (draw::Point{-4, 8}));
        EXPECT_EQ(line->GetHeadMode(), c.mode);
        // Head mode 0 gives head kind 0; the other modes take the document's arrowHeadKind of 4.
        EXPECT_EQ(line->GetHeadKind(), c.kind);
        EXPECT_EQ(line->GetPenStyle(), 3);
        EXPECT_EQ(line->GetPenWidth(), 6);
        EXPECT_EQ(line->GetColor(), 0x00ABCDEFu);
        EXPECT_EQ(line->GetLevelHeight(), 280.0);
    }
}

TEST_F(LineShapeTest, CloneCopiesTheLineButNotItsPlaceInTheDesign) {
    C2DLineShape line = MakeLine();
    line.SetSelected(1);
    C2DLineShape chain;
    line.SetOwnerChain(&chain);
    CDesignObject group;
    line.SetParent(&group);
    // The clone drops selection, parent, owner chain and shape-set flag, and after the flag is set
    // back its record equals the original's.
    const std::unique_ptr<CDesignObject> copy = line.Clone();
    auto* clone = dynamic_cast<C2DLineShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->IsSelected(), 0);
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(clone->GetOwnerChain(), nullptr);
    EXPECT_EQ(clone->GetInShapeSet(), 0);
    clone->SetInShapeSet(1);
    EXPECT_EQ(WriteShapeRecord(*clone), WriteShapeRecord(line));
}

// The line drawn on a recording context: its figures, in order.
std::vector<draw::DrawRecord> DrawRecorded(const C2DLineShape& line, bool printing = false) {
    // A 400 by 300 context at 96 dpi; printing switches it to paper mode.
    draw::RecordingDrawContext dc({400, 300}, 96, printing);
    line.Draw(dc, draw::R2_COPYPEN);
    return dc.Records();
}

TEST_F(LineShapeTest, PlainLineIsOneSegmentFromTheOrigin) {
    // Points are drawn relative to the first two origin values: (110, -40) becomes (10, 10) and
    // (300, 150) becomes (200, 200).
    m_document.origin = {100, -50, 100};
    C2DLineShape line;
    line.SetPoints({110, -40}, {300, 150});
    line.SetColor(draw::Rgb(0, 0, 200));
    const std::vector<draw::DrawRecord> records = DrawRecorded(line);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].op, draw::DrawOp::Line);
    EXPECT_EQ(records[0].points, (std::vector<draw::Point>{{10, 10}, {200, 200}}));
    EXPECT_EQ(records[0].state.pen.color, draw::Rgb(0, 0, 200));

    line.SetSelected(1);
    // A selected line is drawn in red on screen.
    EXPECT_EQ(DrawRecorded(line)[0].state.pen.color, draw::Rgb(255, 0, 0));
    EXPECT_EQ(DrawRecorded(line, true)[0].state.pen.color, draw::Rgb(0, 0, 200))
        << "paper never shows the selection";
}

TEST_F(LineShapeTest, FilledHeadAtTheEndOnlyAndTheShaftStopsAtItsBase) {
    m_document.lineArrowHead = {20.0, 20.0, 1};
    C2DLineShape line;
    line.SetPoints({0, 100}, {200, 100});
    line.SetColor(draw::Rgb(0, 120, 0));
    line.SetHeadMode(C2DLineShape::kHeadAtEnd);
    line.SetHeadKind(5);
    // The filled head is drawn first, filled in the line colour, and then the shaft, which ends at
    // x 180, 20 short of the end point.
    const std::vector<draw::DrawRecord> records = DrawRecorded(line);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].op, draw::DrawOp::Polygon);
    for (const draw::Point& p : records[0].points) {
        EXPECT_GE(p.x, 180) << "the head lies at the end point";
    }
    EXPECT_EQ(records[0].state.brush.color, draw::Rgb(0, 120, 0));
    EXPECT_EQ(records[1].op, draw::DrawOp::Line);
    EXPECT_EQ(records[1].points, (std::vector<draw::Point>{{0, 100}, {180, 100}}));
}

TEST_F(LineShapeTest, HeadModesPutHeadsAtTheirEnds) {
    struct Case {
        int32_t mode;
        bool atStart;
        bool atEnd;
    };
    for (const Case c :
         {Case{1, false, true}, Case{2, true, false}, Case{3, true, true}, Case{-1, true, true}}) {
        C2DLineShape line;
        line.SetPoints({0, 0}, {200, 0});
        line.SetHeadMode(c.mode);
        line.SetHeadKind(6);
        bool start = false;
        bool end = false;
        for (const draw::DrawRecord& r : DrawRecorded(line)) {
            if (r.op == draw::DrawOp::Polygon) {
                (r.points[0].x < 100 ? start : end) = true;
            }
        }
        EXPECT_EQ(start, c.atStart) << c.mode;
        EXPECT_EQ(end, c.atEnd) << c.mode;
    }
}

TEST_F(LineShapeTest, LinesAndArrowHeadsMatchTheirDrawing) {
    m_document.lineArrowHead = {14.0, 25.0, 1};
    draw::ImageDrawContext image(240, 200);
    image.FillRect({0, 0, 240, 200}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    struct Case {
        int32_t mode;
        int32_t kind;
        int32_t penStyle;
        int32_t penWidth;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 1, 1}, {3, 3, 0, 2},
        {3, 4, 2, 1}, {1, 5, 0, 1}, {3, 6, 3, 1}, {3, 6, 0, 3},
    };
    int32_t y = 15;
    for (const Case& c : cases) {
        C2DLineShape line;
        line.SetPoints({20, y}, {220, y + (c.mode == 3 ? 10 : 0)});
        line.SetColor(draw::Rgb(0, 0, 160));
        line.SetHeadMode(c.mode);
        line.SetHeadKind(c.kind);
        line.SetPenStyle(c.penStyle);
        line.SetPenWidth(c.penWidth);
        line.Draw(image, draw::R2_COPYPEN);
        y += 23;
    }
    ExpectMatchesGolden(image, "objects", "line-shapes", 40);
}

}  // namespace
