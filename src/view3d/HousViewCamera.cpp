/*
 * Keeps the view's camera pose (eye, direction, up, heading, pitch) and pushes it into the wrapped
 * C3DCamera, whose eye and matrices projection and picking read back. SetCameraAngles turns the
 * angles into direction and up vectors, and each setter then calls SetView so the view matrix
 * follows. Orthographic presets save the perspective pose once on entry, frame the selection, the
 * scene or the grid's ground, and RestorePerspective brings the saved pose back. Projection and
 * window mapping use the size last given to SetWindowSize.
 */
#include "view3d/HousViewCamera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "document/CameraPose.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "objects/3DObject.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VectorMath.h"
#include "view3d/3DCamera.h"
#include "view3d/SceneCameraLink.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kMinViewAngle = 30;
constexpr int kMaxViewAngle = 90;
constexpr float kMinFarDistance = 1000.0f;
constexpr float kNearPlane = 1.0f;
// A pick during a placement that misses the view lands here.
constexpr float kOffViewX = -100.0f;
// Below this the ray runs along the plane.
constexpr float kParallelEpsilon = 1e-6f;

// Heading and pitch of each preset, in units of pi.
struct PresetAngles {
    double heading;
    double pitch;
};
// Index is the preset; preset 0 keeps the current pose. Preset 3 has heading 0.5 pi, so the
// direction is (1, 0, 0) and the eye sits at -x looking along +x; preset 5 has pitch 0.5 pi,
// giving direction (0, -1, 0), looking straight down.
constexpr PresetAngles kPresetAngles[] = {
    {0.0, 0.0}, {0.0, 0.0},   {1.0, 0.0},   {0.5, 0.0},   {1.5, 0.0},   {0.0, 0.5},
    {0.0, 1.5}, {0.25, 0.25}, {1.75, 0.25}, {0.75, 0.25}, {1.25, 0.25},
};
constexpr int kPresetCount = static_cast<int>(std::size(kPresetAngles));

float Component(const gfx::Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

CHousViewCamera::CHousViewCamera(C3DCamera& camera, CHousDoc& doc) : m_camera(camera), m_doc(doc) {}

void CHousViewCamera::SetWindowSize(int width, int height) {
    m_windowWidth = width;
    m_windowHeight = height;
}

void CHousViewCamera::SetCameraAngles(double heading, double pitch) {
    const double sinH = std::sin(heading);
    const double cosH = std::cos(heading);
    const double sinP = std::sin(pitch);
    const double cosP = std::cos(pitch);
    // Heading 0 and pitch 0 give direction (0, 0, 1) and up (0, 1, 0); a positive pitch tips the
    // direction downward, and up stays perpendicular to it.
    m_direction = {static_cast<float>(sinH * cosP), static_cast<float>(-sinP),
                   static_cast<float>(cosH * cosP)};
    m_up = {static_cast<float>(sinH * sinP), static_cast<float>(cosP),
            static_cast<float>(cosH * sinP)};
    m_heading = static_cast<float>(NormalizeRadians(heading));
    // A pitch above pi after normalizing is kept as its negative twin, so 1.5 pi is stored as -0.5
    // pi; the heading gets no such shift.
    double normalizedPitch = NormalizeRadians(pitch);
    if (normalizedPitch > kPi) {
        normalizedPitch -= kTwoPi;
    }
    m_pitch = static_cast<float>(normalizedPitch);
}

void CHousViewCamera::UpdateCamera() {
    // Only this method tells the linked scene that the camera moved; the other setters update the
    // view alone.
    m_camera.SetView(m_eye, m_eye + m_direction, m_up);
    if (m_pScene != nullptr) {
        m_pScene->OnCameraMoved(m_heading, m_pitch, m_eye);
    }
}

gfx::Vector3 CHousViewCamera::GetCameraPosition() const {
    // Read back from the wrapped camera, which matches m_eye after each SetView.
    return m_camera.GetEye();
}

void CHousViewCamera::SetCameraPosition(const gfx::Vector3& position) {
    m_eye = position;
    m_camera.SetView(m_eye, m_eye + m_direction, m_up);
}

void CHousViewCamera::GetCameraPose(CameraPose* out) const {
    const gfx::Vector3 eye = GetCameraPosition();
    *out = CameraPose{0, m_heading, m_pitch, eye.x, eye.y, eye.z};
}

void CHousViewCamera::SetCameraPose(const CameraPose* pose) {
    // The position is set first with the old angles; the final SetView rebuilds the view with the
    // new direction and up.
    SetCameraPosition({pose->x, pose->y, pose->z});
    SetCameraAngles(pose->heading, pose->pitch);
    m_camera.SetView(m_eye, m_eye + m_direction, m_up);
}

void CHousViewCamera::ResetCamera() {
    // Only the stored pose changes here; the wrapped camera keeps its view until UpdateCamera or
    // another setter runs.
    m_eye = kResetEye;
    m_direction = {0.0f, 0.0f, 1.0f};
    m_up = {0.0f, 1.0f, 0.0f};
    m_heading = 0.0f;
    m_pitch = 0.0f;
    m_stepLength = 1.0f;
    m_turnStep = 0.5f;
    m_orthoOn = 0;
    m_orthoSize = kDefaultOrthoSize;
    SetCameraAngles(0.0, 0.0);
}

int CHousViewCamera::GetViewAngle(const HousSettings& settings) {
    // A setting of 120 gives 90 and 10 gives 30.
    return std::clamp(settings.viewAngle, kMinViewAngle, kMaxViewAngle);
}

void CHousViewCamera::UpdateProjection(const HousSettings& settings) {
    const float fov = static_cast<float>(GetViewAngle(settings)) * kDegreesToRadians;
    float farDistance = settings.farShow3DDistance;
    // A NaN, infinite or too-short far distance falls back to 1000.
    if (!std::isfinite(farDistance) || farDistance < kMinFarDistance) {
        farDistance = kMinFarDistance;
    }
    const float aspect = static_cast<float>(m_windowWidth) / static_cast<float>(m_windowHeight);
    m_camera.SetProjection(fov, aspect, kNearPlane, farDistance, static_cast<float>(m_orthoSize));
}

void CHousViewCamera::GetPresetBounds(gfx::Vector3* min, gfx::Vector3* max) const {
    // The selection's box wins, then the whole scene's.
    if (m_pScene != nullptr &&
        (m_pScene->GetSelectionBounds(min, max) || m_pScene->GetSceneBounds(min, max))) {
        return;
    }
    // An empty scene frames the ground that the grid covers.
    const HousSettings& settings = m_doc.Settings();
    *min = {0.0f, 0.0f, -static_cast<float>(settings.width)};
    *max = {static_cast<float>(settings.length), 0.0f, 0.0f};
}

void CHousViewCamera::SetOrthoView(int preset) {
    if (preset < 0 || preset >= kPresetCount) {
        return;
    }
    // Saved only when leaving perspective, so moving from one preset to another keeps the first
    // perspective pose for RestorePerspective.
    if (m_orthoOn == 0) {
        SavePerspectiveCamera();
    }
    m_preset = preset;

    gfx::Vector3 min;
    gfx::Vector3 max;
    GetPresetBounds(&min, &max);
    // For a box (0, 0, -400) to (1000, 300, 0): centre (500, 150, -200), hx 500, hy 150, hz 200, h
    // 500.
    const gfx::Vector3 centre = (min + max) / 2.0f;
    const float hx = centre.x - min.x;
    const float hy = centre.y - min.y;
    const float hz = centre.z - min.z;
    const float h = std::max({hx, hy, hz});

    gfx::Vector3 eye = m_eye;
    double heading = m_heading;
    double pitch = m_pitch;
    if (preset != 0) {
        eye = centre;
        heading = kPi * kPresetAngles[preset].heading;
        pitch = kPi * kPresetAngles[preset].pitch;
    }

    // Presets 0 and 7 to 10 keep this size; for h 500 it is about 2145. In the example box
    // frontSize is 1000, sideSize 400 (hz wins) and topSize 1000.
    int size = RoundToInt(std::pow(static_cast<double>(h), 0.96) * 5.5);
    const int frontSize = hy < hx ? 2 * TruncateToInt(hx) : TruncateToInt(hy * 2.2);
    const int sideSize = hy > hz ? TruncateToInt(hy * 2.2) : 2 * TruncateToInt(hz);
    const int topSize = hz < hx ? 2 * TruncateToInt(hx) : TruncateToInt(hz * 2.2);
    switch (preset) {
        case 1:
            // With the example box the eye goes to z -600, two half-depths in front, looking along
            // +z.
            eye.z = centre.z - 2.0f * hz;
            size = frontSize;
            break;
        case 2:
            eye.z = centre.z + 2.0f * hz;
            size = frontSize;
            break;
        case 3:
            eye.x = centre.x - 2.0f * hx;
            size = sideSize;
            break;
        case 4:
            eye.x = centre.x + 2.0f * hx;
            size = sideSize;
            break;
        case 5:
            // The extra 10 keeps the eye off the ground when the box is flat, as with the bare
            // grid.
            eye.y = centre.y + 2.0f * hy + 10.0f;
            size = topSize;
            break;
        case 6:
            eye.y = centre.y - 2.0f * hy - 10.0f;
            size = topSize;
            break;
        case 7:
            // The four corner views look at the centre from two h away on each axis, above the
            // box.
            eye = centre + gfx::Vector3{-2.0f * h, 2.0f * h, -2.0f * h};
            break;
        case 8:
            eye = centre + gfx::Vector3{2.0f * h, 2.0f * h, -2.0f * h};
            break;
        case 9:
            eye = centre + gfx::Vector3{-2.0f * h, 2.0f * h, 2.0f * h};
            break;
        case 10:
            eye = centre + gfx::Vector3{2.0f * h, 2.0f * h, 2.0f * h};
            break;
        default:
            break;
    }
    // A flat or point-sized box gives no height to show: the orthographic
    // matrix would divide by zero.
    m_orthoSize = size > 0 ? size : kDefaultOrthoSize;

    // Position, then angles, then UpdateCamera so the view and the scene both see the final pose
    // before the projection turns orthographic.
    SetCameraPosition(eye);
    SetCameraAngles(heading, pitch);
    UpdateCamera();
    SetOrthoOn(1);
}

void CHousViewCamera::SetOrthoOn(int on) {
    m_orthoOn = on;
    // Any nonzero value selects projection kind 1.
    m_camera.SetProjectionKind(on != 0 ? 1 : 0);
}

void CHousViewCamera::RestorePerspective() {
    // The orthographic flag is left as it is.
    m_heading = m_savedHeading;
    m_pitch = m_savedPitch;
    m_eye = m_savedEye;
    SetCameraAngles(m_heading, m_pitch);
    m_camera.SetView(m_eye, m_eye + m_direction, m_up);
}

void CHousViewCamera::SavePerspectiveCamera() {
    m_savedEye = m_eye;
    m_savedHeading = m_heading;
    m_savedPitch = m_pitch;
}

void CHousViewCamera::BeginOrthoPan() {
    // PanOrtho offsets from this snapshot, so its arguments are totals since the pan began, not
    // steps.
    m_panOrigin = m_camera.GetEye();
    m_panDirection = m_camera.GetLookAt() - m_camera.GetEye();
    m_panUp = m_camera.GetUp();
}

void CHousViewCamera::PanOrtho(float across, float upward) {
    // across moves along direction cross up, upward along up; the look direction is unchanged.
    m_eye = m_panOrigin + across * gfx::Vec3Normalize(gfx::Vec3Cross(m_panDirection, m_panUp)) +
            upward * gfx::Vec3Normalize(m_panUp);
    m_camera.SetView(m_eye, m_eye + m_direction, m_up);
}

POINT CHousViewCamera::ProjectToWindow(float x, float y, float z) const {
    // Clip coordinates are divided by w, then mapped to pixels with y flipped: in an 800x600
    // window, (0.5, 0.5) after the divide lands at (600, 150).
    const gfx::Vector4 p =
        gfx::Vec3Transform({x, y, z}, m_camera.GetView() * m_camera.GetProjection());
    const int halfWidth = m_windowWidth / 2;
    const int halfHeight = m_windowHeight / 2;
    const float windowX = static_cast<float>(halfWidth) + static_cast<float>(halfWidth) * p.x / p.w;
    const float windowY =
        static_cast<float>(halfHeight) - static_cast<float>(halfHeight) * p.y / p.w;
    return POINT{TruncateToInt(windowX), TruncateToInt(windowY)};
}

gfx::Vector3 CHousViewCamera::UnprojectToPlane(POINT windowPoint, int axis, int value) const {
    // The pick's ray: from the eye in perspective, along the view from the
    // pixel's own point in the orthographic presets.
    gfx::Vector3 o{};
    gfx::Vector3 d{0.0f, 0.0f, 1.0f};
    ComputeWorldPickRay(m_camera.GetProjection(), m_camera.GetView(), windowPoint.x, windowPoint.y,
                        m_windowWidth, m_windowHeight, &o, &d);

    float t = 0.0f;
    // t solves origin plus t times direction reaching value on the axis: eye height 160 with d.y
    // -0.5 and value 0 gives t 320. A ray nearly parallel to the plane, or an axis outside 0 to 2,
    // keeps t 0 and returns the ray's origin.
    if (axis >= 0 && axis <= 2 && std::fabs(Component(d, axis)) >= kParallelEpsilon) {
        t = (static_cast<float>(value) - Component(o, axis)) / Component(d, axis);
    }
    gfx::Vector3 hit = o + t * d;
    // t at or below 0 means the plane is not ahead of the ray.
    if (t <= 0.0f && m_doc.GetPlacement().inProgress != 0) {
        hit.x = kOffViewX;
    }
    return hit;
}
