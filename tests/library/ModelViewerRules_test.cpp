/*
 * Checks the window-free rules behind the model viewer: where ComputeModelViewerCamera puts the
 * camera, how zoom slider positions become scales, how CModelViewerMotion turns left drags, right
 * drags and turntable ticks into yaw, tilt and model moves, and when HousSettings let the preview
 * turn.
 */
#include "library/ModelViewerRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "document/HousSettings.h"
#include "library/PreviewTurnSetting.h"

namespace {

constexpr float kPi = CModelViewerMotion::kPi;
constexpr float kTwoPi = 2.0f * kPi;

// One camera expectation: the model's extent and vertical box, the window size, and the expected
// eye height, eye distance and aspect.
struct CameraCase {
    std::array<float, 3> extent;  // width, depth, height
    float boxMinY;
    float boxMaxY;
    int width;
    int height;
    float eyeY;
    float eyeZ;
    float aspect;
};

// The eye looks along z at half the box height, so 10 to 110 gives 60; both distances fit minus
// twice the largest extent minus 40 (200 gives -440, 100 gives -240), and aspect is width over
// height, or 1 when either is 0.
TEST(ModelViewerCamera, StandsInFrontOfTheModelAtHalfItsHeight) {
    const CameraCase cases[] = {
        {{200, 100, 50}, 0, 50, 400, 300, 25, -440, 4.0f / 3.0f},
        {{200, 100, 50}, -25, 25, 220, 180, 0, -440, 220.0f / 180.0f},
        {{30, 20, 100}, 10, 110, 100, 100, 60, -240, 1.0f},
        // A window without height shows nothing and must not divide by it.
        {{200, 100, 50}, 0, 50, 400, 0, 25, -440, 1.0f},
        {{200, 100, 50}, 0, 50, 0, 300, 25, -440, 1.0f},
    };
    for (const CameraCase& c : cases) {
        const ModelViewerCamera camera =
            ComputeModelViewerCamera(c.extent, c.boxMinY, c.boxMaxY, c.width, c.height);
        SCOPED_TRACE(c.eyeZ);
        EXPECT_FLOAT_EQ(camera.eye.x, 0.0f);
        EXPECT_FLOAT_EQ(camera.eye.y, c.eyeY);
        EXPECT_FLOAT_EQ(camera.eye.z, c.eyeZ);
        EXPECT_FLOAT_EQ(camera.lookAt.x, 0.0f);
        EXPECT_FLOAT_EQ(camera.lookAt.y, c.eyeY);
        EXPECT_FLOAT_EQ(camera.lookAt.z, 0.0f);
        EXPECT_FLOAT_EQ(camera.up.y, 1.0f);
        EXPECT_FLOAT_EQ(camera.aspect, c.aspect);
        EXPECT_FLOAT_EQ(camera.fieldOfView, kPi / 4.0f);
        EXPECT_FLOAT_EQ(camera.nearPlane, 1.0f);
        EXPECT_FLOAT_EQ(camera.farPlane, 15000.0f);
    }
}

// Scale is 1.2 to the position's power: -1 gives 1 / 1.2 = 0.8333, -10 about 0.1615.
TEST(ModelViewerZoom, SliderPositionsGivePowersOfOnePointTwo) {
    const std::pair<int, double> cases[] = {
        {-10, 0.16151}, {-1, 0.83333}, {0, 1.0}, {1, 1.2}, {10, 6.19174}};
    for (const auto& [position, scale] : cases) {
        EXPECT_NEAR(ModelScaleForSliderPosition(position), scale, 1e-4) << position;
    }
}

// Ten pixels left take 1 / pi off the yaw, which wraps from 0 to 2 pi - 1 / pi.
TEST(ModelViewerMotion, DraggingLeftTenPixelsTurnsOneOverPiKeptWithinACircle) {
    CModelViewerMotion motion;
    motion.LeftDown(100, 50);
    const ModelViewerMove move = motion.MouseMove(90, 50, true, false, false);
    EXPECT_TRUE(move.repaint);
    EXPECT_NEAR(motion.GetYaw(), kTwoPi - 1.0f / kPi, 1e-5);
    EXPECT_FLOAT_EQ(motion.GetTilt(), 0.0f);
    // And back: the turn wraps the other way.
    motion.MouseMove(100, 50, true, false, false);
    EXPECT_NEAR(motion.GetYaw(), 0.0f, 1e-5);
}

TEST(ModelViewerMotion, DraggingDownTipsTheNearSideAlikeFacingFrontOrBack) {
    // Facing front the tilt grows; past a quarter turn it shrinks.
    struct Case {
        int turnPixels;
        float tilt;
    };
    // Dragging 20 left leaves the yaw 2 / pi short of a full turn, within a quarter turn of the
    // front; 60 right gives 6 / pi, about 1.91, past a quarter turn, so the same drag down lowers
    // the tilt, which wraps below 0.
    const Case cases[] = {{0, 1.0f / kPi}, {-20, 1.0f / kPi}, {60, kTwoPi - 1.0f / kPi}};
    for (const Case& c : cases) {
        CModelViewerMotion motion;
        motion.LeftDown(0, 0);
        motion.MouseMove(c.turnPixels, 0, true, false, false);
        motion.MouseMove(c.turnPixels, 10, true, false, false);
        EXPECT_NEAR(motion.GetTilt(), c.tilt, 1e-5) << c.turnPixels;
        EXPECT_GE(motion.GetTilt(), 0.0f);
        EXPECT_LT(motion.GetTilt(), kTwoPi);
    }
}

// Each tick adds 0.4 / pi to the yaw and returns true, but not while the left button is held.
TEST(ModelViewerMotion, TheTurntableStepsUnlessTheLeftButtonHolds) {
    CModelViewerMotion motion;
    EXPECT_TRUE(motion.TurntableTick());
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.4f / kPi);
    motion.LeftDown(5, 5);
    EXPECT_FALSE(motion.TurntableTick());
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.4f / kPi);
    // A move without the button lets go of the model.
    motion.MouseMove(6, 5, false, false, false);
    EXPECT_FALSE(motion.IsLeftHeld());
    EXPECT_TRUE(motion.TurntableTick());
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.8f / kPi);
}

TEST(ModelViewerMotion, ATurnPastTheCircleStartsAgainAtTheNextFrame) {
    CModelViewerMotion motion;
    int ticks = 0;
    // Forty-nine ticks give 19.6 / pi, about 6.24, still within 2 pi; the fiftieth reaches 20 /
    // pi, about 6.37, and ends the loop.
    while (motion.GetYaw() <= kTwoPi) {
        motion.TurntableTick();
        ASSERT_LT(++ticks, 100);
    }
    EXPECT_EQ(ticks, 50);
    motion.NormaliseForPaint();
    // Past the circle the yaw returns to exactly 0, not to the 0.08 left over beyond 2 pi.
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.0f);
    // Within the circle the frame keeps the turn.
    motion.TurntableTick();
    motion.NormaliseForPaint();
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.4f / kPi);
}

TEST(ModelViewerMotion, RightDragMovesTheModelWithThePointerOnlyWhereEnabled) {
    CModelViewerMotion motion;
    motion.RightDown(10, 10);
    // The last argument enables moving; 10 pixels right and 5 down give 6 and -3, so each pixel
    // moves 0.6 with y reversed.
    ModelViewerMove move = motion.MouseMove(20, 15, false, true, true);
    EXPECT_TRUE(move.repaint);
    EXPECT_FLOAT_EQ(move.modelDx, 6.0f);
    EXPECT_FLOAT_EQ(move.modelDy, -3.0f);
    // The next step counts from where the last one ended.
    move = motion.MouseMove(30, 15, false, true, true);
    EXPECT_FLOAT_EQ(move.modelDx, 6.0f);
    EXPECT_FLOAT_EQ(move.modelDy, 0.0f);

    // With moving disabled the right drag neither repaints nor moves, and it never turns the
    // model.
    move = motion.MouseMove(50, 40, false, true, false);
    EXPECT_FALSE(move.repaint);
    EXPECT_FLOAT_EQ(move.modelDx, 0.0f);
    EXPECT_FLOAT_EQ(motion.GetYaw(), 0.0f);
}

TEST(PreviewTurnGate, TurnsOnlyOnHardwareWithTheSettingOn) {
    struct Case {
        int hardware;
        int previewTurn;
        bool available;
        bool on;
    };
    // Hardware 64 makes turning available, 32 does not; it is on only when available and
    // previewTurn is 1.
    const Case cases[] = {{64, 1, true, true}, {64, 0, true, false}, {32, 1, false, false}};
    for (const Case& c : cases) {
        HousSettings settings;
        settings.hardware = c.hardware;
        settings.previewTurn = c.previewTurn;
        EXPECT_EQ(IsPreviewTurnAvailable(settings), c.available) << c.hardware;
        EXPECT_EQ(IsPreviewTurnOn(settings), c.on) << c.hardware << " " << c.previewTurn;
    }
}

}  // namespace
