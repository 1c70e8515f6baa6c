/*
 * Checks that RecordVideoFrame, given three poses in turn, moves the 3D camera and the document's
 * plan pose to each one and counts frames, and that its writer produces a file once finished.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ShownViewFixture.h"
#include "document/CameraPose.h"
#include "foundation/DialogSeam.h"
#include "view3d/OutputSizeRules.h"
#include "view3d/VideoRecording.h"

// The view records each pose of the caller's recording and the plan keeps
// where the camera went.
TEST_F(ShownViewTest, RecordedFramesMoveTheCameraAndThePlanPose) {
    // Accepts the size dialog with the width and height texts it already shows, so recording runs
    // without a user.
    CScopedDialogRunner<COutputSizeRules> sizeDialog([](COutputSizeRules& rules) {
        return rules.Accept(rules.Texts().GetWidthText(), rules.Texts().GetHeightText());
    });
    VideoRecording recording;
    recording.path = (m_programFolder.Path() / "walk.avi").string();
    for (int i = 0; i < 3; ++i) {
        // The second value reaches 1.0 on the last frame, which the plan heading mirrors as 2π
        // minus 1.0.
        recording.pose = CameraPose{0,      0.5 * i,
                                    0.0,    10.0f * static_cast<float>(i),
                                    150.0f, -300.0f - 20.0f * static_cast<float>(i)};
        m_view->RecordVideoFrame(&recording);
        // frameIndex counts the frames recorded so far, 1 after the first call.
        EXPECT_EQ(recording.frameIndex, i + 1);
        EXPECT_FLOAT_EQ(m_view->GetCameraPosition().x, recording.pose.x);
        EXPECT_FLOAT_EQ(m_view->GetCameraPosition().z, recording.pose.z);
        EXPECT_NEAR(m_doc.GetCameraPlanPose().x, recording.pose.x, 1e-4);
        EXPECT_NEAR(m_doc.GetCameraPlanPose().z, recording.pose.z, 1e-4);
    }
    // The plan turns the other way round.
    EXPECT_NEAR(m_doc.GetCameraPlanPose().heading, 2.0 * M_PI - 1.0, 1e-5);
    ASSERT_TRUE(recording.writer);
    EXPECT_EQ(recording.writer->FramesWritten(), 3);
    // The file only exists after Finish, so the check comes after it.
    EXPECT_TRUE(recording.writer->Finish());
    EXPECT_TRUE(std::filesystem::exists(recording.path));
    EXPECT_TRUE(m_messages.empty());
}
