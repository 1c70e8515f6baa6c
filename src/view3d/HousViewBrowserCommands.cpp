#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "view3d/HousView.h"

void CHousView::BindBrowserCommands() {
    BindViewCommand(view_commands::kSetTexture, [this] { OnSetTexture(); });
    BindViewCommand(view_commands::kAddFurniture, [this] { OnAddFurniture(); });
    BindViewCommand(view_commands::kAddPicture, [this] { OnAddPicture(); });
}

// Textures from the browser go where they are dropped: nothing stays
// selected or picked from before.
void CHousView::OnSetTexture() {
    m_renderer.GetScene().DeselectSavedTypes(true);
    m_pDoc->ClearPickedObjects();
    m_pDoc->SetEditModeAndRefresh(EditMode::kNone);
}

void CHousView::OnAddFurniture() {
    m_pDoc->SetEditModeAndRefresh(EditMode::kNone);
}

void CHousView::OnAddPicture() {
    m_pDoc->SetEditModeAndRefresh(EditMode::kNone);
}
