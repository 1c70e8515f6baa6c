/*
 * Drives the document's walk-through: moving the camera, stepping through recorded poses or
 * recorded key commands, the timer tied to the playback mode, and shifting a recording along with
 * the design. The fake views count camera updates, invalidations and repaints, and record hints,
 * the status line and walked keys, which the tests read back after each call.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "document/EditMode.h"

namespace {

using WalkThroughTest = PlanTest;

TEST_F(WalkThroughTest, MoveCameraPlacesTheCameraAndTheMarkerAndPaintsLater) {
    doc->MoveCamera(100.0f, 150.0f, -200.0f, 1.5, -0.25, 0);
    EXPECT_EQ(view3D.eye.x, 100.0f);
    EXPECT_EQ(view3D.eye.z, -200.0f);
    EXPECT_EQ(view3D.heading, 1.5);
    EXPECT_EQ(view3D.pitch, -0.25);
    EXPECT_EQ(view3D.cameraUpdates, 1);
    EXPECT_EQ(doc->GetCameraPlanPose().x, 100.0);
    EXPECT_EQ(doc->GetCameraPlanPose().z, -200.0);
    EXPECT_EQ(planView.hints, std::vector<int>{kCameraMovedHint});
    // MoveCamera only invalidates the 3D view and leaves the repaint for later, as the zero below
    // shows.
    EXPECT_EQ(view3D.invalidations, 1);
    EXPECT_EQ(view3D.repaints, 0);
    EXPECT_EQ(view3D.status.rfind("攝影機", 0), 0u) << view3D.status;

    view3D.status.clear();
    doc->MoveCameraAndRender(1.0f, 2.0f, 3.0f, 0.0, 0.0, 0);
    EXPECT_EQ(view3D.eye.y, 2.0f);
    EXPECT_EQ(view3D.repaints, 1);
    // The render variant paints at once and adds no invalidation of its own.
    EXPECT_EQ(view3D.invalidations, 1);
    EXPECT_FALSE(view3D.status.empty());
}

TEST_F(WalkThroughTest, PosePlaybackStepsUntilItRunsPastAnEnd) {
    CBrowseRecorder& recorder = *doc->BrowseRecorder();
    for (float x : {10.0f, 20.0f, 30.0f}) {
        recorder.poses.push_back(CameraPose::Set(x, 100.0f, 0.0f, 0.5, 0.0));
    }
    // A step returns 0 when it runs past an end and 1 otherwise; in playback mode the step past
    // the end is followed by 1s that leave the camera alone, as in the case with no position,
    // while in show mode it keeps returning 0, and the eye is zeroed first so x 0 means the camera
    // never moved.
    const struct {
        int mode;
        int forward;
        std::optional<std::size_t> start;
        std::vector<int> results;
        std::vector<float> xs;  // the camera after each step
    } cases[] = {
        {EditMode::kShowPlayback, 1, 0, {1, 1, 0, 1, 1}, {20, 30, 30, 30, 30}},
        {EditMode::kShowPlayback, 0, 2, {1, 1, 0, 1}, {20, 10, 10, 10}},
        {EditMode::kShow, 1, 1, {1, 0, 0}, {30, 30, 30}},
        {EditMode::kShowPlayback, 1, std::nullopt, {1, 1}, {0, 0}},
        {EditMode::kNone, 1, std::nullopt, {0}, {0}},
    };
    for (const auto& c : cases) {
        // Labels each case by mode and direction, as mode times ten plus forward.
        SCOPED_TRACE(c.mode * 10 + c.forward);
        view3D.eye = {};
        doc->SetEditMode(c.mode);
        recorder.playPosition = c.start;
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            EXPECT_EQ(doc->StepWalkThrough(c.forward), c.results[i]) << i;
            EXPECT_EQ(view3D.eye.x, c.xs[i]) << i;
        }
    }
}

TEST_F(WalkThroughTest, KeyScriptPlaybackWalksByTheRecordedKeys) {
    PlanTest::WriteBytes(
        PathOf("walk.rcd"),
        "[B]\r\n[H]\r\n<Zazadore_Zeruza_Rididu_Browser_File>\r\nVersion\r\n 1.1\r\n"
        "[E]\r\n[HB]\r\n0,0,0\r\n0\r\n0\r\n[HE]\r\n[TB]\r\n0,0,0\r\n0\r\n0\r\n[TE]\r\n"
        "[PB]\r\n2\r\n0\r\n0\r\n\"CPS_GO_FRONT\"\r\n\"CPS_LOOK_UP\"\r\n[PE]\r\n[END]\r\n");
    // The recording is looked up from the design path, which names walk.dg6 in the folder where
    // walk.rcd was written.
    doc->SetDesignPath(PathOf("walk.dg6").string());
    ASSERT_EQ(doc->LoadBrowseRecording(), 1);
    CBrowseRecorder& recorder = *doc->BrowseRecorder();
    doc->SetEditMode(EditMode::kShowPlayback);
    recorder.playPosition = 0;
    EXPECT_EQ(doc->StepWalkThrough(1), 1);
    EXPECT_EQ(doc->StepWalkThrough(1), 1);
    EXPECT_EQ(doc->StepWalkThrough(1), 1);  // over: nothing more to walk
    recorder.playPosition = 1;
    EXPECT_EQ(doc->StepWalkThrough(0), 1);
    EXPECT_EQ(doc->StepWalkThrough(0), 1);
    // Two keys come from the forward steps and two from the backward ones, and the backward steps
    // record keys other than the forward ones.
    EXPECT_EQ(view3D.walkedKeys, (std::vector<int>{38, 33, 34, 40}));
}

TEST_F(WalkThroughTest, ThePlaybackModeRunsTheWalkThroughTimer) {
    FakeMainWindow window;
    CHousDoc timed(&window);
    timed.SetEditMode(EditMode::kShowPlayback);
    EXPECT_EQ(window.timers.count(IMainWindow::kWalkThroughTimer), 1u);
    timed.SetEditMode(EditMode::kShowWithRecording);
    // Leaving the playback mode stops the timer again.
    EXPECT_EQ(window.timers.count(IMainWindow::kWalkThroughTimer), 0u);
}

TEST_F(WalkThroughTest, ShiftingTheDesignMovesAKeyScriptsEnds) {
    CBrowseRecorder& recorder = *doc->BrowseRecorder();
    recorder.AddCommand("CPS_GO_FRONT");
    recorder.SetHeadPose(0.0f, 0.0f, 0.0f, 0.0, 0.0);
    // The head pose's x grows by the first amount and its z falls by the second, so the plan's
    // second coordinate runs against z.
    doc->ShiftDesign(100.0, 50.0);
    EXPECT_EQ(recorder.headPose.x, 100.0f);
    EXPECT_EQ(recorder.headPose.z, -50.0f);
}

}  // namespace
