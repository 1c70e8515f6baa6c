/*
 * Tests CameraPose arithmetic and nearness, and CBrowseRecorder's key script in memory. It covers
 * the key each command word maps to and that key's reverse, and playing words forward and backward
 * from playPosition. It also covers head and tail poses, which stay unset until set, what Clear
 * and Reset drop, and OffsetPoses moving head and tail only when the recorder holds words.
 */
#include <string>

#include <gtest/gtest.h>

#include "document/BrowseRecorder.h"
#include "document/CameraPose.h"

namespace {

TEST(CameraPose, ArithmeticGivesSetPoses) {
    const CameraPose a = CameraPose::Set(1.0f, 2.0f, 3.0f, 0.5, -0.25, 1);
    const CameraPose b = CameraPose::Set(0.5f, -2.0f, 1.0f, 0.25, 0.25);
    EXPECT_EQ(a.unset, 1);
    // Set with a last argument of 1 marks a pose unset, yet Add gives a set pose from it, and so
    // do Subtract and the other operations checked here.
    const CameraPose sum = CameraPose::Add(a, b);
    EXPECT_EQ(sum.unset, 0);
    EXPECT_FLOAT_EQ(sum.x, 1.5f);
    EXPECT_FLOAT_EQ(sum.y, 0.0f);
    EXPECT_DOUBLE_EQ(sum.heading, 0.75);
    const CameraPose difference = CameraPose::Subtract(a, b);
    EXPECT_FLOAT_EQ(difference.z, 2.0f);
    EXPECT_DOUBLE_EQ(difference.pitch, -0.5);
    // The path bar's step: a + ((b - a) / n) * k lands on b at k = n.
    const CameraPose step = CameraPose::Divide(CameraPose::Subtract(b, a), 4.0);
    const CameraPose end = CameraPose::Add(a, CameraPose::Scale(step, 4.0));
    EXPECT_TRUE(CameraPose::IsNear(end, b));
    EXPECT_EQ(end.unset, 0);
    const CameraPose cleared = CameraPose::Clear();
    EXPECT_EQ(cleared.unset, 0);
    EXPECT_EQ(cleared.x, 0.0f);
    EXPECT_EQ(cleared.heading, 0.0);
    const gfx::Vector3 scaled = CameraPose::ScaleVector3D({1.0f, -2.0f, 4.0f}, 0.5);
    const gfx::Vector3 divided = CameraPose::DivideVector3D({1.0f, -2.0f, 4.0f}, 4.0);
    EXPECT_FLOAT_EQ(scaled.y, -1.0f);
    EXPECT_FLOAT_EQ(divided.z, 1.0f);
}

// Each of x, y, z, heading and pitch may differ by up to a tenth. A difference of 0.1 counts as
// near and 0.1001 does not, and two small differences at once still pass.
TEST(CameraPose, NearMeansEveryDifferenceAtMostATenth) {
    const CameraPose base = CameraPose::Set(0.0f, 5.0f, 0.0f, 1.0, 0.0);
    const struct {
        CameraPose other;
        bool near;
    } cases[] = {
        {CameraPose::Set(0.1f, 5.0f, 0.0f, 1.0, 0.0), true},
        {CameraPose::Set(0.1001f, 5.0f, 0.0f, 1.0, 0.0), false},
        {CameraPose::Set(0.0f, 4.95f, -0.05f, 1.0, 0.0), true},
        {CameraPose::Set(0.0f, 5.0f, 0.0f, 1.1001, 0.0), false},
        {CameraPose::Set(0.0f, 5.0f, 0.0f, 1.0, -0.1001), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraPose::IsNear(base, c.other), c.near) << c.other.x << " " << c.other.y;
    }
}

// Each movement word reverses to its opposite word's key. Shift, time stamp, reserve and unknown
// words give 32 and reverse to themselves, except the shift-pressed word, which gives 16 both
// ways. Matching is case-sensitive, since the lowercase word falls to 32. A key with no opposite,
// such as 65, reverses to 32.
TEST(BrowseRecorder, KeyWordsAndTheirReverses) {
    const struct {
        const char* word;
        int key;
        int reverse;
    } cases[] = {
        {"CPS_SHIFT_PRESSED", 16, 16}, {"CPS_GO_FRONT", 38, 40},      {"CPS_GO_BACK", 40, 38},
        {"CPS_TURN_LEFT", 37, 39},     {"CPS_TURN_RIGHT", 39, 37},    {"CPS_LOOK_UP", 33, 34},
        {"CPS_LOOK_DOWN", 34, 33},     {"CPS_MOVE_DOWN", 35, 36},     {"CPS_MOVE_UP", 36, 35},
        {"CPS_SHIFT_LEFT", 188, 190},  {"CPS_SHIFT_RIGHT", 190, 188}, {"CPS_TIME_STAMP", 32, 32},
        {"CPS_RESERVE", 32, 32},       {"cps_go_front", 32, 32},      {"", 32, 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyFromCommand(c.word), c.key) << c.word;
        EXPECT_EQ(ReverseKey(KeyFromCommand(c.word)), c.reverse) << c.word;
    }
    EXPECT_EQ(ReverseKey(65), 32);
}

TEST(BrowseRecorder, KeyScriptPlaysForwardAndBackward) {
    CBrowseRecorder recorder;
    for (const char* word : {"CPS_GO_FRONT", "CPS_TURN_LEFT", "CPS_LOOK_UP"}) {
        recorder.AddCommand(word);
    }
    // NextKey walks the words from playPosition in order; after the last one, playPosition reads
    // as false.
    recorder.playPosition = 0;
    EXPECT_EQ(recorder.NextKey(), 38);
    EXPECT_EQ(recorder.NextKey(), 37);
    EXPECT_EQ(recorder.NextKey(), 33);
    EXPECT_FALSE(recorder.playPosition);

    // PrevKeyReversed walks back from position 2, returning each word's reverse key, and also ends
    // with playPosition false.
    recorder.playPosition = 2;
    EXPECT_EQ(recorder.PrevKeyReversed(), 34);
    EXPECT_EQ(recorder.PrevKeyReversed(), 39);
    EXPECT_EQ(recorder.PrevKeyReversed(), 40);
    EXPECT_FALSE(recorder.playPosition);
}

TEST(BrowseRecorder, HeadAndTailAreUnsetUntilSet) {
    CBrowseRecorder recorder;
    CameraPose pose;
    EXPECT_EQ(recorder.GetHeadPose(pose), 0);
    EXPECT_EQ(recorder.GetTailPose(pose), 0);
    EXPECT_EQ(recorder.forward, 1);
    recorder.SetTailPose(1.0f, 2.0f, 3.0f, 0.5, 0.25);
    ASSERT_EQ(recorder.GetTailPose(pose), 1);
    EXPECT_EQ(pose.unset, 0);
    EXPECT_FLOAT_EQ(pose.z, 3.0f);
    EXPECT_DOUBLE_EQ(pose.pitch, 0.25);
    // A new design unsets head and tail when there are no words; with words
    // only the words go.
    recorder.Clear();
    EXPECT_EQ(recorder.GetTailPose(pose), 0);
    recorder.SetHeadPose(1.0f, 1.0f, 1.0f, 0.0, 0.0);
    recorder.AddCommand("CPS_GO_FRONT");
    recorder.Clear();
    EXPECT_TRUE(recorder.commands.empty());
    EXPECT_EQ(recorder.GetHeadPose(pose), 1);
    // Reset returns true and unsets the head that Clear left set.
    EXPECT_TRUE(recorder.Reset());
    EXPECT_EQ(recorder.GetHeadPose(pose), 0);
}

TEST(BrowseRecorder, OffsetMovesOnlyAKeyScriptsHeadAndTail) {
    CBrowseRecorder recorder;
    recorder.SetHeadPose(10.0f, 5.0f, 20.0f, 0.0, 0.0);
    recorder.SetTailPose(0.0f, 5.0f, 0.0f, 0.0, 0.0);
    recorder.poses.push_back(CameraPose::Set(1.0f, 1.0f, 1.0f, 0.0, 0.0));
    recorder.OffsetPoses(100.0, 50.0);
    EXPECT_FLOAT_EQ(recorder.headPose.x, 10.0f);  // no words: nothing moves

    recorder.AddCommand("CPS_GO_FRONT");
    recorder.OffsetPoses(100.0, 50.0);
    // With words present, x gains the first offset and z loses the second: head x 10 becomes 110
    // and z 20 becomes -30. The recorded poses stay where they were.
    EXPECT_FLOAT_EQ(recorder.headPose.x, 110.0f);
    EXPECT_FLOAT_EQ(recorder.headPose.z, -30.0f);
    EXPECT_FLOAT_EQ(recorder.tailPose.x, 100.0f);
    EXPECT_FLOAT_EQ(recorder.tailPose.z, -50.0f);
    EXPECT_FLOAT_EQ(recorder.poses[0].x, 1.0f);
}

}  // namespace
