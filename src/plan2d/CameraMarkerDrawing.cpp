/*
 * Keeps the document's camera marker in step with the camera and draws it on the plan. Every draw
 * is gated by ShowsCameraMarker: only when a marker exists, never while printing, and never in
 * plan bitmap export mode.
 */
#include "plan2d/CameraMarkerDrawing.h"

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "objects/2DCameraMarker.h"
#include "platform/draw/DrawContext.h"

namespace {

bool ShowsCameraMarker(const draw::DrawContext& dc, CHousDoc& doc) {
    return doc.CameraMarker() != nullptr && !dc.IsPrinting() &&
           doc.GetEditMode() != EditMode::kPlanBitmapExport;
}

}  // namespace

void SyncCameraMarker(CHousDoc& doc) {
    if (C2DCameraMarker* marker = doc.CameraMarker().get()) {
        const CameraPlanPose& pose = doc.GetCameraPlanPose();
        marker->SetPosition(pose.x, pose.z);
        marker->SetHeading(pose.heading);
    }
}

void DrawCameraMarkerOnPlan(draw::DrawContext& dc, CHousDoc& doc) {
    if (ShowsCameraMarker(dc, doc)) {
        doc.CameraMarker()->DrawMarker(dc);
    }
}

void MoveCameraMarkerToCamera(draw::DrawContext& dc, CHousDoc& doc) {
    // Visibility is read once, so the erase and the redraw either both happen or neither does, and
    // the XOR pair stays balanced.
    const bool shown = ShowsCameraMarker(dc, doc);
    if (shown) {
        doc.CameraMarker()->DrawMarker(dc);
    }
    doc.StoreCameraPlanPose();
    SyncCameraMarker(doc);
    if (shown) {
        doc.CameraMarker()->DrawMarker(dc);
    }
}
