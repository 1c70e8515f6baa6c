/*
 * Carries out the main frame's edit commands on the open design, through the document, its 3D
 * view's scene and the plan windows interface. The commands cover undo and redo, edit modes and
 * drawing tools, toggles of document flags, moving and mirroring the selection, plan-symbol
 * switches on surfaces, boundary values for the wall bar, and copy, paste and array copy. Commands
 * that need the scene reach it through the 3D view and stop when either is missing. Commands that
 * change objects mark the design modified and then redraw the plan, the 3D view or all views. Copy
 * and paste share two fields: a copy flag, and a paste count that a copy resets to 1 and each
 * paste raises.
 */
#include "shell/mainframe/MainFrameEditCommands.h"

#include <string>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/TextFormat.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanLayerBits.h"
#include "shell/dialogs/ArrayCopyRules.h"

namespace {

// Null when the document has no 3D view or the view has no scene; every caller stops on null.
CDesignScene* SceneOf(const CHousDoc& document) {
    I3DView* view = document.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

// One decimal, without a trailing ".0".
std::string FormatBoundaryValue(double value) {
    // Example: 2.04 formats as "2.0" and is cut to "2"; 2.46 stays "2.5"; -0.04 formats as "-0.0",
    // is cut to "-0" and is returned as "0".
    std::string text = FormatString("%.1f", value);
    if (text.ends_with(".0")) {
        text.resize(text.size() - 2);
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

void CMainFrameEditCommands::OnUndo() {
    if (m_pDocument == nullptr) {
        return;
    }
    // The design is flagged modified before the step is undone, and the full refresh hint makes
    // every view redraw from the restored state.
    m_pDocument->SetDesignModified(1);
    m_pDocument->Undo();
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

void CMainFrameEditCommands::OnRedo() {
    if (m_pDocument == nullptr) {
        return;
    }
    m_pDocument->SetDesignModified(1);
    m_pDocument->Redo();
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

void CMainFrameEditCommands::OnSelectObjects() {
    if (m_pDocument != nullptr) {
        m_pDocument->SetEditModeAndRefresh(EditMode::kNone);
    }
}

void CMainFrameEditCommands::ToggleEditMode(int mode) {
    if (m_pDocument != nullptr) {
        // Example: choosing the current mode again sets EditMode::kNone, while choosing another
        // mode switches straight to it.
        m_pDocument->SetEditModeAndRefresh(m_pDocument->GetEditMode() == mode ? EditMode::kNone
                                                                              : mode);
    }
}

// A tool draws into the layer of the geometric shapes, so that layer is
// shown first.
void CMainFrameEditCommands::OnPlanDrawingTool(int mode) {
    if (m_pDocument == nullptr) {
        return;
    }
    // The settings keep the plan's shown layers as a bit set; only the shapes bit is tested, and
    // without plan windows the layer is left as it is.
    const auto shown = static_cast<uint32_t>(m_pDocument->Settings().show2DState);
    if ((shown & PlanLayer::kShapes) == 0 && m_pPlanWindows != nullptr) {
        m_pPlanWindows->RunShowShapes();
    }
    // The layer is shown even when the mode does not change. While a drawing is under way, or when
    // the tool's mode is already on, the command stops here, so a second click does not turn the
    // tool off as ToggleEditMode would.
    if (m_pDocument->IsDrawingInProgress() || m_pDocument->GetEditMode() == mode) {
        return;
    }
    m_pDocument->SetEditModeAndRefresh(mode);
    if (m_pPlanWindows != nullptr) {
        m_pPlanWindows->FocusPlanView();
    }
}

void CMainFrameEditCommands::OnToggleSnap() {
    if (m_pDocument != nullptr) {
        // Any nonzero value counts as on and becomes 0; 0 becomes 1.
        m_pDocument->SetSnapToTolerance(m_pDocument->GetSnapToTolerance() == 0 ? 1 : 0);
    }
}

// The plan frame's fixed-angle button and edit follow the flag when the bar
// updates.
void CMainFrameEditCommands::OnToggleFixedWallAngle() {
    if (m_pDocument != nullptr) {
        m_pDocument->SetFixedWallAngle(m_pDocument->GetFixedWallAngle() == 0 ? 1 : 0);
    }
}

void CMainFrameEditCommands::OnMoveToGround() {
    if (m_pDocument == nullptr) {
        return;
    }
    CDesignScene* scene = SceneOf(*m_pDocument);
    if (scene == nullptr) {
        return;
    }
    // The selection's bottom is set to the current floor's height, which can move objects up as
    // well as down.
    scene->MoveSelectionBottomTo(scene->GetCurrentFloorHeight());
    m_pDocument->SetDesignModified(1);
    m_pDocument->Repaint3DView();
}

void CMainFrameEditCommands::OnToggleMoveLock() {
    if (m_pDocument != nullptr) {
        // Written straight into the settings, with no refresh and no modified flag.
        int32_t& lock = m_pDocument->Settings().wallLock;
        lock = lock == 0 ? 1 : 0;
    }
}

void CMainFrameEditCommands::OnToggleShadowReverse() {
    if (m_pDocument != nullptr) {
        m_pDocument->SetShadowReverse(m_pDocument->GetShadowReverse() == 0 ? 1 : 0);
        m_pDocument->UpdateAllViews(kFullRefreshHint);
    }
}

void CMainFrameEditCommands::OnToggleSurfacePlanDrawing() {
    if (m_pDocument == nullptr) {
        return;
    }
    int type = 0;
    // The edit mode decides which type is toggled: wall, floor or ceiling. In any other mode
    // nothing happens and the design is not marked modified.
    switch (m_pDocument->GetEditMode()) {
        case EditMode::kWallSelected:
            type = kWallObjectType;
            break;
        case EditMode::kFloorSelected:
            type = kFloorObjectType;
            break;
        case EditMode::kCeilingSelected:
            type = kCeilingObjectType;
            break;
        default:
            return;
    }
    CDesignScene* scene = SceneOf(*m_pDocument);
    if (scene == nullptr) {
        return;
    }
    for (CDesignObject* object : scene->Selected(type)) {
        auto* surface = dynamic_cast<C3DObject*>(object);
        // Objects that are not 3D objects or no longer report selected are skipped. Each surface's
        // flag flips on its own, so in a mixed selection the surfaces swap their states rather
        // than all taking one.
        if (surface != nullptr && surface->IsSelected() != 0) {
            surface->SetPlanSymbolShown(surface->GetPlanSymbolShown() != 0 ? 0 : 1);
        }
    }
    m_pDocument->SetDesignModified(1);
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

void CMainFrameEditCommands::OnReadBoundaryValues() {
    if (m_pDocument == nullptr) {
        return;
    }
    using Kind = CHousDoc::PickedKind;
    // A picked ceiling wins over a floor, and a floor over a wall. The floor is not queried when a
    // ceiling is picked, so at most one of ceiling and floor is non-null.
    const C3DObject* ceiling = m_pDocument->GetPickedObject(Kind::Ceiling);
    const C3DObject* floor =
        ceiling != nullptr ? nullptr : m_pDocument->GetPickedObject(Kind::Floor);
    const C3DObject* surface = ceiling != nullptr ? ceiling : floor;
    if (surface == nullptr) {
        surface = m_pDocument->GetPickedObject(Kind::Wall);
    }
    if (surface == nullptr) {
        return;
    }
    if (IPlanFrame* frame = m_pDocument->Get2DFrame()) {
        // Example: position y 0 with real size [300, 20, 250] gives bottom 0 and top 250.
        const double bottom = surface->GetPosition().y;
        // The real size runs width, depth, height.
        const double top = bottom + surface->GetRealSize()[2];
        // A ceiling or a wall fills the top edit; a floor does not.
        if (floor == nullptr) {
            frame->SetWallBarText(IPlanFrame::kWallTopEdit, FormatBoundaryValue(top));
        }
        // A floor or a wall fills the bottom edit; a ceiling does not, so only a wall fills both.
        if (ceiling == nullptr) {
            frame->SetWallBarText(IPlanFrame::kWallBottomEdit, FormatBoundaryValue(bottom));
        }
    }
    // The fields are applied even without a plan frame, with whatever the wall bar already holds.
    ApplyBoundaryValues();
}

void CMainFrameEditCommands::ApplyBoundaryValues() {
    if (m_pDocument != nullptr) {
        m_pDocument->ApplyWallBarFields();
    }
}

void CMainFrameEditCommands::OnMirror(int axis) {
    if (m_pDocument == nullptr) {
        return;
    }
    CDesignScene* scene = SceneOf(*m_pDocument);
    if (scene == nullptr) {
        return;
    }
    // Only furniture models and 3D texts are mirrored; other selected types are left alone.
    for (int type : {kModelObjectType, kText3DObjectType}) {
        for (CDesignObject* selected : scene->Selected(type)) {
            auto* object = dynamic_cast<C3DObject*>(selected);
            if (object == nullptr) {
                continue;
            }
            // The mode is XORed with the axis bit, so mirroring twice on one axis restores it, and
            // the outline and shadow volume are rebuilt from the mirrored geometry. The design is
            // marked modified only if at least one object was mirrored, while both views are
            // redrawn regardless.
            object->SetMirrorMode(object->GetMirrorMode() ^ axis);
            object->Mirror(axis);
            object->UpdatePlanOutline();
            object->BuildShadowVolume();
            m_pDocument->SetDesignModified(1);
        }
    }
    m_pDocument->Redraw2DView();
    m_pDocument->Repaint3DView();
}

void CMainFrameEditCommands::OnCopy() {
    CopySelection();
}

bool CMainFrameEditCommands::CopySelection() {
    if (m_pDocument == nullptr) {
        return false;
    }
    I3DView* view = m_pDocument->Get3DView();
    // Without a 3D view or a selection nothing changes, and an earlier copy stays pasteable.
    if (view == nullptr || !m_pDocument->HasAnySelection()) {
        return false;
    }
    m_hasCopy = false;
    // The flag takes the result of the copy, so a failed copy also disables paste; the count
    // restarts at 1 for the new contents.
    m_hasCopy = view->CopySelectionToBuffer();
    m_pasteCount = 1;
    return m_hasCopy;
}

void CMainFrameEditCommands::PasteObjects(const std::optional<CVector2D>& planPoint) {
    Paste(true, planPoint);
}

void CMainFrameEditCommands::Paste(bool offsetByCount, const std::optional<CVector2D>& planPoint) {
    if (m_pDocument == nullptr || !HasCopy()) {
        return;
    }
    I3DView* view = m_pDocument->Get3DView();
    if (view == nullptr) {
        return;
    }
    // The count is passed before it is raised: the first paste after a copy gets 1, the next 2,
    // and so on.
    view->PasteCopyBuffer(m_pDocument->GetCopyBuffer(), offsetByCount, true, m_pasteCount,
                          planPoint);
    ++m_pasteCount;
    m_pDocument->SetDesignModified(1);
    m_pDocument->Redraw2DView();
    m_pDocument->Repaint3DView();
}

void CMainFrameEditCommands::OnArrayCopy() {
    if (m_pDocument == nullptr) {
        return;
    }
    I3DView* view = m_pDocument->Get3DView();
    CDesignScene* scene = SceneOf(*m_pDocument);
    if (view == nullptr || scene == nullptr) {
        return;
    }
    // An earlier copy must not stand in for a selection there is not.
    const auto copyAndPaste = [this] {
        if (CopySelection()) {
            Paste(false, std::nullopt);
            return true;
        }
        return false;
    };
    // The group opens before the first copy and closes on every path after it, so the copy, the
    // dialog's further copies and its deletions undo as one step.
    m_pDocument->BeginUndoGroup();
    if (copyAndPaste()) {
        // The dialog gets two callbacks: one runs another copy-and-paste, the other deletes the
        // selected objects through the 3D view.
        CArrayCopyRules rules(*m_pDocument, *scene,
                              {[copyAndPaste] { copyAndPaste(); },
                               [view] { view->DeleteSelectedObjects(false, true); }});
        RunDialog(rules);
    }
    m_pDocument->EndUndoGroup();
}

bool CMainFrameEditCommands::HasCopy() const {
    // Both the flag and a non-empty document buffer are needed, since the document can empty the
    // buffer after a copy.
    return m_hasCopy && m_pDocument != nullptr && !m_pDocument->GetCopyBuffer().IsEmpty();
}
