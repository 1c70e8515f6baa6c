/*
 * Tests the byte layout of the curve record through WriteRecordBytes and ReadRecordBytes, with a
 * VersionedScene setting the file version that both go by. CurveFields and PointBytes build the
 * expected bytes on their own, without the shape. The layout is the fixed fields, an int
 * membership flag from 6.03 on, then an int count followed by two doubles per point. The tests pin
 * the count at offset 60 with the flag and 56 without, check a full round trip, and separate
 * damaged records, which set the reader's error flag, from readable ones that only fail. For
 * readable records the next record must still start at kSentinel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SurfaceRecordBytes.h"
#include "objects/2DCurveShape.h"
#include "support/ByteSink.h"

namespace {

// The fields before the point count, as a curve record of the given version
// lays them out: colour 0x1E140A, start joined, pen style 1 width 3, on
// all floors, centred outlines 12.5 apart, level 280, and from 6.03 on the
// set membership flag 1.
ByteSink CurveFields(bool membershipFlag) {
    ByteSink bytes;
    // Byte sizes: 4 + 4 + 4 + 12 + 16 + 8 + 8 = 56, so the point count lands at 56, or at 60 after
    // the optional flag.
    bytes.Zeros(4).Int(0x1E140A).Int(2).Zeros(12).Ints({1, 3, 1, 5}).Double(12.5).Double(280.0);
    if (membershipFlag) {
        bytes.Int(1);
    }
    return bytes;
}

std::string PointBytes(const std::vector<CVector2D>& points) {
    ByteSink bytes;
    // A 32-bit count and then 16 bytes per point: x and then y, each a double.
    bytes.Int(static_cast<int32_t>(points.size()));
    for (const CVector2D& p : points) {
        bytes.Double(p.x).Double(p.y);
    }
    return bytes.Bytes();
}

// Every coordinate is exactly representable in binary, so the round trip can be compared with
// plain equality.
const std::vector<CVector2D> kPoints{{1.5, -2.0}, {3.0, 4.0}, {5.25, 6.0}, {-7.0, 0.125}};

// Sets every stored field plus a close mode; the reading test expects that close mode not to come
// back.
C2DCurveShape MakeStoredCurve() {
    C2DCurveShape curve;
    curve.SetColor(0x1E140A);
    curve.SetJoinedEnds(C2DShape::kStartJoined);
    curve.SetPenStyle(1);
    curve.SetPenWidth(3);
    curve.SetOnAllFloors(1);
    curve.SetThicknessMode(C2DShape::kCentredOutlines);
    curve.SetThickness(12.5);
    curve.SetLevelHeight(280.0);
    curve.SetInShapeSet(1);
    curve.SetControlPoints(kPoints);
    curve.SetCloseMode(C2DCurveShape::kClosedFullCurve);
    return curve;
}

TEST(CurveShapeRecordTest, WritesTheGoldenBytesWithTheCountAtSixty) {
    VersionedScene scene;
    const std::string bytes = WriteRecordBytes(MakeStoredCurve());
    EXPECT_EQ(bytes, CurveFields(true).Bytes() + PointBytes(kPoints));
    // 64 bytes before the points, as the 60 bytes of fields plus the 4-byte count, then 16 per
    // point: 64 + 16 × 4 = 128.
    ASSERT_EQ(bytes.size(), 64u + 16u * kPoints.size());
    EXPECT_EQ(bytes.substr(60, 4), ByteSink().Int(4).Bytes());
}

TEST(CurveShapeRecordTest, ReadsBackEverythingButTheCloseMode) {
    VersionedScene scene;
    const C2DCurveShape written = MakeStoredCurve();
    C2DCurveShape read;
    // Reads exactly the bytes just written; outcome.next is what the reader finds after this
    // record.
    const ReadOutcome outcome = ReadRecordBytes(read, WriteRecordBytes(written));
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(read.GetControlPoints(), kPoints);
    EXPECT_EQ(read.GetColor(), written.GetColor());
    EXPECT_EQ(read.GetJoinedEnds(), C2DShape::kStartJoined);
    EXPECT_EQ(read.GetPenStyle(), 1);
    EXPECT_EQ(read.GetPenWidth(), 3);
    EXPECT_EQ(read.IsOnAllFloors(), 1);
    EXPECT_EQ(read.GetThicknessMode(), C2DShape::kCentredOutlines);
    EXPECT_EQ(read.GetThickness(), 12.5);
    EXPECT_EQ(read.GetLevelHeight(), 280.0);
    EXPECT_EQ(read.GetInShapeSet(), 1);
    // The design file keeps close modes apart from the records.
    EXPECT_EQ(read.GetCloseMode(), C2DCurveShape::kOpen);
    EXPECT_EQ(read.IsClosed(), 0);
}

TEST(CurveShapeRecordTest, OlderRecordHasNoMembershipFlagAndStaysInStep) {
    VersionedScene scene;
    // 6.02 is below the 6.03 from which the flag is stored, so the reader must not consume an int
    // for it.
    scene.version = 6.02f;
    const std::string bytes = CurveFields(false).Bytes() + PointBytes(kPoints);
    // Guards the fixture itself: without the flag the count sits 4 bytes earlier.
    ASSERT_EQ(bytes.substr(56, 4), ByteSink().Int(4).Bytes());
    C2DCurveShape read;
    const ReadOutcome outcome = ReadRecordBytes(read, bytes);
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(read.GetControlPoints(), kPoints);
    // With no flag in the record, membership keeps its default of 0.
    EXPECT_EQ(read.GetInShapeSet(), 0);
}

// Damaged cases set the reader error, and then the test does not check the following record's
// position. Readable but unusable lists return E_UNEXPECTED or E_FAIL with the reader still in
// step.
TEST(CurveShapeRecordTest, DamagedAndShortRecords) {
    VersionedScene scene;
    const std::string fields = CurveFields(true).Bytes();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::string bytes;
        HRESULT result;
        bool damaged;  // the reader's error flag: the file is refused
        std::size_t points;
    };
    // "One point more than stored" keeps the count of 4 and three points, then 4 stray bytes where
    // the fourth point's 16 should be. "Infinite level" takes the first 48 bytes, through the
    // thickness, then an infinite level and a 0 flag.
    const Case cases[] = {
        {"negative count", fields + ByteSink().Int(-1).Bytes(), E_FAIL, true, 0},
        {"count of 2^30", fields + ByteSink().Int(1 << 30).Double(1).Double(2).Bytes(), E_FAIL,
         true, 0},
        {"one point more than stored",
         fields + PointBytes(kPoints).substr(0, 4 + 16 * 3) + ByteSink().Int(5).Bytes(), E_FAIL,
         true, 0},
        {"cut inside the fields", fields.substr(0, 30), E_FAIL, true, 0},
        {"no points", fields + PointBytes({}), E_UNEXPECTED, false, 0},
        {"one point", fields + PointBytes({{1, 2}}), E_UNEXPECTED, false, 0},
        {"odd count", fields + PointBytes({{0, 0}, {5, 5}, {10, 0}}), S_OK, false, 3},
        {"point not a number", fields + PointBytes({{0, 0}, {nan, 5}}), E_FAIL, false, 0},
        {"infinite level",
         CurveFields(true).Bytes().substr(0, 48) + ByteSink().Double(infinity).Int(0).Bytes() +
             PointBytes(kPoints),
         E_FAIL, false, 0},
    };
    for (const Case& c : cases) {
        C2DCurveShape curve;
        const ReadOutcome outcome = ReadRecordBytes(curve, c.bytes);
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(outcome.readerError, c.damaged) << c.what;
        // The position after a record is checked only when the reader has not flagged the file as
        // damaged.
        if (!c.damaged) {
            EXPECT_EQ(outcome.next, kSentinel) << c.what << ": the next record is read in step";
        }
        // Every failing read leaves the curve with no points; the odd count of 3 is kept whole.
        EXPECT_EQ(curve.GetControlPoints().size(), c.points) << c.what;
    }
}

}  // namespace
