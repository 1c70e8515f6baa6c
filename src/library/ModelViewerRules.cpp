/*
 * Computes the viewer's camera and zoom scale and tracks the model's yaw and tilt, in radians,
 * under turntable ticks and mouse drags. LeftDown or RightDown set the drag origin, each MouseMove
 * measures from the last point and updates it, and NormaliseForPaint runs before a frame is drawn.
 */
#include "library/ModelViewerRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 2.0f * CModelViewerMotion::kPi;
constexpr float kFieldOfView = CModelViewerMotion::kPi / 4.0f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 15000.0f;
constexpr float kSliderZoomBase = 1.2f;

// Adds or removes one turn at most, which brings an angle back into [0, 2π) only while it lies
// within one turn of that range, as a single drag step from a wrapped angle does.
float WrapOnce(float angle) {
    if (angle < 0.0f) {
        return angle + kTwoPi;
    }
    if (angle >= kTwoPi) {
        return angle - kTwoPi;
    }
    return angle;
}

}  // namespace

ModelViewerCamera ComputeModelViewerCamera(const std::array<float, 3>& extent, float boxMinY,
                                           float boxMaxY, int clientWidth, int clientHeight) {
    const float largest = std::max({extent[0], extent[1], extent[2]});
    const float centreHeight = (boxMinY + boxMaxY) / 2.0f;
    ModelViewerCamera camera;
    // The eye stands level with the box's mid-height, back by twice the largest extent plus 40: a
    // box 0..80 high with a largest extent of 100 puts the eye at (0, 40, -240).
    camera.eye = {0.0f, centreHeight, -(2.0f * largest + 40.0f)};
    camera.lookAt = {0.0f, centreHeight, 0.0f};
    camera.up = {0.0f, 1.0f, 0.0f};
    camera.fieldOfView = kFieldOfView;
    camera.aspect = clientWidth > 0 && clientHeight > 0
                        ? static_cast<float>(clientWidth) / static_cast<float>(clientHeight)
                        : 1.0f;
    camera.nearPlane = kNearPlane;
    camera.farPlane = kFarPlane;
    return camera;
}

double ModelScaleForSliderPosition(int position) {
    // Position 0 gives 1, 2 gives 1.44 and -1 about 0.833.
    return std::pow(static_cast<double>(kSliderZoomBase), position);
}

void CModelViewerMotion::ResetAngles() {
    m_yaw = 0.0f;
    m_tilt = 0.0f;
}

bool CModelViewerMotion::TurntableTick() {
    if (m_leftHeld) {
        return false;
    }
    // The yaw is not wrapped here; NormaliseForPaint sets it back to 0 once it passes 2π.
    m_yaw += kTurntableStep;
    return true;
}

void CModelViewerMotion::LeftDown(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    m_leftHeld = true;
}

void CModelViewerMotion::RightDown(int x, int y) {
    m_lastX = x;
    m_lastY = y;
}

ModelViewerMove CModelViewerMotion::MouseMove(int x, int y, bool leftDown, bool rightDown,
                                              bool rightDragMoves) {
    ModelViewerMove move;
    const int dx = x - m_lastX;
    const int dy = y - m_lastY;
    if (rightDown && rightDragMoves) {
        move.modelDx = kDragMovePerPixel * static_cast<float>(dx);
        move.modelDy = -kDragMovePerPixel * static_cast<float>(dy);
        move.repaint = true;
        // Each move counts from the last point, so the model follows the
        // pointer rather than running ahead of it.
        m_lastX = x;
        m_lastY = y;
    }
    // A move without the left button ends the hold, so the turntable turns again, yet any
    // right-drag movement is still returned.
    if (!leftDown) {
        m_leftHeld = false;
        return move;
    }
    m_yaw += kDragTurnPerPixel * static_cast<float>(dx);
    // Past a quarter turn the model shows its back, so the tilt goes the
    // other way and dragging down always tips the near side alike.
    if (m_yaw <= kPi / 2.0f || m_yaw > 3.0f * kPi / 2.0f) {
        m_tilt += kDragTurnPerPixel * static_cast<float>(dy);
    } else {
        m_tilt -= kDragTurnPerPixel * static_cast<float>(dy);
    }
    m_yaw = WrapOnce(m_yaw);
    m_tilt = WrapOnce(m_tilt);
    m_lastX = x;
    m_lastY = y;
    move.repaint = true;
    return move;
}

void CModelViewerMotion::NormaliseForPaint() {
    // An angle outside [0, 2π] restarts at 0 rather than wrapping, so the turntable's remainder is
    // dropped.
    if (m_yaw < 0.0f || m_yaw > kTwoPi) {
        m_yaw = 0.0f;
    }
    if (m_tilt < 0.0f || m_tilt > kTwoPi) {
        m_tilt = 0.0f;
    }
}
