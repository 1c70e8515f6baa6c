/*
 * Tests a list of camera browse points, each a pose plus a dwell in seconds, and the segment
 * helpers that turn a point and its successor into per-frame steps for playback and export. The
 * cases cover indices out of range, insertion order, heading turns that take the short way, the
 * dwell at the last point, and how seconds become frame counts.
 */
#include "view3d/BrowsePointList.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPointListDegree = std::numbers::pi / 180.0;

// Builds a point at the given x, with y fixed at 150 and z at -800. The heading is converted from
// degrees to radians and the pitch is zero, so each test varies only x, heading and seconds.
BrowsePoint At(float x, double headingDegrees, float seconds = BrowsePoint::kNewSeconds) {
    return BrowsePoint{CameraPose::Set(x, 150.0f, -800.0f, headingDegrees * kPointListDegree, 0.0),
                       seconds};
}

TEST(BrowsePointListTest, ReadsAndWritesOutOfRangeAreHarmless) {
    BrowsePointList points;
    points.Append(At(1.0f, 0.0, 3.0f));
    // Indices past either end are ignored by SetSeconds, SetPose and Remove. GetSeconds and
    // GetPoint return kMissingSeconds or a default point instead of failing.
    points.SetSeconds(5, 9.0f);
    points.SetPose(-1, At(7.0f, 0.0).pose);
    points.Remove(3);
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_FLOAT_EQ(points.GetSeconds(0), 3.0f);
    EXPECT_FLOAT_EQ(points.GetSeconds(1), BrowsePointList::kMissingSeconds);
    const BrowsePoint missing = points.GetPoint(-1);
    EXPECT_EQ(missing.pose.x, 0.0f);
    EXPECT_FLOAT_EQ(missing.seconds, BrowsePoint::kNewSeconds);
}

TEST(BrowsePointListTest, InsertBeforeKeepsOrderAndSetPoseKeepsSeconds) {
    BrowsePointList points;
    points.Append(At(1.0f, 0.0));
    points.Append(At(3.0f, 0.0, 4.0f));
    points.InsertBefore(1, At(2.0f, 0.0));
    // An index past the end appends, so the point at x 4 ends up last.
    points.InsertBefore(9, At(4.0f, 0.0));
    points.SetPose(2, At(30.0f, 0.0).pose);
    ASSERT_EQ(points.GetCount(), 4);
    EXPECT_EQ(points.GetPoint(0).pose.x, 1.0f);
    EXPECT_EQ(points.GetPoint(1).pose.x, 2.0f);
    EXPECT_EQ(points.GetPoint(2).pose.x, 30.0f);
    EXPECT_FLOAT_EQ(points.GetPoint(2).seconds, 4.0f);
    EXPECT_EQ(points.GetPoint(3).pose.x, 4.0f);
}

TEST(BrowsePointListTest, SegmentsTakeTheShortWayRoundAndDwellAtTheEnd) {
    struct Case {
        double fromDegrees;
        double toDegrees;
        double turnDegrees;
    };
    // Each case turns the short way. 350 to 10 is +20 degrees rather than -340, and 10 to 350 is
    // -20.
    const Case cases[] = {{350.0, 10.0, 20.0}, {10.0, 350.0, -20.0}, {0.0, 90.0, 90.0}};
    for (const Case& c : cases) {
        BrowsePointList points;
        points.Append(At(0.0f, c.fromDegrees));
        points.Append(At(100.0f, c.toDegrees));
        const BrowseSegment walk = PrepareSegment(points, 0);
        ASSERT_EQ(walk.frames, 40);
        EXPECT_NEAR(walk.step.heading * walk.frames, c.turnDegrees * kPointListDegree, 1e-9)
            << c.fromDegrees << " to " << c.toDegrees;
        const CameraPose arrived = SegmentPose(points, 0, walk, walk.frames);
        EXPECT_NEAR(arrived.x, 100.0f, 1e-3);

        // The last point has no successor, so its segment holds the pose still for its seconds.
        const BrowseSegment dwell = PrepareSegment(points, 1);
        EXPECT_EQ(dwell.frames, 40);
        EXPECT_EQ(dwell.step.x, 0.0f);
        EXPECT_EQ(dwell.step.heading, 0.0);
    }
}

TEST(BrowsePointListTest, FramesFollowTheSeconds) {
    BrowsePointList points;
    for (float seconds : {0.9f, 0.1f, 2.0f, 0.01f}) {
        points.Append(At(0.0f, 0.0, seconds));
    }
    // The counts match 20 frames a second: 0.9 s gives 18, 0.1 s gives 2, and 2 s gives 40.
    EXPECT_EQ(PrepareSegment(points, 0).frames, 18);
    EXPECT_EQ(PrepareSegment(points, 1).frames, 2);
    // Too short for a frame: still one, so playback cannot divide by zero.
    EXPECT_EQ(PrepareSegment(points, 3).frames, 1);
    // The final point's single frame is left out of the export total.
    EXPECT_EQ(CountExportFrames(points), 18 + 2 + 40 + 0);
}

}  // namespace
