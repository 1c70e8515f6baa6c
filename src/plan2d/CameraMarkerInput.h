#pragma once

#include "foundation/WinTypes.h"

class CHousDoc;
struct PlanViewFlags;

// What the camera marker's mouse rules ask of the plan view.
class ICameraMarkerView {
public:
    virtual ~ICameraMarkerView() = default;
    virtual void ShowToolCursor(int resourceId) = 0;
    virtual void RestoreToolCursor() = 0;
    // The marker erased where it stands and drawn at the camera's new pose.
    virtual void FollowCameraMarker() = 0;
    virtual void RedrawPlanNow() = 0;
};

// The camera marker on the plan as a handle of the 3D camera: its box moves
// the camera, the end of its direction line turns it. Points are client
// pixels of the plan view.
class CCameraMarkerInput {
public:
    static constexpr int kMoveCursor = 590;
    static constexpr int kTurnCursor = 591;
    // How near the end of the direction line the cursor turns the camera,
    // in plan centimetres.
    static constexpr int kTurnReach = 6;

    CCameraMarkerInput(CHousDoc& doc, PlanViewFlags& flags, ICameraMarkerView& view)
        : m_doc(doc), m_flags(flags), m_view(view) {}

    // The point lies in the marker's box as last drawn.
    bool IsOnCameraMarker(POINT client) const;
    // The point lies within reach of the end of the marker's direction line.
    bool IsOnTurnHandle(POINT client) const;
    // The cursor of the handle the mouse hovers; 0 over neither.
    int HoverCursor() const;

    // A left press: remembers whether it lay on the marker (a press on the
    // turning handle counts) and shows that handle's cursor again.
    bool PressAt(POINT client);

    // A left press once the rulers and the paper frame have had theirs: true
    // when nothing else is to come of it. A press on the marker outside a
    // drawing ends any tool; in show mode a press only arms a drag.
    bool OnLeftDown(POINT client);
    // A mouse move, served before anything else of the plan unless the
    // selection is being moved: true when the marker took it.
    bool OnMouseMove(POINT client, bool leftDown);

    // A press on the box drags the camera along the ground at its height.
    bool DragCameraMarker(POINT client, bool leftDown);
    // Outside the drawing tools and show mode: a press on the end of the
    // direction line turns the camera to look at the cursor, its pitch kept.
    bool TurnCameraMarker(POINT client, bool leftDown);

private:
    // The point in the frame the marker was drawn in: plan centimetres
    // with the plan origin taken off.
    POINT MarkerFramePoint(POINT client) const;
    // The stored plan point (x, -y) under the pixel.
    void PlanPointAt(POINT client, double& x, double& y) const;

    CHousDoc& m_doc;
    PlanViewFlags& m_flags;
    ICameraMarkerView& m_view;
};
