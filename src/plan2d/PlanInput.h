#pragma once

#include <string>

#include "document/SelectionInput.h"
#include "foundation/WinTypes.h"
#include "plan2d/CameraMarkerViewLink.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PaperFrameDrag.h"
#include "plan2d/PlanEditModes.h"
#include "plan2d/PlanObjectSnap.h"
#include "plan2d/PlanShapeTools.h"

class CDesignScene;
class CH2DView;
class CHousDoc;
class CPlanViewState;
class wxKeyEvent;
class wxMouseEvent;

// Turns the plan view's mouse, wheel and key events into edits by the
// document's edit mode. Modifier keys come from the event itself.
class CPlanInput : public IShapeToolHost, public ICoordInputTarget {
public:
    CPlanInput(CH2DView& view, CHousDoc& doc, CPlanViewState& state);

    // Every mouse event of the view.
    void OnMouse(wxMouseEvent& event);
    // False when the key is left to the default handling.
    bool OnKeyDown(int virtualKey, int repeatCount, const KeyModifiers& modifiers);
    void OnKeyUp(int virtualKey);

    COutlineCapture& Capture() { return m_capture; }

    // The selection named in the status line is gone (generated into a
    // surface, closed with its design, undone): its name goes too, unless
    // another line was written since.
    void ForgetGoneSelectionName();

    // IOutlineHost
    void ShowStatusText(std::string_view text) override;
    void SetToolCursor(int cursorId) override;
    void RedrawPlan() override;
    bool IsPlacePoint(const CVector2D& stored) const override;

    // IShapeToolHost
    void DrawToolPreview(int flags, bool controlHeld) override;
    void DrawVertexMarker(const CVector2D& stored) override;
    void DrawHandleSegment(const CVector2D& from, const CVector2D& to) override;
    void RepeatCreationMove() override;

    // ICoordInputTarget
    int ApplyTypedPoint(double first, double second) override;
    void CancelTypedPoint() override;
    void ToggleSnap() override;
    void ToggleFixedWallAngle() override;
    // Windows mouse flags: the middle button (0x10) held turns no zoom.
    int OnMouseWheel(int flags, int delta, int x, int y) override;

private:
    void OnLButtonDown(wxMouseEvent& event, POINT point);
    void OnLButtonUp(wxMouseEvent& event, POINT point);
    void OnLButtonDblClk(wxMouseEvent& event, POINT point);
    void OnRButtonUp(POINT point);
    void OnMouseMove(wxMouseEvent& event, POINT point);
    // The plan frame's zoom buttons, once a notch.
    void ZoomByWheel(int rotation);
    void OnMiddleButton(bool down);

    void CreationMove(POINT point, bool controlHeld);
    // The crosshair, the rubber band and the length label go to the cursor
    // on the back buffer, in XOR where they are XOR pieces.
    void ShowPreviewsAt(const CVector2D& cursor, bool controlHeld);
    // Holds the free end of a shape under the logical point for the line,
    // arc and curve tools; the view's flags follow.
    void SnapToShapeEnds(POINT logical);
    void ReleaseHeldEnd();
    // Draws on the back buffer prepared for the plan, then shows it.
    template <class Draw>
    void DrawOnBackBuffer(Draw draw);
    // The selection rectangle follows the mouse, in XOR on the painted plan.
    void DragRubberBandRect(POINT point);
    // The selection rectangle from the anchor to the corner, by the rubber
    // band's flags, on the back buffer.
    void DrawSelectionRect(const CVector2D& corner, int flags);
    // The object cursor over a pickable object or the camera marker, else
    // 0 for the arrow.
    int CursorOverObjects(POINT point);
    // Drags the selection by the mouse's travel since the last event.
    void MoveSelectionByMouse(POINT point);
    void EndSelectionMove();
    // The objects in the rectangle from the anchor to the point.
    void SelectInRubberBand(POINT point);
    // The edit mode of the scene's selection, and its name in the status.
    void UpdateSelectionMode();
    void ShowSelectionName();
    CDesignScene* Scene() const;
    void AddPointOnRelease(POINT point, bool controlHeld);
    // Mode 100's release at the stored point: the structure grows with the
    // wall thickness at 0.
    void GrowStructureOnRelease(const CVector2D& point);
    void PanByMouse(POINT point);
    void NudgeSelection(int virtualKey, const KeyModifiers& modifiers);
    // The 3D view takes the key as its own: the camera walks.
    void WalkCameraByKey(int virtualKey, const KeyModifiers& modifiers);
    // The outline commands of a right click while an outline is drawn.
    void ShowOutlineMenu(POINT point);

    bool IsOnRulers(POINT client) const;
    // The logical point of a client pixel, to the nearest integers and
    // snapped to the grid.
    // Object points go first while the pick option is on.
    POINT SnappedLogicalPoint(POINT client);
    bool IsOutlineMode(int mode) const;
    // The coordinate box is shown and the user has typed into it.
    bool IsTypingInCoordBox();

    CH2DView& m_view;
    CHousDoc& m_doc;
    CPlanViewState& m_state;
    COutlineCapture m_capture;
    CPlanShapeTools m_tools;
    CPaperFrameDrag m_paperDrag;
    CPlanObjectSnap m_objectSnap;
    CWheelSteps m_wheel;
    CCameraMarkerViewLink m_cameraMarker;
    // The selection name this view last showed in the status line.
    std::string m_shownSelectionName;
    // An edit snapshot of a mouse move of the selection is open.
    bool m_movePending = false;
};
