/*
 * Turns the 3D view's keyboard, wheel and mouse events into camera moves, nudges of the selection,
 * picks and edit-mode changes. Each handler first checks the blocked-input flag and the document's
 * edit mode, then hands the work to the pure rules in view_input, to the scene or to the document.
 * State is shared across calls: m_panOffsets holds the orthographic pan since its BeginOrthoPan,
 * m_middleStart and m_middleDrag track a middle-button drag, and m_picked with m_selectionDrag
 * carry a left press on to its moves and its release.
 */
#include <wx/event.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>

#include "document/BrowseRecorder.h"
#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/TilePatternLink.h"
#include "library/LibraryDrag.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "view3d/HousView.h"
#include "view3d/HousViewInput.h"

using namespace view_input;

namespace {

// The first seven scene types are the placed objects that count as a selection; the types from
// here up to CDesignScene::kTypeCount are let go when navigation starts.
constexpr int kSavedTypeCount = 7;
constexpr int kPlacementSnapshots = 3;
constexpr int kCopyTextureMode = 1100;
constexpr int kCopySplitMode = 1200;
constexpr int kFrozenWalkMode = 914;
constexpr int kMiddleDragCursor = 284;

// A plan drawing is in progress: a tool's first point is down.
bool IsDrawingMode(int mode) {
    // Trace: 131 and 601 end in 1 inside a range, so they are drawing; 130 and 701 are not.
    return mode % 10 == 1 && ((mode >= 10 && mode <= 199) || (mode >= 600 && mode <= 699));
}

// Modes in which keys walk when no 3D object is selected.
bool IsWalkingMode(int mode) {
    switch (mode) {
        case 0:
        case 100:
        case 210:
        case 220:
        case 250:
        case 911:
        case 912:
        case 915:
        case kCopyTextureMode:
        case kCopySplitMode:
            return true;
        default:
            return false;
    }
}

// Packs the event's buttons and modifiers into the kMk bit set that HandleMouseMove and the
// view_input rules test.
int KeyStateOf(const wxMouseEvent& event) {
    return MouseKeyState(event.LeftIsDown(), event.MiddleIsDown(), event.ShiftDown(),
                         event.ControlDown());
}

}  // namespace

void CHousView::ApplyNavigationPose(const gfx::Vector3& eye, float heading, float pitch) {
    CHousViewCamera& camera = GetCamera();
    camera.SetCameraPosition(eye);
    camera.SetCameraAngles(heading, pitch);
    camera.UpdateCamera();
    // Runs after UpdateCamera, so the document stores the pose the camera now has.
    m_pDoc->StoreCameraPlanPose();
    m_pDoc->UpdateAllViews(kCameraMovedHint);
    // Photos that face the viewer have turned with the camera.
    if (IPlanView* plan = m_pDoc->Get2DView()) {
        plan->InvalidatePhotoMarkers();
    }
    // Every camera move marks the design modified.
    m_pDoc->SetDesignModified(1);
}

void CHousView::NavigateByKey(int vk, bool shift) {
    CHousViewCamera& camera = GetCamera();
    if (camera.IsOrthoOn() != 0) {
        // Zero offsets mean no pan is under way, so the current view becomes the base that the
        // offsets are measured from.
        if (m_panOffsets.x == 0 && m_panOffsets.y == 0) {
            camera.BeginOrthoPan();
        }
        PanOffsetsByKey(vk, m_panOffsets);
        const auto size = static_cast<float>(camera.GetOrthoSize());
        // The pan is the total offset from that base, scaled by the ortho size: size 1000 with
        // offsets (5, 0) pans 1000 × 5 × 0.002 = 10 across.
        camera.PanOrtho(size * static_cast<float>(m_panOffsets.x) * 0.002f,
                        size * static_cast<float>(m_panOffsets.y) * 0.002f);
        RepaintNow();
        return;
    }
    // Leaving ortho ends any pan, so the next ortho key starts from a fresh base.
    m_panOffsets = {0, 0};
    NavigationSteps steps;
    // Shift walks at speed 1; otherwise the document's walk step sets the pace.
    steps.speed = shift ? 1.0f : static_cast<float>(m_pDoc->GetWalkStep());
    steps.stepLength = camera.GetStepLength();
    steps.turnStep = camera.GetTurnStep();
    NavigationPose pose{camera.GetCameraPosition(), camera.GetCameraHeading(),
                        camera.GetCameraPitch()};
    // A key that walks nowhere (a bare Alt, F4, Page Up with the view
    // already straight up) leaves the camera, and so the design, as they are.
    if (!view_input::NavigateByKey(vk, steps, pose)) {
        return;
    }
    ApplyNavigationPose(pose.eye, pose.heading, pose.pitch);
    RepaintNow();
}

void CHousView::RecordCameraPose() {
    CameraPose pose;
    GetCamera().GetCameraPose(&pose);
    CBrowseRecorder& recorder = *m_pDoc->BrowseRecorder();
    // Appends one pose and marks the recording changed so it gets saved.
    recorder.poses.push_back(pose);
    recorder.recordingModified = 1;
}

void CHousView::HandlePlanKey(int virtualKey, const KeyModifiers& modifiers) {
    HandleKey(virtualKey, modifiers.shift, modifiers.ctrl, modifiers.alt);
}

void CHousView::HandleKey(int vk, bool shift, bool control, bool alt) {
    const int mode = m_pDoc->GetEditMode();
    // A bare Control press, blocked input or the frozen walk mode ignores the key.
    if (vk == kVkControl || m_inputBlocked || mode == kFrozenWalkMode) {
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    if (vk == kVkReturn || vk == kVkEscape) {
        // While a plan tool has its first point down, Enter and Escape leave the mode as it is.
        if (!IsInShowMode() && !IsDrawingMode(mode)) {
            m_pDoc->SetEditModeAndRefresh(EditMode::kNone);
            m_pDoc->SetStatusText("請選擇動作");
        }
    } else if (vk == kVkDelete) {
        // Returns at once, so the camera update and repaint below are skipped.
        DeleteSelectedObjects(true, false);
        return;
    } else if (vk == 'A') {
        ToggleWireframe();
    } else if (vk == 'G') {
        ToggleGrid();
    }
    // A navigation key pressed with focus in an active mode drops any selection outside the
    // placed-object types, so the keys walk or nudge instead.
    if (HasFocus() && mode != EditMode::kNone && !IsInShowMode() && IsNavigationKey(vk)) {
        for (int type = kSavedTypeCount; type < CDesignScene::kTypeCount; ++type) {
            scene.DeselectAll(type);
        }
    }
    bool anySelected = false;
    for (int type = 0; type < kSavedTypeCount; ++type) {
        anySelected = anySelected || !scene.Selected(type).empty();
    }
    if (anySelected) {
        // The busy flag keeps a repeated key from nudging again while one nudge is still running.
        if (m_pDoc->GetBusy() == 0) {
            m_pDoc->SetBusy(1);
            const std::array<float, 6> deltas =
                scene.GetKeyboardNudge(vk, kPlacementSnapshots, KeyModifiers{shift, control, alt});
            // A key that yields no movement makes no undo entry and leaves the design unmodified.
            if (std::any_of(deltas.begin(), deltas.end(), [](float d) { return d != 0.0f; })) {
                m_pDoc->BeginUndoGroup();
                m_pDoc->BeginEditSnapshot(kPlacementSnapshots);
                scene.TransformSelected3DObjects(deltas);
                m_pDoc->EndEditSnapshot(kPlacementSnapshots);
                m_pDoc->EndUndoGroup();
                m_pDoc->SetDesignModified(1);
                // As after a drag: the plan shows the moved symbols too.
                m_pDoc->UpdateAllViews(kFullRefreshHint);
            }
            m_pDoc->SetBusy(0);
        }
    } else if (IsWalkingMode(mode)) {
        NavigateByKey(vk, shift);
        // While a tour is being recorded, each walking key adds the new camera pose to it.
        if (mode == EditMode::kShowRecording && IsNavigationKey(vk)) {
            RecordCameraPose();
        }
        // NavigateByKey has already repainted, so the common tail below is skipped.
        return;
    }
    // Reached after the toggles, a nudge, or a key that neither nudges nor walks.
    UpdateCamera();
    RepaintNow();
    m_pDoc->StoreCameraPlanPose();
}

// This path carries no modifier keys.
void CHousView::OnKeyDown(int virtualKey, int /*repeatCount*/, int /*flags*/) {
    HandleKey(virtualKey, false, false, false);
}

void CHousView::OnKeyEvent(wxKeyEvent& event) {
    const int vk = VirtualKeyOfToolkitKey(event.GetKeyCode());
    HandleKey(vk, event.ShiftDown(), event.ControlDown(), event.AltDown());
    // Keys the view does not handle itself are passed on to the surrounding windows.
    if (!IsViewKey(vk)) {
        event.Skip();
    }
}

void CHousView::MoveByWheel(int keyState, int delta) {
    if (m_inputBlocked) {
        return;
    }
    // Set before the mode test, so an ortho zoom marks the design modified too.
    m_pDoc->SetDesignModified(1);
    CHousViewCamera& camera = GetCamera();
    const auto speed = static_cast<float>(m_pDoc->GetWalkStep());
    if (camera.IsOrthoOn() != 0) {
        camera.SetOrthoSize(OrthoSizeAfterWheel(camera.GetOrthoSize(), delta, speed));
        // A zoom ends the current pan; the next pan takes the new view as its base.
        m_panOffsets = {0, 0};
        UpdateCamera();
        RepaintNow();
        return;
    }
    NavigationSteps steps{speed, camera.GetStepLength(), camera.GetTurnStep()};
    NavigationPose pose{camera.GetCameraPosition(), camera.GetCameraHeading(),
                        camera.GetCameraPitch()};
    // The result is ignored: the pose is applied even when the key state moved nothing.
    NavigateByWheel(keyState, delta, steps, pose);
    ApplyNavigationPose(pose.eye, pose.heading, pose.pitch);
    RepaintNow();
}

void CHousView::OnMouseWheel(wxMouseEvent& event) {
    MoveByWheel(KeyStateOf(event), event.GetWheelRotation());
}

void CHousView::OnLeftDown(wxMouseEvent& event) {
    // Focus comes first, so keys reach the view even when the click is ignored.
    SetFocus();
    if (m_inputBlocked) {
        return;
    }
    const int mode = m_pDoc->GetEditMode();
    const int x = event.GetX();
    const int y = event.GetY();
    CDesignScene& scene = m_renderer.GetScene();
    if (IsInShowMode()) {
        // In show mode a click only opens the picked object's link; the selection is cleared again
        // right after.
        PickAndSelect(x, y, KeyStateOf(event));
        OpenPickedObjectLink();
        ClearSelectedFlags();
        scene.RebuildSelectionLists();
        return;
    }
    if (IsDrawingMode(mode)) {
        return;
    }
    // Clears the last pick so a click on empty space leaves no stale object for the release.
    m_picked = {};
    PickAndSelect(x, y, KeyStateOf(event));
    scene.RebuildSelectionLists();
    ShowPickedMaterialInSheet();
    ShowPickedTextureInBrowser();
    // In the door and window mode, opening the face editor at the pick ends that mode.
    if (mode == EditMode::kDoorWindow && OpenFaceEditorAtPick(x, y)) {
        m_pDoc->SetEditMode(EditMode::kNone);
    }
    if (mode != EditMode::kDoorWindow && mode != kCopyTextureMode && mode != kCopySplitMode) {
        scene.DeselectSelectedOfType(kGroupShapeType, true);
        // The plan's shapes let go and the edit mode follows the 3D pick.
        scene.ClearPlanSelectionAndMode();
    }
    // A fresh drag state; the move with the left button down starts the drag from this press.
    m_selectionDrag = {};
    HandleMouseMove(x, y, KeyStateOf(event));
    if (!m_pDoc->HasAnySelection()) {
        m_pDoc->ClearPickedObjects();
        m_pDoc->SetStatusText("請選擇動作");
    }
    RepaintNow();
    m_pDoc->Redraw2DView();
    // A modal window the click opened (the face editor) has taken the
    // release; holding the mouse now would keep every later click.
    if (!HasCapture() && wxGetMouseState().LeftIsDown()) {
        CaptureMouse();
    }
}

// Capture is released first, so every early return below still frees the mouse.
void CHousView::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    LibraryPlacement& placement = m_pDoc->GetPlacement();
    const bool textureDrag = IsLibraryDragPending(placement, BrowserLibrary::Texture);
    const bool placing = placement.inProgress != 0;
    const bool copying = IsTextureCopyPending();
    ITilePatternLink* tileEditor = m_pDoc->GetTilePatternLink();
    const wxPoint screen = ClientToScreen(event.GetPosition());
    const bool overTileEditor = (textureDrag || placing || copying) && tileEditor != nullptr &&
                                tileEditor->IsEditorAt(screen.x, screen.y);
    switch (DecideViewLeftUp(textureDrag, placing, copying, overTileEditor)) {
        case ViewLeftUp::RelayToTileEditor:
            // A copied surface is not yet a drag, so one is started from it for the editor to
            // receive.
            if (copying && !textureDrag) {
                StartCopiedTextureDrag(placement, m_pDoc->GetCopiedSurface());
            }
            tileEditor->RelayLeftUp(screen.x, screen.y);
            // Whatever the editor made of it, the drag and the copy are over.
            EndLibraryDrag(placement, BrowserLibrary::Texture);
            EndLibraryDrag(placement, BrowserLibrary::Furniture);
            if (copying) {
                ClearCopiedTexture();
            }
            m_selectionDrag = {};
            return;
        case ViewLeftUp::DropTexture:
            DropPendingTexture(event.GetX(), event.GetY(), KeyStateOf(event));
            return;
        case ViewLeftUp::PlaceEntry:
            PlaceFromLibrary(event.GetX(), event.GetY());
            return;
        case ViewLeftUp::OwnRelease:
            break;
    }
    const int mode = m_pDoc->GetEditMode();
    if (m_inputBlocked || IsInShowMode()) {
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    // A click without a move and without Ctrl narrows the selection to the picked object alone;
    // Ctrl keeps the multiple selection.
    if (!m_selectionDrag.moved && !event.ControlDown() && m_picked.object != nullptr &&
        mode != kCopyTextureMode && mode != kCopySplitMode) {
        ClearSelectedFlags();
        for (int type = 0; type < kSavedTypeCount; ++type) {
            scene.Selected(type).clear();
        }
        SelectPickedObject(m_picked.object, m_picked.type);
        scene.SelectObject(m_picked.type, m_picked.object);
        scene.RebuildSelectionLists();
        scene.UpdateSelectionEditMode();
        m_pDoc->Redraw2DView();
    }
    FinishCopyOnRelease(event.GetX(), event.GetY(), KeyStateOf(event));
    m_selectionDrag = {};
    RepaintNow();
}

void CHousView::OnLeftDClick(wxMouseEvent& event) {
    if (IsInShowMode()) {
        PickAndSelect(event.GetX(), event.GetY(), KeyStateOf(event));
        m_picked = {};
        ClearSelectedFlags();
        m_renderer.GetScene().RebuildSelectionLists();
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    std::size_t selected = 0;
    for (int type = 0; type < kSavedTypeCount; ++type) {
        selected += scene.Selected(type).size();
    }
    // Modify runs only for one object or none, among the placed types.
    if (!m_inputBlocked && selected <= 1 && IsCommandAvailable(context_menu::kModify)) {
        RunViewCommand(context_menu::kModify);
    }
}

void CHousView::OnMiddleDown(wxMouseEvent& event) {
    SetViewCursor(kMiddleDragCursor);
    m_middleStart = {event.GetX(), event.GetY()};
    m_middleDrag = true;
    // In ortho the view at the press becomes the pan base for the whole drag.
    if (GetCamera().IsOrthoOn() != 0) {
        GetCamera().BeginOrthoPan();
    }
}

void CHousView::OnMiddleUp(wxMouseEvent& /*event*/) {
    RestoreCursor();
    m_middleDrag = false;
}

void CHousView::HandleMouseMove(int x, int y, int keyState) {
    CHousViewCamera& camera = GetCamera();
    if ((keyState & kMkMButton) != 0 && m_middleDrag) {
        const int dx = x - m_middleStart.x;
        const int dy = y - m_middleStart.y;
        // In ortho m_middleStart stays at the press, so dx and dy are the total from the pan base;
        // m_panOffsets keeps it so arrow keys go on from there.
        if (camera.IsOrthoOn() != 0) {
            m_panOffsets = {dx, dy};
            const auto size = static_cast<float>(camera.GetOrthoSize());
            camera.PanOrtho(size * static_cast<float>(dx) * 0.002f,
                            size * static_cast<float>(dy) * 0.002f);
            RepaintNow();
            return;
        }
        NavigationPose pose{camera.GetCameraPosition(), camera.GetCameraHeading(),
                            camera.GetCameraPitch()};
        DragByMiddleButton(dx, dy, pose);
        // In perspective the start moves with each event, so each move walks only by its own step.
        m_middleStart = {x, y};
        ApplyNavigationPose(pose.eye, pose.heading, pose.pitch);
        RepaintNow();
        return;
    }
    // The middle button went up outside an up event; the drag ends and the cursor comes back here.
    if ((keyState & kMkMButton) == 0) {
        if (m_middleDrag) {
            RestoreCursor();
        }
        m_middleDrag = false;
    }
    const int mode = m_pDoc->GetEditMode();
    if ((keyState & kMkLButton) != 0 && mode != kCopyTextureMode && mode != kCopySplitMode &&
        !IsTextureCopyPending()) {
        // The snapshot is taken before the selection moves, so the move can be undone.
        m_pDoc->BeginEditSnapshot(kPlacementSnapshots);
        m_renderer.GetScene().DragSelection(m_selectionDrag, keyState, x, y);
        // Photos turn and the view repaints only once the drag has actually moved.
        if (m_selectionDrag.moved) {
            TurnPhotosToCamera();
            RepaintNow();
        }
    }
    TrackCopyOnMove(x, y, keyState);
    m_pDoc->ShowPickedStatus();
}

void CHousView::TurnPhotosToCamera() {
    const CameraPosition eye = GetCameraPosition();
    m_renderer.GetScene().TurnPhotosToCamera({eye.x, eye.y, eye.z});
    // The plan drew the photos' icons before they turned.
    if (IPlanView* plan = m_pDoc->Get2DView()) {
        plan->InvalidatePhotoMarkers();
    }
}

void CHousView::OnMouseMove(wxMouseEvent& event) {
    if (m_inputBlocked) {
        return;
    }
    HandleMouseMove(event.GetX(), event.GetY(), KeyStateOf(event));
}

void CHousView::OnRightDown(wxMouseEvent& event) {
    if (m_inputBlocked) {
        return;
    }
    const int mode = m_pDoc->GetEditMode();
    // A right press cancels the door and window mode and both copy modes, dropping any copied
    // texture and split lines.
    if (mode == EditMode::kDoorWindow || mode == kCopyTextureMode || mode == kCopySplitMode) {
        m_pDoc->SetEditMode(EditMode::kNone);
        ClearCopiedTexture();
        m_pDoc->GetCopiedSurface().splitCopyActive = 0;
        m_pDoc->GetCopiedSurface().splitLines.clear();
    }
    // The event is skipped so the windows around the view still receive the right click.
    event.Skip();
}
