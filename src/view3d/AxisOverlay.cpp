#include "view3d/AxisOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/MaterialEmissive.h"
#include "platform/draw/DrawTypes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/LightMaterial.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VectorMath.h"
#include "view3d/3DCamera.h"
#include "view3d/AxisLabelAtlas.h"
#include "view3d/HousViewCamera.h"

namespace {

constexpr float kDistanceAhead = 50.0f;
constexpr float kCornerFraction = 0.95f;
constexpr float kAxisLength = 1.4285714f;
constexpr int kLabelRise = 20;
// Back-buffer pixels kept between the glyph and an edge it is moved from.
constexpr int kEdgeGap = 4;
// In perspective the axis ends lie nearer or farther than the origin and
// move a little more or less than it; another pass takes up the rest.
constexpr int kFitPasses = 3;

void DrawOverlayLine(gfx::Device& device, const gfx::Vector3& from, const gfx::Vector3& to,
                     draw::COLORREF color) {
    gfx::Material material;
    SetMaterialEmissive(material, color, 1.0f);
    material.diffuse.a = 1.0f;
    device.SetTransform(gfx::TransformType::World, gfx::MatrixIdentity());
    device.SetMaterial(material);
    device.SetTexture(0, nullptr);
    device.SetFVF(gfx::kFvfXyz);
    const gfx::Vector3 line[2] = {from, to};
    device.DrawPrimitiveUP(gfx::PrimitiveType::LineList, 1, line, sizeof(gfx::Vector3));
}

// The back-buffer pixels the glyph covers: its lines' ends and its labels'
// cells.
struct PixelBox {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();

    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

PixelBox GlyphBox(const CHousViewCamera& camera, const AxisOverlayLayout& layout,
                  int backBufferWidth, int backBufferHeight) {
    const int windowWidth = std::max(camera.GetWindowWidth(), 1);
    const int windowHeight = std::max(camera.GetWindowHeight(), 1);
    const AxisOverlayPoints& points = layout.points;
    PixelBox box;
    for (const gfx::Vector3& point : {points.origin, points.xEnd, points.upEnd, points.depthEnd}) {
        const POINT window = camera.ProjectToWindow(point.x, point.y, point.z);
        box.Add(window.x * backBufferWidth / windowWidth,
                window.y * backBufferHeight / windowHeight);
    }
    for (const AxisLabelSpot& spot : layout.spots) {
        const int left = spot.left - CAxisLabelAtlas::kCellMargin;
        box.Add(left, spot.top);
        box.Add(left + CAxisLabelAtlas::kCellSize, spot.top + CAxisLabelAtlas::kCellSize);
    }
    return box;
}

// The world move across the view that carries the point by the given
// back-buffer pixels (right and down).
gfx::Vector3 MoveAcrossView(const C3DCamera& camera, const gfx::Vector3& point, int right, int down,
                            int backBufferWidth, int backBufferHeight) {
    const gfx::Matrix& view = camera.GetView();
    const gfx::Matrix& projection = camera.GetProjection();
    const gfx::Vector3 viewRight{view.m[0][0], view.m[1][0], view.m[2][0]};
    const gfx::Vector3 viewUp{view.m[0][1], view.m[1][1], view.m[2][1]};
    const gfx::Vector3 viewAhead{view.m[0][2], view.m[1][2], view.m[2][2]};
    // What the projection divides by: the depth in perspective, 1 in an
    // orthographic view.
    const float depth = gfx::Vec3Dot(point, viewAhead) + view.m[3][2];
    const float divisor = depth * projection.m[2][3] + projection.m[3][3];
    const float across = 2.0f * static_cast<float>(right) / static_cast<float>(backBufferWidth) *
                         divisor / projection.m[0][0];
    const float upward = -2.0f * static_cast<float>(down) / static_cast<float>(backBufferHeight) *
                         divisor / projection.m[1][1];
    return across * viewRight + upward * viewUp;
}

}  // namespace

bool IsAxisOverlayShown(const CHousDoc& doc) {
    const int mode = doc.GetEditMode();
    return mode != EditMode::kPlanPrint && mode != EditMode::kPrintPreview &&
           doc.GetShowMode() == 0;
}

AxisOverlayPoints ComputeAxisOverlayPoints(const C3DCamera& camera, int viewAngleDegrees,
                                           int windowWidth, int windowHeight) {
    const int halfAngle = viewAngleDegrees / 2;
    const auto perspectiveHalfHeight =
        static_cast<float>(kDistanceAhead * std::tan(static_cast<double>(halfAngle) * kPi / 180.0));
    float halfHeight = perspectiveHalfHeight;
    float halfWidth =
        halfHeight * static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    float distanceAhead = kDistanceAhead;
    float axisLength = kAxisLength;
    if (camera.GetProjectionKind() != 0) {
        // An orthographic view shows one rectangle at every depth, the one
        // its matrix scales to -1..1. The glyph keeps the share of the view
        // it has in perspective, and stands halfway into the depth shown so
        // that no axis of it reaches out of that depth.
        const gfx::Matrix& projection = camera.GetProjection();
        halfWidth = 1.0f / projection.m[0][0];
        halfHeight = 1.0f / projection.m[1][1];
        axisLength = kAxisLength * halfHeight / perspectiveHalfHeight;
        distanceAhead = (camera.GetNear() + camera.GetFar()) / 2.0f;
    }
    const gfx::Vector3 ahead = camera.GetLookAt() - camera.GetEye();
    const gfx::Vector3 centre = camera.GetEye() + distanceAhead * ahead;
    const gfx::Vector3 down = -gfx::Vec3Normalize(camera.GetUp());
    // direction x up points to the left in a left-handed frame.
    const gfx::Vector3 left = gfx::Vec3Normalize(camera.GetSide());

    AxisOverlayPoints points;
    points.origin = centre + kCornerFraction * (halfWidth * left + halfHeight * down);
    points.xEnd = points.origin + gfx::Vector3{axisLength, 0.0f, 0.0f};
    points.upEnd = points.origin + gfx::Vector3{0.0f, axisLength, 0.0f};
    points.depthEnd = points.origin + gfx::Vector3{0.0f, 0.0f, -axisLength};
    return points;
}

void DrawAxisOverlay(gfx::Device& device, const AxisOverlayPoints& points) {
    // The scene may leave its relief stage running over stage 1 with a
    // surface's texture; the lines take their own colour alone.
    device.SetTextureStageState(1, gfx::TextureStageState::ColorOp, gfx::kTopDisable);
    device.SetTextureStageState(1, gfx::TextureStageState::AlphaOp, gfx::kTopDisable);
    device.SetRenderState(gfx::RenderState::ZEnable, 0);
    DrawOverlayLine(device, points.origin, points.xEnd, draw::Rgb(255, 0, 0));
    DrawOverlayLine(device, points.origin, points.upEnd, draw::Rgb(0, 0, 255));
    DrawOverlayLine(device, points.origin, points.depthEnd, draw::Rgb(0, 255, 0));
    device.SetRenderState(gfx::RenderState::ZEnable, 1);
}

std::array<AxisLabelSpot, 3> ComputeAxisLabelSpots(const CHousViewCamera& camera,
                                                   const AxisOverlayPoints& points,
                                                   int backBufferWidth, int backBufferHeight) {
    const int windowWidth = std::max(camera.GetWindowWidth(), 1);
    const int windowHeight = std::max(camera.GetWindowHeight(), 1);
    const auto spot = [&](char letter, const gfx::Vector3& end, uint32_t colour) {
        const POINT window = camera.ProjectToWindow(end.x, end.y, end.z);
        return AxisLabelSpot{letter, window.x * backBufferWidth / windowWidth,
                             (window.y - kLabelRise) * backBufferHeight / windowHeight, colour};
    };
    return {spot('x', points.xEnd, 0xFFFF0000u), spot('z', points.upEnd, 0xFF0000FFu),
            spot('y', points.depthEnd, 0xFF00FF00u)};
}

AxisOverlayLayout LayOutAxisOverlay(const C3DCamera& camera, const CHousViewCamera& viewCamera,
                                    int viewAngleDegrees, int backBufferWidth,
                                    int backBufferHeight) {
    AxisOverlayLayout layout;
    layout.points = ComputeAxisOverlayPoints(camera, viewAngleDegrees, viewCamera.GetWindowWidth(),
                                             viewCamera.GetWindowHeight());
    layout.spots =
        ComputeAxisLabelSpots(viewCamera, layout.points, backBufferWidth, backBufferHeight);
    for (int pass = 0; pass < kFitPasses; ++pass) {
        const PixelBox box = GlyphBox(viewCamera, layout, backBufferWidth, backBufferHeight);
        // The left and bottom edges win where the view is too small for
        // the glyph: it belongs in that corner.
        const int right = box.left < kEdgeGap ? kEdgeGap - box.left
                                              : std::min(0, backBufferWidth - kEdgeGap - box.right);
        const int down = box.bottom > backBufferHeight - kEdgeGap
                             ? backBufferHeight - kEdgeGap - box.bottom
                             : std::max(0, kEdgeGap - box.top);
        if (right == 0 && down == 0) {
            break;
        }
        const gfx::Vector3 move = MoveAcrossView(camera, layout.points.origin, right, down,
                                                 backBufferWidth, backBufferHeight);
        for (gfx::Vector3* point : {&layout.points.origin, &layout.points.xEnd,
                                    &layout.points.upEnd, &layout.points.depthEnd}) {
            *point = *point + move;
        }
        layout.spots =
            ComputeAxisLabelSpots(viewCamera, layout.points, backBufferWidth, backBufferHeight);
    }
    return layout;
}

void DrawAxisOverlayWithLabels(gfx::Device& device, CAxisLabelAtlas& labels,
                               const AxisOverlayPoints& points,
                               const std::array<AxisLabelSpot, 3>& spots) {
    for (const AxisLabelSpot& spot : spots) {
        labels.DrawLetter(device, spot.letter, static_cast<float>(spot.left),
                          static_cast<float>(spot.top), spot.colour);
    }
    DrawAxisOverlay(device, points);
}
