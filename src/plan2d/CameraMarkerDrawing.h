#pragma once

namespace draw {
class DrawContext;
}

class CHousDoc;

// The document's camera marker on the plan. The marker keeps the pose it was
// last drawn at, so that drawing it again in XOR erases exactly what is on
// the plan; only a full repaint and a camera move give it the camera's pose.

// The marker takes the document's camera plan pose: before a full repaint.
void SyncCameraMarker(CHousDoc& doc);

// The marker in XOR at the pose it holds, on the screen only and never in a
// bitmap export.
void DrawCameraMarkerOnPlan(draw::DrawContext& dc, CHousDoc& doc);

// On a plan that shows the marker: erased where it stands, the document
// takes the camera's plan pose, and the marker is drawn there.
void MoveCameraMarkerToCamera(draw::DrawContext& dc, CHousDoc& doc);
