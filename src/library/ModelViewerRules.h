#pragma once

#include <array>

#include "platform/gfx/MathTypes.h"

// How the single-model viewer looks at its model and how the model turns
// under the turntable and the mouse. No window is needed, so the rules run
// headless.

// The viewer's camera for one model.
struct ModelViewerCamera {
    gfx::Vector3 eye;
    gfx::Vector3 lookAt;
    gfx::Vector3 up;
    float fieldOfView = 0.0f;
    float aspect = 1.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
};

// The camera in front of a model of the extent (width, depth, height), its
// box spanning boxMinY..boxMaxY, for a client area of the size given. An
// empty client area gets the aspect 1, as nothing of it shows anyway.
ModelViewerCamera ComputeModelViewerCamera(const std::array<float, 3>& extent, float boxMinY,
                                           float boxMaxY, int clientWidth, int clientHeight);

// The scale the zoom slider's position gives: 1.2 to its power.
double ModelScaleForSliderPosition(int position);

// What a mouse move asks of the viewer.
struct ModelViewerMove {
    bool repaint = false;
    // Added to the model's position.
    float modelDx = 0.0f;
    float modelDy = 0.0f;
};

// The model's turn (yaw about the vertical, tilt about the horizontal) and
// the mouse state that changes it.
class CModelViewerMotion {
public:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kTurntableStep = 0.4f / kPi;
    static constexpr float kDragTurnPerPixel = 0.1f / kPi;
    static constexpr float kDragMovePerPixel = 0.6f;

    [[nodiscard]] float GetYaw() const { return m_yaw; }
    [[nodiscard]] float GetTilt() const { return m_tilt; }
    [[nodiscard]] bool IsLeftHeld() const { return m_leftHeld; }

    void ResetAngles();
    // One turntable step; false, with nothing turned, while the left
    // button holds the model.
    bool TurntableTick();
    void LeftDown(int x, int y);
    void RightDown(int x, int y);
    ModelViewerMove MouseMove(int x, int y, bool leftDown, bool rightDown, bool rightDragMoves);
    // Before a frame: an angle out of its range starts again at 0.
    void NormaliseForPaint();

private:
    float m_yaw = 0.0f;
    float m_tilt = 0.0f;
    bool m_leftHeld = false;
    int m_lastX = 0;
    int m_lastY = 0;
};
