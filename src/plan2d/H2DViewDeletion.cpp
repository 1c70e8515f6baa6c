/*
 * Deletes the plan selection through the 3D view's scene, but only when a 3D view with a scene
 * exists and the edit mode is a selection mode.
 */
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanDeletion.h"

void CH2DView::DeleteSelection() {
    I3DView* view3D = m_doc.Get3DView();
    CDesignScene* scene = view3D != nullptr ? view3D->GetScene() : nullptr;
    if (scene == nullptr || GetEditModeClass(m_doc.GetEditMode()) != kSelectionModeClass) {
        return;
    }
    DeletePlanSelection(m_doc, *scene);
}
