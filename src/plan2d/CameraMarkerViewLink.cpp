/*
 * Forwards each request of the camera marker's mouse rules to the plan view window, one call per
 * request, adding nothing.
 */
#include "plan2d/CameraMarkerViewLink.h"

#include "plan2d/H2DView.h"

void CCameraMarkerViewLink::ShowToolCursor(int resourceId) {
    m_view.SetToolCursor(resourceId);
}

void CCameraMarkerViewLink::RestoreToolCursor() {
    m_view.RestoreCursor();
}

void CCameraMarkerViewLink::FollowCameraMarker() {
    m_view.FollowCameraMarker();
}

void CCameraMarkerViewLink::RedrawPlanNow() {
    m_view.RedrawNow();
}
