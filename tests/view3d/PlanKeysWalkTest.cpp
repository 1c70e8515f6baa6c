/*
 * Puts the real plan window and the shown 3D view on one document and sends arrow key-down events
 * to the plan, checking how each edit mode decides whether a key walks the 3D camera. The idle
 * mode walks on every press and marks the design modified, and a tool waiting for its first point
 * keeps the camera still. Of the recording modes, only kShowRecording stores a pose for each step,
 * and playback neither moves the camera nor records.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include "../plan2d/PlanWindow.h"
#include "ShownViewFixture.h"
#include "document/BrowseRecorder.h"
#include "document/EditMode.h"

namespace {

// The real plan beside the real 3D view, on one document.
class PlanKeysWalkTest : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        // Opening the plan on the fixture's own document is what lets keys sent to the plan move
        // the camera that the 3D view shows.
        plan.Open(m_doc);
        plan.view->OnInitialUpdate();
        m_view->RepaintNow();
    }
    void TearDown() override {
        // The plan is closed before the base fixture tears down, because the plan was opened on
        // that fixture's document.
        plan.Close();
        ShownViewTest::TearDown();
    }

    // True when the plan took the key.
    bool PlanKey(int keyCode) {
        // Builds a bare key-down event with the plan view as its source and passes it to the
        // view's own handler; ProcessEvent returns false when no handler took it.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(plan.view);
        return plan.view->GetEventHandler()->ProcessEvent(event);
    }

    PlanWindow plan;
};

TEST_F(PlanKeysWalkTest, ArrowKeysInAnIdlePlanWalkTheCameraEveryTime) {
    m_doc.SetWalkStep(5.0);
    m_doc.SetEditModeAndRefresh(EditMode::kNone);
    // Clearing the flag first shows that the walk alone sets it at the end of the loop.
    m_doc.SetDesignModified(0);
    for (int step = 1; step <= 6; ++step) {
        EXPECT_TRUE(PlanKey(WXK_UP));
        // With a walk step of 5, the third press puts the camera at -500 + 15 = -485.
        EXPECT_NEAR(m_view->GetCameraPosition().z, -500.0f + 5.0f * static_cast<float>(step), 1e-3);
    }
    EXPECT_EQ(m_doc.GetDesignModified(), 1);
    const double heading = m_view->GetCameraHeading();
    EXPECT_TRUE(PlanKey(WXK_RIGHT));
    EXPECT_GT(m_view->GetCameraHeading(), heading);
    // The plan's camera marker follows the camera.
    EXPECT_NEAR(m_doc.GetCameraPlanPose().z, m_view->GetCameraPosition().z, 1e-3);

    // While a tool waits for its first point the keys stay in the plan.
    m_doc.SetEditModeAndRefresh(EditMode::kWall);
    const float z = m_view->GetCameraPosition().z;
    EXPECT_FALSE(PlanKey(WXK_UP));
    EXPECT_EQ(m_view->GetCameraPosition().z, z);
}

TEST_F(PlanKeysWalkTest, TheRecordingModeKeepsEachPoseTheKeysWalkTo) {
    m_doc.SetWalkStep(5.0);
    CBrowseRecorder& recorder = *m_doc.BrowseRecorder();
    // This mode takes the key but records nothing; only kShowRecording stores poses.
    m_doc.SetEditMode(EditMode::kShowWithRecording);
    EXPECT_TRUE(PlanKey(WXK_UP));
    EXPECT_TRUE(recorder.poses.empty());

    m_doc.SetEditMode(EditMode::kShowRecording);
    for (int key : {WXK_UP, WXK_LEFT, WXK_DOWN}) {
        EXPECT_TRUE(PlanKey(key));
        ASSERT_FALSE(recorder.poses.empty());
        const CameraPose& pose = recorder.poses.back();
        EXPECT_EQ(pose.unset, 0);
        EXPECT_EQ(pose.z, m_view->GetCameraPosition().z);
        EXPECT_FLOAT_EQ(static_cast<float>(pose.heading),
                        static_cast<float>(m_view->GetCameraHeading()));
        EXPECT_FLOAT_EQ(static_cast<float>(pose.pitch),
                        static_cast<float>(m_view->GetCameraPitch()));
    }
    // Three keys give three poses, so the earlier press in kShowWithRecording added none.
    EXPECT_EQ(recorder.poses.size(), 3u);
    EXPECT_EQ(recorder.recordingModified, 1);

    // Playback holds the keys.
    m_doc.SetEditMode(EditMode::kShowPlayback);
    const float z = m_view->GetCameraPosition().z;
    // The result is ignored here; only the unmoved camera and the unchanged pose count are
    // checked.
    PlanKey(WXK_UP);
    EXPECT_EQ(m_view->GetCameraPosition().z, z);
    EXPECT_EQ(recorder.poses.size(), 3u);
}

}  // namespace
