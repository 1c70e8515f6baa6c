/*
 * Handles mouse input on the plan's camera marker: a press on it, a drag that moves the camera,
 * and a drag of its turn handle that turns it. The hover flags are set by moves with no button
 * down, and clickOnCameraMarker is set by PressAt. A drag acts only when its press began on the
 * marker or the handle. Client pixels are mapped twice: without the scroll origin to match the
 * marker's drawn frame, and with it for camera positions.
 */
#include "plan2d/CameraMarkerInput.h"

#include <cmath>

#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCameraMarker.h"
#include "plan2d/PlanEditModeClass.h"
#include "plan2d/PlanHitTest.h"
#include "plan2d/PlanMapping.h"
#include "plan2d/PlanViewState.h"

POINT CCameraMarkerInput::MarkerFramePoint(POINT client) const {
    const HousSettings& settings = m_doc.Settings();
    const draw::Mapping mapping =
        ComputePlanMapping(settings.length, settings.width, m_doc.GetPlanZoomFactor(),
                           m_doc.GetRulerMargin(), 1.0)
            .ToMapping();
    // The marker was drawn with the plan origin taken off, which is the
    // scroll position: the pixel converts without it.
    const CVector2D point = ::ClientToLogical(mapping, client, POINT{0, 0});
    return POINT{RoundToInt(point.x), RoundToInt(point.y)};
}

void CCameraMarkerInput::PlanPointAt(POINT client, double& x, double& y) const {
    const HousSettings& settings = m_doc.Settings();
    const draw::Mapping mapping =
        ComputePlanMapping(settings.length, settings.width, m_doc.GetPlanZoomFactor(),
                           m_doc.GetRulerMargin(), 1.0)
            .ToMapping();
    const CVector2D logical = ::ClientToLogical(mapping, client, m_doc.GetPlanViewOrigin());
    x = logical.x;
    // The logical y is negated to give the camera's z, which DragCameraMarker passes as the third
    // coordinate.
    y = -logical.y;
}

bool CCameraMarkerInput::IsOnCameraMarker(POINT client) const {
    const C2DCameraMarker* marker = m_doc.CameraMarker().get();
    return marker != nullptr &&
           ::IsOnCameraMarker(MarkerFramePoint(client), marker->GetMarkerBox());
}

bool CCameraMarkerInput::IsOnTurnHandle(POINT client) const {
    if (m_doc.CameraMarker() == nullptr) {
        return false;
    }
    // The drawn line runs from (left, top) to (right, bottom).
    const RECT& line = m_doc.GetCameraMarkerRects()[1];
    const POINT at = MarkerFramePoint(client);
    // The distance is taken to the line's (right, bottom) end; offsets of 3 and 4 give 5, which
    // counts as on the handle when kTurnReach is at least 5.
    const double dx = at.x - line.right;
    const double dy = at.y - line.bottom;
    return std::hypot(dx, dy) <= kTurnReach;
}

int CCameraMarkerInput::HoverCursor() const {
    // Turn hover wins over move hover; 0 means neither applies, and PressAt then leaves the cursor
    // alone.
    if (m_flags.cameraTurnHover != 0) {
        return kTurnCursor;
    }
    return m_flags.cameraMoveHover != 0 ? kMoveCursor : 0;
}

bool CCameraMarkerInput::PressAt(POINT client) {
    if (const int cursor = HoverCursor(); cursor != 0) {
        m_view.ShowToolCursor(cursor);
    }
    // A press that starts a turn must not also start a selection rectangle.
    m_flags.clickOnCameraMarker = IsOnCameraMarker(client) || m_flags.cameraTurnHover != 0 ? 1 : 0;
    return m_flags.clickOnCameraMarker != 0;
}

bool CCameraMarkerInput::OnLeftDown(POINT client) {
    const bool onMarker = PressAt(client);
    // With a show mode set, every press returns true once PressAt has recorded whether it landed
    // on the marker.
    if (m_doc.GetShowMode() != 0) {
        return true;
    }
    // A press on the marker while a drawing is in progress is left to the drawing.
    if (!onMarker || m_doc.IsDrawingInProgress()) {
        return false;
    }
    m_doc.SetEditModeAndRefresh(0);
    m_view.ShowToolCursor(m_flags.cameraTurnHover != 0 ? kTurnCursor : kMoveCursor);
    return true;
}

bool CCameraMarkerInput::OnMouseMove(POINT client, bool leftDown) {
    // Moving is tried first; a turn is only considered when the move declines the event.
    return DragCameraMarker(client, leftDown) || TurnCameraMarker(client, leftDown);
}

bool CCameraMarkerInput::DragCameraMarker(POINT client, bool leftDown) {
    // No move during a placement, while over the turn handle, or while drawing outside show mode.
    if (m_doc.GetPlacement().inProgress != 0 || m_flags.cameraTurnHover != 0 ||
        (m_doc.IsDrawingInProgress() && m_doc.GetShowMode() == 0)) {
        return false;
    }
    const bool dragging = leftDown && m_flags.clickOnCameraMarker != 0;
    // A drag begun elsewhere crosses the marker without it taking the move.
    if (!dragging && (leftDown || !IsOnCameraMarker(client))) {
        // Leaving the marker with no button down clears the move hover once and restores the tool
        // cursor.
        if (!leftDown && m_flags.cameraMoveHover != 0) {
            m_flags.cameraMoveHover = 0;
            m_view.RestoreToolCursor();
        }
        return false;
    }
    m_flags.cameraMoveHover = 1;
    m_view.ShowToolCursor(kMoveCursor);
    if (dragging) {
        double x = 0.0;
        double y = 0.0;
        PlanPointAt(client, x, y);
        // Only x and z change; the camera keeps its height.
        m_doc.SetCameraPosition(static_cast<float>(x), m_doc.GetCameraPosition().y,
                                static_cast<float>(y));
        m_view.FollowCameraMarker();
        m_doc.Repaint3DView();
        m_doc.SetDesignModified(1);
    }
    return true;
}

bool CCameraMarkerInput::TurnCameraMarker(POINT client, bool leftDown) {
    // No turning in creation-class edit modes or in any show mode.
    if (GetPlanEditModeClass(m_doc.GetEditMode()) == kCreationModeClass ||
        m_doc.GetShowMode() != 0) {
        return false;
    }
    const bool turning =
        leftDown && m_flags.cameraTurnHover != 0 && m_flags.clickOnCameraMarker != 0;
    if (!turning) {
        // A drag begun elsewhere does not pick up the handle on its way.
        const bool near = !leftDown && IsOnTurnHandle(client);
        if (near) {
            m_flags.cameraTurnHover = 1;
            m_view.ShowToolCursor(kTurnCursor);
            return true;
        }
        if (m_flags.cameraTurnHover != 0) {
            m_flags.cameraTurnHover = 0;
            m_view.RestoreToolCursor();
        }
        return false;
    }
    m_view.ShowToolCursor(kTurnCursor);
    const C2DCameraMarker& marker = *m_doc.CameraMarker();
    double x = 0.0;
    double y = 0.0;
    PlanPointAt(client, x, y);
    const double dx = x - marker.GetX();
    const double dy = y - marker.GetY();
    // A pointer exactly on the marker gives no direction, so the event is taken and the angle is
    // kept.
    if (dx == 0.0 && dy == 0.0) {
        return true;
    }
    // The camera looks along (sin h, cos h) in the plan's (x, z), which is
    // where the marker's line points once the pose is stored.
    m_doc.SetCameraAngles(std::atan2(dx, dy), m_doc.GetCameraPitch());
    m_doc.UpdateCameraStatusText();
    m_doc.StoreCameraPlanPose();
    m_doc.Repaint3DView();
    m_doc.SetDesignModified(1);
    m_view.RedrawPlanNow();
    return true;
}
