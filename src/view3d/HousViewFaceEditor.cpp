#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/FaceEditorSeam.h"
#include "objects/ObjectTypeCodes.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

bool IsSurfaceType(int type) {
    return type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType;
}

}  // namespace

void CHousView::BindFaceEditorCommands() {
    BindViewCommand(context_menu::kWallItems, [this] { OnEditWallItems(); });
}

void CHousView::OnEditWallItems() {
    if (m_pDoc->GetBusy() != 0 || !IsFaceEditorInstalled()) {
        return;
    }
    m_pDoc->SetBusy(1);
    m_pDoc->SetEditMode(EditMode::kDoorWindow);
    // An accepted edit cuts the face anew, so the picked face number is
    // stale: the object under the cursor is picked again.
    if (m_renderer.GetScene().OpenSurfaceFaceEditor(m_picked.face)) {
        PickObjectUnderCursor();
    }
    m_pDoc->SetEditMode(EditMode::kNone);
    m_pDoc->SetBusy(0);
    // The plan shows the symbols of the doors and windows the edit moved.
    m_pDoc->UpdateAllViews(kFullRefreshHint);
}

bool CHousView::OpenFaceEditorAtPick(int x, int y) {
    if (!IsSurfaceType(m_picked.type) || !IsFaceEditorInstalled()) {
        return false;
    }
    if (m_renderer.GetScene().OpenSurfaceFaceEditor(m_picked.face)) {
        PickObjectAtCursor(x, y);
    }
    return true;
}
