/*
 * Turns mouse and key input on the 2D plan into selection, moves, panning, zooming and the
 * point-by-point building of outlines and shapes. OnMouse sorts each wxWidgets mouse event to a
 * handler, inside a MouseEventGuard built on the state's mouse record with the event's kind and
 * point. Presses go to paper dragging, the camera marker, selection by click or a rubber band in
 * that order. Releases feed points to the outline capture (m_capture) or the shape tools
 * (m_tools), which reach back to this object for status text, cursors and back-buffer drawing. The
 * view state's flags are shared by all handlers: selectionMoveActive and the drag flag span a
 * press, its drags and its release. m_movePending pairs each BeginEditSnapshot(4) with one
 * EndEditSnapshot(4).
 */
#include "plan2d/PlanInput.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <array>

#include "document/ActiveDocumentValues.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/RubberBand.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/GridSnap.h"
#include "plan2d/H2DView.h"
#include "plan2d/MouseEventRecord.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanEditModeClass.h"
#include "plan2d/PlanKindQuestion.h"
#include "plan2d/PlanLibraryDrop.h"
#include "plan2d/PlanMapping.h"
#include "plan2d/PlanOverlay.h"
#include "plan2d/PlanPick.h"
#include "plan2d/PlanRectSelection.h"
#include "plan2d/PlanSelectionMenu.h"
#include "plan2d/PlanShapePreview.h"
#include "plan2d/PlanSketch.h"
#include "plan2d/PlanViewState.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

constexpr int kObjectCursor = 590;
constexpr int kPanCursor = 284;
constexpr int kPanEndCursor = 262;
// The outline menu (197) and its commands.
constexpr int kOutlineMenu = 197;
constexpr int kFinishCommand = 32842;
constexpr int kCloseCommand = 62003;
constexpr int kRightAngleCloseCommand = 62004;
constexpr int kStepBackCommand = 32839;
constexpr int kDeleteOutlineCommand = 32841;
constexpr int kCancelCommand = 32840;
constexpr int kMiddleButtonFlag = 0x0010;

CVector2D StoredPoint(POINT logical) {
    return CVector2D(logical.x, -logical.y);
}

bool IsWaitingOutlineMode(int mode) {
    return mode == EditMode::kCeiling || mode == EditMode::kWall || mode == EditMode::kFloor;
}

}  // namespace

// m_tools is handed m_capture, so m_capture must be declared before m_tools for it to be built
// first; the capture receives this object as its host.
CPlanInput::CPlanInput(CH2DView& view, CHousDoc& doc, CPlanViewState& state)
    : m_view(view),
      m_doc(doc),
      m_state(state),
      m_capture(doc, *this, state),
      m_tools(doc, *this, state, m_capture),
      m_paperDrag(view, doc),
      m_objectSnap(doc),
      m_cameraMarker(view, doc, state.Flags()) {}

// ---- IOutlineHost

void CPlanInput::ShowStatusText(std::string_view text) {
    m_view.ShowStatusText(text);
}

void CPlanInput::SetToolCursor(int cursorId) {
    // Cursor id 0 means the view's own cursor, not a tool cursor.
    if (cursorId == 0) {
        m_view.RestoreCursor();
    } else {
        m_view.SetToolCursor(cursorId);
    }
}

void CPlanInput::RedrawPlan() {
    m_view.RedrawNow();
}

// Stored points carry the plan's y negated. With length 1000 and width 800, stored (500, -300) is
// plan (500, 300): inside the site, then refused only if its client point falls on the rulers.
bool CPlanInput::IsPlacePoint(const CVector2D& stored) const {
    const HousSettings& settings = m_doc.Settings();
    if (stored.x < 0.0 || -stored.y < 0.0 || stored.x > settings.length ||
        -stored.y > settings.width) {
        return false;
    }
    // The mapping is rebuilt from the current settings, zoom and ruler margin each time, so it
    // follows any zoom since the last call.
    const PlanMappingSetup setup = ComputePlanMapping(
        settings.length, settings.width, m_doc.GetPlanZoomFactor(), m_doc.GetRulerMargin(), 1.0);
    return !IsOnRulers(PlanToClient(setup.ToMapping(), stored, m_doc.GetPlanViewOrigin()));
}

// ---- IShapeToolHost

template <class Draw>
void CPlanInput::DrawOnBackBuffer(Draw draw) {
    // With no back buffer nothing is drawn and no refresh is asked for.
    draw::ImageDrawContext* buffer = m_view.GetBackBuffer();
    if (buffer == nullptr) {
        return;
    }
    // SaveDC and RestoreDC bracket the mapping set by OnPrepareDC so it does not stay on the
    // buffer; Refresh(false) shows the buffer without erasing the window.
    const int level = buffer->SaveDC();
    m_view.OnPrepareDC(*buffer);
    draw(*buffer);
    buffer->RestoreDC(level);
    m_view.Refresh(false);
}

void CPlanInput::DrawToolPreview(int flags, bool controlHeld) {
    DrawOnBackBuffer([&](draw::ImageDrawContext& buffer) {
        // The sketch is rebuilt from the view state on each call, with only the control flag set
        // from the caller.
        PlanSketch sketch = MakePlanSketch(m_state);
        sketch.controlHeld = controlHeld;
        m_view.GetPlanOverlay().DrawRubberBand(buffer, sketch, flags);
    });
}

void CPlanInput::DrawVertexMarker(const CVector2D& stored) {
    DrawOnBackBuffer([&](draw::ImageDrawContext& buffer) {
        m_view.GetPlanOverlay().DrawVertexMarker(buffer, stored);
    });
}

void CPlanInput::DrawHandleSegment(const CVector2D& from, const CVector2D& to) {
    DrawOnBackBuffer(
        [&](draw::ImageDrawContext& buffer) { DrawXorHandleSegment(buffer, from, to); });
}

void CPlanInput::RepeatCreationMove() {
    // Replays the move at the last recorded mouse point, always as if Control were up.
    CreationMove(m_state.MouseRecord().last, false);
}

// ---- ICoordInputTarget

int CPlanInput::ApplyTypedPoint(double first, double second) {
    // The side a typed length goes to is the mouse's side of the last point.
    const CVector2D mouse = m_view.ClientToLogical(m_state.MouseRecord().last);
    // The typed point is answered 1 when the capture takes it and 0 when it refuses.
    return m_capture.ApplyTypedPoint(first, second, CVector2D(mouse.x, -mouse.y)) ? 1 : 0;
}

void CPlanInput::CancelTypedPoint() {
    m_capture.CancelTypedPoint();
}

void CPlanInput::ToggleSnap() {
    m_doc.SetSnapToTolerance(m_doc.GetSnapToTolerance() == 0 ? 1 : 0);
}

void CPlanInput::ToggleFixedWallAngle() {
    m_doc.SetFixedWallAngle(m_doc.GetFixedWallAngle() == 0 ? 1 : 0);
}

// ---- Points

bool CPlanInput::IsOnRulers(POINT client) const {
    const int margin = m_doc.GetRulerMargin();
    // A margin of 0 means no rulers. With a margin of 20, client (15, 100) lies on the rulers and
    // (25, 100) does not.
    return margin != 0 && (client.x < margin || client.y < margin);
}

POINT CPlanInput::SnappedLogicalPoint(POINT client) {
    const CVector2D logical = m_view.ClientToLogical(client);
    // When object snap reports a cursor, the point it leaves is returned as it is, with no grid
    // snap; otherwise the rounded point goes to the draw-unit grid.
    POINT point{RoundToInt(logical.x), RoundToInt(logical.y)};
    if (m_doc.GetSnapToTolerance() != 0) {
        if (const int cursor = m_objectSnap.SnapToObjectPoint(point); cursor != 0) {
            SetToolCursor(cursor);
            return point;
        }
    }
    return SnapToGrid(point, m_doc.GetDrawUnit());
}

bool CPlanInput::IsTypingInCoordBox() {
    return m_view.IsCoordinateInputActive();
}

bool CPlanInput::IsOutlineMode(int mode) const {
    // Only modes from kCeiling to kFloorDrawing whose last decimal digit is 0 or 1 count as
    // outline modes; a mode ending in 2 in that range does not.
    return mode >= EditMode::kCeiling && mode <= EditMode::kFloorDrawing && mode % 10 <= 1;
}

// ---- Mouse

void CPlanInput::OnMouse(wxMouseEvent& event) {
    const POINT point{event.GetX(), event.GetY()};
    MouseEventRecord& record = m_state.MouseRecord();
    const wxEventType type = event.GetEventType();
    if (IsTypingInCoordBox() && event.IsButton()) {
        // Clicks wait while a point is typed; other buttons end the typing.
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK) {
            m_view.HideCoordinateInputBox();
        }
        return;
    }
    if (type == wxEVT_LEFT_DOWN) {
        MouseEventGuard guard(record, MouseEventRecord::kLeftDown, point);
        OnLButtonDown(event, point);
    } else if (type == wxEVT_LEFT_UP) {
        MouseEventGuard guard(record, MouseEventRecord::kLeftUp, point);
        OnLButtonUp(event, point);
    } else if (type == wxEVT_LEFT_DCLICK) {
        MouseEventGuard guard(record, MouseEventRecord::kLeftDoubleClick, point);
        OnLButtonDblClk(event, point);
    } else if (type == wxEVT_RIGHT_DOWN) {
        MouseEventGuard guard(record, MouseEventRecord::kRightDown, point);
        // Right press is only recorded and passed on; the work happens on release.
        event.Skip();
    } else if (type == wxEVT_RIGHT_UP) {
        {
            MouseEventGuard guard(record, MouseEventRecord::kRightUp, point);
            OnRButtonUp(point);
        }
        // The outline or selection menu pops up only after the guard's block has closed.
        ShowOutlineMenu(point);
    } else if (type == wxEVT_MOTION) {
        MouseEventGuard guard(record, MouseEventRecord::kNone, point);
        OnMouseMove(event, point);
        event.Skip();
    } else if (type == wxEVT_MOUSEWHEEL) {
        // Wheel turns while the middle button is held do not zoom.
        if (!event.MiddleIsDown()) {
            ZoomByWheel(event.GetWheelRotation());
        }
    } else if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_UP) {
        OnMiddleButton(type == wxEVT_MIDDLE_DOWN);
    } else if (type == wxEVT_LEAVE_WINDOW) {
        // A point being typed stays with its box wherever the mouse goes.
        if (!IsTypingInCoordBox()) {
            m_view.HideCoordinateInputBox();
        }
    } else {
        event.Skip();
    }
}

void CPlanInput::OnLButtonDown(wxMouseEvent& event, POINT point) {
    m_view.SetFocus();
    // A busy document or view, or a press on the rulers, is ignored. The paper drag and the camera
    // marker then each take the press before any selection.
    if (m_doc.GetBusy() != 0 || m_state.Flags().busy != 0 || IsOnRulers(point)) {
        return;
    }
    if (m_doc.GetFramePaperShown() != 0 && m_paperDrag.MouseDown(point)) {
        return;
    }
    if (m_cameraMarker.Input().OnLeftDown(point)) {
        return;
    }
    // The wall bar fields are brought up to date before the edit mode is read.
    m_doc.UpdateWallBarFields();
    const int before = m_doc.GetEditMode();
    if (GetPlanEditModeClass(before) == kCreationModeClass) {
        return;  // a creation takes its points on release
    }
    const CVector2D clicked = m_view.ClientToLogical(point);
    // The press is rounded to whole logical units before the selection tests.
    const POINT logical{RoundToInt(clicked.x), RoundToInt(clicked.y)};
    // A press on the selection keeps it, so that a drag moves it even where
    // a wall, floor or ceiling under it comes first in the pick order, and
    // a selected group, which no point picks, moves from any member.
    const bool onSelection = !event.ControlDown() && IsOnSelection(m_doc, logical);
    // With Control held the press always goes to SelectByClick with the Control flag set, never to
    // the keep-the-selection path.
    if (onSelection || SelectByClick(m_doc, event.ControlDown(), logical)) {
        UpdateSelectionMode();

        SetToolCursor(kObjectCursor);
        // A drag starts only when the mode ends up in the selection class; the snapshot waits for
        // the first real movement, so a plain click opens none.
        if (GetPlanEditModeClass(m_doc.GetEditMode()) == kSelectionModeClass) {
            m_state.Flags().selectionMoveActive = 1;
            m_state.SetDragFlag(1);
            m_movePending = false;
        }
    } else if (!event.ControlDown()) {
        // A click on empty ground lets go of the selection.
        if (CDesignScene* scene = Scene()) {
            // Every type index from 0 to kTypeCount - 1 is cleared.
            for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
                scene->DeselectAll(type);
            }
        }
        m_doc.ClearPickedObjects();
        m_doc.SetEditModeAndRefresh(EditMode::kNone);
    }
    // A press that leaves the mode at none starts a rubber band anchored at the press, with y
    // negated like every stored point.
    if (m_doc.GetEditMode() == EditMode::kNone) {
        m_state.Flags().rubberBandActive = 1;
        m_state.RubberBandAnchor() = CVector2D(clicked.x, -clicked.y);
        // A rectangle of no size, so the first drag erases nothing but it.
        DrawSelectionRect(m_state.RubberBandAnchor(), kRubberBandDraw);
    }
    // All views refresh when the mode was, or has become, anything but none.
    if (before != EditMode::kNone || m_doc.GetEditMode() != EditMode::kNone) {
        m_doc.UpdateAllViews(kFullRefreshHint);
    }
}

void CPlanInput::OnMouseMove(wxMouseEvent& event, POINT point) {
    // Placement is marked not in progress whenever the left button is up, so a library drop is
    // honoured only at the end of a held drag.
    if (!event.LeftIsDown()) {
        m_doc.GetPlacement().inProgress = 0;
    }
    if (m_state.Flags().busy != 0) {
        return;
    }
    // While the middle button is held a move only pans.
    if (event.MiddleIsDown()) {
        PanByMouse(point);
        return;
    }
    if (IsTypingInCoordBox()) {
        // The keys keep going to the box while the user types.
        wxWindow* focus = wxWindow::FindFocus();
        CCoordInputBox& box = m_view.GetCoordInputBox();
        // Focus goes back to the box's entry unless the focused window is already a child of the
        // box.
        if (focus != nullptr && focus->GetParent() != &box.Window()) {
            box.FocusEntry();
        }
        return;
    }
    // The camera marker sees moves only while no selection is being moved, and consumes those it
    // handles.
    if (m_state.Flags().selectionMoveActive == 0 &&
        m_cameraMarker.Input().OnMouseMove(point, event.LeftIsDown())) {
        return;
    }
    const int mode = m_doc.GetEditMode();
    const PlanEditModeClass modeClass = GetPlanEditModeClass(mode);
    // The hover cursor shows over a pickable object only with no edit or a selection mode, no move
    // running and show mode off.
    if ((mode == EditMode::kNone || modeClass == kSelectionModeClass) &&
        m_state.Flags().selectionMoveActive == 0 && m_doc.GetShowMode() == 0) {
        const CVector2D logical = m_view.ClientToLogical(point);
        const bool over =
            PickObjectAt(m_doc, POINT{RoundToInt(logical.x), RoundToInt(logical.y)}).object !=
            nullptr;
        SetToolCursor(over ? kObjectCursor : 0);
    }
    if (modeClass == kOtherModeClass && m_doc.GetFramePaperShown() != 0 &&
        m_state.Flags().rubberBandActive == 0 && m_state.Flags().selectionMoveActive == 0) {
        m_paperDrag.MouseMove(point, event.LeftIsDown());
    }
    // A move with the button already up ends the selection move, covering a release the view never
    // received.
    if (m_state.Flags().selectionMoveActive != 0) {
        if (event.LeftIsDown()) {
            MoveSelectionByMouse(point);
        } else {
            EndSelectionMove();
        }
    }
    if (modeClass == kCreationModeClass) {
        CreationMove(point, event.ControlDown());
    } else if (m_state.Flags().rubberBandActive != 0) {
        // The same holds for the rubber band: a move with the button up selects in the band as if
        // released there.
        if (event.LeftIsDown()) {
            DragRubberBandRect(point);
        } else {
            SelectInRubberBand(point);
        }
    }
}

// The camera marker is tested first, so it shows the object cursor even where no object lies.
int CPlanInput::CursorOverObjects(POINT point) {
    if (m_cameraMarker.Input().IsOnCameraMarker(point)) {
        return kObjectCursor;
    }
    const CVector2D logical = m_view.ClientToLogical(point);
    const bool over =
        PickObjectAt(m_doc, POINT{RoundToInt(logical.x), RoundToInt(logical.y)}).object != nullptr;
    return over ? kObjectCursor : 0;
}

void CPlanInput::MoveSelectionByMouse(POINT point) {
    // The drag flag at 0 (a refused move) or a missing scene ends the move here.
    CDesignScene* scene = Scene();
    // A refused move (locked surfaces) has ended the drag.
    if (scene == nullptr || m_state.GetDragFlag() == 0) {
        EndSelectionMove();
        return;
    }
    // The first moving call opens the edit snapshot; EndSelectionMove closes it.
    if (!m_movePending) {
        m_doc.BeginEditSnapshot(4);
        m_movePending = true;
    }
    SetToolCursor(kObjectCursor);
    const CVector2D last = m_view.ClientToLogical(m_state.MouseRecord().last);
    const CVector2D current = m_view.ClientToLogical(point);
    // The plan offset goes into the first and third of the six values with the rest zero: from
    // (100, 200) to (110, 195) gives {10, 0, -5, 0, 0, 0}.
    if (!(last == current)) {
        scene->TransformSelection({static_cast<float>(current.x - last.x), 0.0f,
                                   static_cast<float>(current.y - last.y), 0.0f, 0.0f, 0.0f});
    }
    // The design is marked modified and all views refresh on each call, even when the point has
    // not moved.
    m_doc.SetDesignModified(1);
    m_doc.UpdateAllViews(kFullRefreshHint);
}

void CPlanInput::EndSelectionMove() {
    m_state.Flags().selectionMoveActive = 0;
    m_state.SetDragFlag(0);
    // The snapshot is closed only when one was opened, so a press and release with no drag closes
    // nothing.
    if (m_movePending) {
        m_movePending = false;
        m_doc.EndEditSnapshot(4);
    }
}

void CPlanInput::SelectInRubberBand(POINT point) {
    m_state.Flags().rubberBandActive = 0;
    const CVector2D release = m_view.ClientToLogical(point);
    // Both corners carry y negated; AskKindsToKeep is handed over as the rectangle selection's
    // question callback.
    CPlanRectSelection(m_doc).SelectInRectangle(m_state.RubberBandAnchor(),
                                                CVector2D(release.x, -release.y), AskKindsToKeep);
    ShowSelectionName();
}

void CPlanInput::UpdateSelectionMode() {
    if (CDesignScene* scene = Scene()) {
        scene->UpdateSelectionEditMode();
    }
    ShowSelectionName();
}

void CPlanInput::ShowSelectionName() {
    if (const char* name = GetSelectionStateName(m_doc.GetEditMode())) {
        ShowStatusText(name);
        // The shown name is remembered so that ForgetGoneSelectionName clears only text this
        // object put up.
        m_shownSelectionName = name;
    }
}

void CPlanInput::ForgetGoneSelectionName() {
    if (m_shownSelectionName.empty()) {
        return;
    }
    const char* current = GetSelectionStateName(m_doc.GetEditMode());
    // Nothing is cleared while the current mode still has the same name.
    if (current != nullptr && m_shownSelectionName == current) {
        return;
    }
    // The status bar is emptied only if it still shows the remembered name; the memory is dropped
    // either way.
    if (m_view.GetStatusText() == m_shownSelectionName) {
        ShowStatusText("");
    }
    m_shownSelectionName.clear();
}

CDesignScene* CPlanInput::Scene() const {
    I3DView* view3D = m_doc.Get3DView();
    return view3D != nullptr ? view3D->GetScene() : nullptr;
}

void CPlanInput::CreationMove(POINT point, bool controlHeld) {
    if (IsOnRulers(point)) {
        // On the rulers only the status changes; the stored cursor point stays where it was.
        ShowStatusText(kOutsideAreaText);
        return;
    }
    SetToolCursor(0);
    m_objectSnap.SetSuppressed(m_state.Flags().snapSuppressed != 0);
    const POINT logical = SnappedLogicalPoint(point);
    CVector2D cursor = StoredPoint(logical);
    m_state.SetCursorPoint(cursor);
    const int mode = m_doc.GetEditMode();
    // The DXF-to-structure mode stores the cursor point but draws no previews or end snaps.
    if (mode == EditMode::kDxfToStructure) {
        ShowStatusText(kPickClosedAreaText);
        return;
    }
    if (IsWaitingOutlineMode(mode)) {
        m_view.GetCoordInputBox().ShowPoint(logical);
        m_view.ShowCoordBoxNear(point.x, point.y);
    }
    // A last digit of 0 is a mode waiting for its first point: coordinates in the status bar, then
    // previews and end snapping, with no point check.
    if (mode % 10 == 0) {
        ShowStatusText(FormatPointStatus(logical));
        ShowPreviewsAt(cursor, controlHeld);
        SnapToShapeEnds(logical);
        return;
    }
    if (IsOutlineMode(mode) || CPlanShapeTools::IsSegmentTool(mode)) {
        // The capture checks the point before any preview; on refusal nothing is previewed and the
        // move ends here.
        if (!m_capture.CheckNewPoint(cursor)) {
            // A refused point holds no free end either: the release would
            // take an end the mouse has left.
            ReleaseHeldEnd();
            return;
        }
        m_state.SetCursorPoint(cursor);
        if (IsOutlineMode(mode)) {
            const CVector2D last = m_capture.Outline().back();
            // The box shows the segment from the last outline point to the cursor, with y turned
            // back to plan direction by negation.
            m_view.GetCoordInputBox().ShowSegment(
                POINT{RoundToInt(cursor.x), RoundToInt(-cursor.y)},
                POINT{RoundToInt(last.x), RoundToInt(-last.y)});
            m_view.ShowCoordBoxNear(point.x, point.y);
        }
        if (IsOutlineMode(mode) || mode == EditMode::kLineDrawing) {
            // Only outline modes and line drawing track whether the cursor would close the
            // polyline.
            m_state.Flags().polylineClosePending = m_capture.UpdateCloseCursor(cursor) ? 1 : 0;
        }
    } else if (CPlanShapeTools::IsToolMode(mode)) {
        m_tools.OnShapeMove(cursor);
    } else {
        // Any other mode gets neither previews nor end snapping.
        return;
    }
    ShowPreviewsAt(cursor, controlHeld);
    SnapToShapeEnds(logical);
}

void CPlanInput::ReleaseHeldEnd() {
    // The held end is dropped in the snapper and in the view flags together, so the two never
    // disagree.
    m_objectSnap.DropHeldEnd();
    m_state.Flags().endSnapHeld = 0;
    m_state.Flags().endSnapTarget = nullptr;
}

void CPlanInput::SnapToShapeEnds(POINT logical) {
    // Any held end from the last move is dropped before snapping again, so an end the cursor has
    // left is not kept.
    m_objectSnap.DropHeldEnd();
    const int cursor = m_objectSnap.SnapToShapeEnds(logical);
    PlanViewFlags& flags = m_state.Flags();
    flags.endSnapHeld = m_objectSnap.HasHeldEnd() ? 1 : 0;
    flags.endSnapTarget = m_objectSnap.GetJoinTarget();
    if (flags.endSnapHeld != 0) {
        // The held end is stored with y negated, like the cursor point, and the snap's cursor is
        // shown only while an end is held.
        flags.endSnapPoint = StoredPoint(m_objectSnap.GetHeldEnd());
        SetToolCursor(cursor);
    }
}

void CPlanInput::ShowPreviewsAt(const CVector2D& cursor, bool controlHeld) {
    draw::ImageDrawContext* buffer = m_view.GetBackBuffer();
    if (buffer != nullptr) {
        const CPlanOverlay& overlay = m_view.GetPlanOverlay();
        PlanSketch sketch = MakePlanSketch(m_state);
        sketch.controlHeld = controlHeld;
        const int level = buffer->SaveDC();
        m_view.OnPrepareDC(*buffer);
        // The XOR pieces come off first, so the label under them can move.
        overlay.DrawRubberBand(*buffer, sketch, CPlanOverlay::kDrawRemembered);
        overlay.DrawCrosshair(*buffer, cursor, CPlanOverlay::kDrawRemembered);
        const bool moved = overlay.MoveLengthLabel(*buffer, sketch);
        // The pieces are drawn anew only when the label moved; otherwise the code falls through to
        // a full redraw after they were erased.
        if (moved) {
            overlay.DrawRubberBand(*buffer, sketch, CPlanOverlay::kDrawNew);
            overlay.DrawCrosshair(*buffer, cursor, CPlanOverlay::kDrawNew);
        }
        buffer->RestoreDC(level);
        if (moved) {
            m_view.Refresh(false);
            return;
        }
    }
    // Without a buffer that shows this overlay's pieces, a fresh plan puts
    // them where they are now to be.
    CPlanOverlay::RememberedCrosshair() = cursor;
    RubberBandState& bands = GetRubberBandState();
    bands.lineCursor = cursor;
    bands.rectShapeCursor = cursor;
    bands.circleCursor = cursor;
    // The circle mode follows the draw-shape kind for the current Control state.
    bands.circleMode = m_doc.GetDrawShapeKind(controlHeld);
    m_view.RedrawNow();
}

void CPlanInput::DragRubberBandRect(POINT point) {
    const CVector2D logical = m_view.ClientToLogical(point);
    // The old rectangle is erased and the new one drawn in one pass, the corner stored with y
    // negated.
    DrawSelectionRect(CVector2D(logical.x, -logical.y), kRubberBandErase | kRubberBandDraw);
}

void CPlanInput::DrawSelectionRect(const CVector2D& corner, int flags) {
    draw::ImageDrawContext* buffer = m_view.GetBackBuffer();
    if (buffer == nullptr) {
        return;
    }
    const int level = buffer->SaveDC();
    m_view.OnPrepareDC(*buffer);
    DrawRubberBandRect(*buffer, m_state.RubberBandAnchor(), corner, flags,
                       GetPlanDrawOrigin(buffer));
    buffer->RestoreDC(level);
    m_view.Refresh(false);
}

void CPlanInput::OnLButtonUp(wxMouseEvent& event, POINT point) {
    // A library drop takes the release before show mode or any other check.
    if (m_doc.GetPlacement().inProgress != 0) {
        // The release ends a drag out of a library browser, not a tool's
        // click: no outline point, no selection from it.
        DropLibraryEntryOnPlan(m_doc, point);
        return;
    }
    if (m_doc.GetShowMode() != 0) {
        return;
    }
    // The paper drag ends on every release that gets this far, whether or not one was running.
    m_paperDrag.EndDrag();
    if (m_state.Flags().selectionMoveActive != 0) {
        // A moved selection ends where the button is let go, even when the
        // last movement reaches the view only with the release.
        if (m_movePending) {
            // Only a drag that already opened its snapshot is moved to the release point; a plain
            // click skips straight to ending.
            MoveSelectionByMouse(point);
        }
        EndSelectionMove();
    }
    // The release that follows a double click adds no point, nor does one while busy or with the
    // middle button down.
    if (m_state.MouseRecord().kind == MouseEventRecord::kLeftDoubleClick ||
        m_state.Flags().busy != 0 || event.MiddleIsDown()) {
        return;
    }
    if (IsOnRulers(point)) {
        ShowStatusText(kOutsideAreaText);
        return;
    }
    const int mode = m_doc.GetEditMode();
    const bool creating = GetPlanEditModeClass(mode) == kCreationModeClass;
    SetToolCursor(creating ? 0 : CursorOverObjects(point));
    // The pictures drawn roughly while scrolling are drawn in full again.
    if (!m_state.GetFullDrawFlag()) {
        m_state.SetFullDrawFlag(true);
        m_view.RedrawNow();
    }
    if (m_state.Flags().rubberBandActive != 0) {
        SelectInRubberBand(point);
    }
    // In wall drawing a release on a repeated point adds nothing.
    if (creating && !(mode == EditMode::kWallDrawing && m_capture.HasRepeatedPoint())) {
        AddPointOnRelease(point, event.ControlDown());
    } else if (mode == EditMode::kNone) {
        ShowStatusText(kChooseActionText);
    }
}

void CPlanInput::AddPointOnRelease(POINT point, bool controlHeld) {
    m_objectSnap.SetSuppressed(m_state.Flags().snapSuppressed != 0);
    const POINT logical = SnappedLogicalPoint(point);
    const HousSettings& settings = m_doc.Settings();
    // The bounds are checked in logical plan units with y down: with length 1000, x = 1001 is
    // outside and x = 1000 is inside.
    if (logical.x < 0 || logical.y < 0 || logical.x > settings.length ||
        logical.y > settings.width) {
        ShowStatusText(kOutsideAreaText);
        return;
    }
    const int mode = m_doc.GetEditMode();
    if (mode == EditMode::kDxfToStructure) {
        GrowStructureOnRelease(StoredPoint(logical));
        return;
    }
    const bool outline = IsOutlineMode(mode);
    if (!outline && !CPlanShapeTools::IsToolMode(mode)) {
        return;  // the other tools take their points elsewhere
    }
    CVector2D cursor = StoredPoint(logical);
    // Only shape tools take the held shape end; outlines always use the snapped cursor.
    if (!outline && m_state.Flags().endSnapHeld != 0) {
        cursor = m_state.Flags().endSnapPoint;
    }
    m_state.SetCursorPoint(cursor);
    // The undo group brackets whatever the capture or the tools add on this release.
    m_doc.BeginUndoGroup();
    if (mode % 10 == 0) {
        if (outline) {
            m_capture.StartOutline(cursor);
        } else {
            m_tools.StartTool(cursor);
        }
    } else if (m_capture.Outline().size() == 1 && mode != EditMode::kCurveDrawing &&
               m_doc.IsWithinPickTolerance(m_capture.Outline().front().ToPoint(), cursor.ToPoint(),
                                           m_doc.GetPickTolerance())) {
        ShowStatusText(kRepeatedPointText);
    } else if (!outline) {
        m_tools.AddPoint(cursor, controlHeld);
    } else if (m_capture.ApplyFixedAngle(cursor)) {
        m_state.SetCursorPoint(cursor);
        // A repeated point has said so on the move before the release.
        if (!m_capture.AddOutlinePoint(cursor) && !m_capture.HasRepeatedPoint()) {
            ShowStatusText(kWrongDirectionText);
        }
    }
    m_doc.EndUndoGroup();
    // The arc, circle and curve keep their XOR previews on the plan.
    if (mode != EditMode::kArcDrawing && mode != EditMode::kCircleDrawing &&
        mode != EditMode::kCurveDrawing) {
        m_view.RedrawNow();
    }
}

void CPlanInput::OnLButtonDblClk(wxMouseEvent& event, POINT point) {
    if (IsOnRulers(point)) {
        ShowStatusText(kOutsideAreaText);
        return;
    }
    // A busy view, a held shape end or Control stops the double click from doing anything.
    if (m_state.Flags().busy != 0 || m_state.Flags().endSnapHeld != 0 || event.ControlDown()) {
        return;
    }
    const int mode = m_doc.GetEditMode();
    // A double click during an outline closes it the way Finish does.
    if (IsOutlineMode(mode) && EditMode::IsDrawingInProgress(mode)) {
        m_capture.CloseOutline(true);
        return;
    }
    if (m_tools.OnDoubleClick()) {
        return;
    }
    // The selection's colour or modify command, as its menu would send it.
    if (const int command = plan_menu::GetDoubleClickCommand(mode); command != 0) {
        SendPlanMenuCommand(m_view, command);
        return;
    }
    // With nothing else to do, the cursor returns to the view's own and the plan is redrawn.
    SetToolCursor(0);
    m_view.RedrawNow();
}

void CPlanInput::OnRButtonUp(POINT) {
    const int mode = m_doc.GetEditMode();
    // Right-clicking in a creation mode still waiting for its first point leaves the tool: the
    // mode becomes none and any held end is dropped.
    if (GetPlanEditModeClass(mode) == kCreationModeClass && mode % 10 == 0) {
        ShowStatusText(kChooseActionText);
        m_doc.SetEditMode(EditMode::kNone);
        ReleaseHeldEnd();
        m_view.RedrawNow();
    } else if (CPlanShapeTools::IsToolMode(mode)) {
        m_tools.OnRightClick();
    }
}

void CPlanInput::ShowOutlineMenu(POINT point) {
    const int mode = m_doc.GetEditMode();
    // Modes with any other context menu get the selection menu instead.
    if (GetPlanContextMenu(mode) != kOutlineMenu) {
        ShowPlanSelectionMenu(m_view, point);
        return;
    }
    // The outline menu appears only while a drawing is in progress.
    if (!EditMode::IsDrawingInProgress(mode)) {
        return;
    }
    wxMenu menu;
    menu.Append(kFinishCommand, wxString::FromUTF8("完成"));
    menu.Append(kCloseCommand, wxString::FromUTF8("閉合"));
    menu.Append(kRightAngleCloseCommand, wxString::FromUTF8("直角閉合"));
    menu.Append(kStepBackCommand, wxString::FromUTF8("回上一點"));
    menu.Append(kDeleteOutlineCommand, wxString::FromUTF8("刪除"));
    menu.Append(kCancelCommand, wxString::FromUTF8("取消"));
    menu.Enable(kFinishCommand, m_capture.CanFinish());
    menu.Enable(kCloseCommand, m_capture.CanClose());
    menu.Enable(kRightAngleCloseCommand, m_capture.CanCloseRightAngle());
    switch (m_view.GetPopupMenuSelectionFromUser(menu, wxPoint(point.x, point.y))) {
        // Finish and right-angle close take the same path; close alone passes false. A dismissed
        // menu falls to default and does nothing.
        case kFinishCommand:
        case kRightAngleCloseCommand:
            m_capture.CloseOutline(true);
            break;
        case kCloseCommand:
            m_capture.CloseOutline(false);
            break;
        case kStepBackCommand:
            m_capture.StepBackOutline();
            break;
        case kDeleteOutlineCommand:
            m_capture.OnDeleteOutline();
            break;
        case kCancelCommand:
            m_capture.CancelOutline();
            break;
        default:
            break;
    }
}

int CPlanInput::OnMouseWheel(int flags, int delta, int /*x*/, int /*y*/) {
    // With the middle button flag set the wheel does not zoom; the event is reported as handled
    // either way.
    if ((flags & kMiddleButtonFlag) == 0) {
        ZoomByWheel(delta);
    }
    return 1;
}

void CPlanInput::ZoomByWheel(int rotation) {
    // Each notch is one click on the zoom-in button (positive count) or zoom-out button, found
    // among the parent's children. A count of -2 gives two zoom-out clicks; zero clicks nothing
    // and leaves the paper tips alone.
    const int notches = m_wheel.Add(rotation);
    const int button = notches > 0 ? kZoomInButton : kZoomOutButton;
    wxWindow* target =
        m_view.GetParent() != nullptr ? m_view.GetParent()->FindWindow(button) : nullptr;
    for (int i = 0; target != nullptr && i < std::abs(notches); ++i) {
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(click);
    }
    if (notches != 0) {
        m_paperDrag.UpdatePaperTipRects();
    }
}

void CPlanInput::OnMiddleButton(bool down) {
    SetToolCursor(down ? kPanCursor : kPanEndCursor);
    // Releasing the middle button gives focus back to a shown coordinate box in modes that take
    // typed points.
    if (!down && EditMode::AllowsCoordinateInput(m_doc.GetEditMode())) {
        CCoordInputBox& box = m_view.GetCoordInputBox();
        if (box.Window().IsShown()) {
            box.FocusEntry();
        }
    }
}

void CPlanInput::PanByMouse(POINT point) {
    SetToolCursor(kPanCursor);
    // Full drawing is turned off while panning; the next left release turns it back on and
    // redraws.
    m_state.SetFullDrawFlag(false);
    const POINT lastClient = m_state.MouseRecord().last;
    const CVector2D last = m_view.ClientToLogical(lastClient);
    const CVector2D current = m_view.ClientToLogical(point);
    // An invalid last point (no earlier mouse record) moves nothing.
    if (!(last == current) && lastClient.x != GetInvalidPlanPoint().x) {
        const POINT origin = m_doc.GetPlanViewOrigin();
        const POINT size = m_doc.GetPlanScrollSize();
        const wxSize client = m_view.GetClientSize();
        // An axis whose plan fits the window has no scroll range to move in.
        const POINT moved{
            PanScrollPosition(origin.x, RoundToInt(last.x - current.x), size.x, client.x),
            PanScrollPosition(origin.y, RoundToInt(last.y - current.y), size.y, client.y)};
        m_doc.SetPlanViewOrigin(moved);
        m_view.SetScrollPos(wxHORIZONTAL, moved.x);
        m_view.SetScrollPos(wxVERTICAL, moved.y);
        m_view.RedrawNow();
    }
    if (EditMode::AllowsCoordinateInput(m_doc.GetEditMode())) {
        m_view.GetCoordInputBox().ClearActive();
    }
    // The design is marked modified on every pan call, moved or not.
    m_doc.SetDesignModified(1);
}

// ---- Keys

bool CPlanInput::OnKeyDown(int virtualKey, int repeatCount, const KeyModifiers& modifiers) {
    // True means the key was handled here; false leaves it to the caller.
    const PlanEditModeClass modeClass = GetPlanEditModeClass(m_doc.GetEditMode());
    switch (CPlanViewState::ClassifyPlanKey(virtualKey)) {
        case CPlanViewState::kControlKey:
            m_tools.OnControlDown();
            return true;
        case CPlanViewState::kDeleteKey:
            // Delete acts only in selection modes.
            if (modeClass != kSelectionModeClass) {
                return false;
            }
            m_view.DeleteSelection();
            return true;
        case CPlanViewState::kMoveKey:
            if (modeClass == kSelectionModeClass) {
                NudgeSelection(virtualKey, modifiers);
                return true;
            }
            if (modeClass == kOtherModeClass) {
                WalkCameraByKey(virtualKey, modifiers);
                return true;
            }
            return false;
        default:
            // Every other key goes to the view state with a flag of 0.
            return m_state.OnKeyDown(virtualKey, repeatCount, 0);
    }
}

void CPlanInput::OnKeyUp(int virtualKey) {
    // Only Control has key-up handling, and only the shape tools hear it.
    if (CPlanViewState::ClassifyPlanKey(virtualKey) == CPlanViewState::kControlKey) {
        m_tools.OnControlUp();
    }
}

void CPlanInput::WalkCameraByKey(int virtualKey, const KeyModifiers& modifiers) {
    I3DView* view3D = m_doc.Get3DView();
    if (view3D == nullptr) {
        return;
    }
    view3D->HandlePlanKey(virtualKey, modifiers);
}

void CPlanInput::NudgeSelection(int virtualKey, const KeyModifiers& modifiers) {
    CDesignScene* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    m_doc.BeginUndoGroup();
    m_doc.BeginEditSnapshot(4);
    const std::array<float, 6> step = scene->GetKeyboardNudge(virtualKey, 2, modifiers);
    // An all-zero step transforms nothing, but the undo group and snapshot are still opened and
    // closed and both views redrawn.
    if (std::any_of(step.begin(), step.end(), [](float v) { return v != 0.0f; })) {
        scene->TransformSelection(step);
    }
    m_doc.EndEditSnapshot(4);
    m_doc.EndUndoGroup();
    m_doc.Redraw2DView();
    m_doc.Repaint3DView();
}
