/*
 * Wires the 3D view's own menu commands to their handlers and works out their enabled and checked
 * state. BindViewCommand records each command in m_viewCommands, which the context menu consults.
 * It binds a menu handler together with an update-UI handler. That handler rebuilds a
 * ViewCommandContext from the document, the scene's selection lists and the last pick in m_picked,
 * then asks view_commands for the rule. The remaining handlers act on the current selection
 * through the scene, mark the design modified, and refresh this view or all of the document's
 * views.
 */
#include <wx/event.h>
#include <wx/menu.h>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/FaceEditorSeam.h"
#include "library/AmbientLightPage.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

// Object types 0 to 6 are the ones with selection lists in the scene.
constexpr int kSavedTypeCount = 7;
// The material a picked triangle is drawn with; -1 without a pick.
int PickedMaterial(const ScenePick& picked) {
    // A negative face means the last pick hit no triangle.
    if (picked.object == nullptr || picked.face < 0) {
        return -1;
    }
    // On a wall, a triangle index is turned into the index of the face part it belongs to; other
    // objects store a material for each triangle.
    if (const auto* wall = dynamic_cast<const CWallObject*>(picked.object)) {
        return wall->GetFaceMaterialIndex(picked.face);
    }
    return static_cast<int>(picked.object->GetFaceMaterial(static_cast<uint32_t>(picked.face)));
}

}  // namespace

void CHousView::BindViewCommand(int command, std::function<void()> handler) {
    // Recording the command here is what lets IsCommandAvailable offer it in the context menu.
    m_viewCommands.insert(command);
    Bind(
        wxEVT_MENU, [handler = std::move(handler)](wxCommandEvent&) { handler(); }, command);
    // This runs each time wxWidgets refreshes the item's state. A command with no rule in
    // view_commands keeps whatever state it already has.
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            const auto update =
                view_commands::GetViewCommandUpdate(event.GetId(), ReadViewCommandContext());
            if (!update) {
                return;
            }
            event.Enable(update->enabled);
            // A check mark is set only on a checkable item of a menu; other event sources, such as
            // toolbars, get only the enabled state.
            auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
            const wxMenuItem* item = menu != nullptr ? menu->FindItem(event.GetId()) : nullptr;
            if (update->checked && item != nullptr && item->IsCheckable()) {
                event.Check(*update->checked);
            }
        },
        command);
}

void CHousView::BindViewCommands() {
    using namespace context_menu;
    BindViewCommand(kShowMirrorImages, [this] { ToggleMirrorImages(); });
    BindViewCommand(kShowShadow, [this] { ToggleShadows(); });
    BindViewCommand(kMirrorSurface, [this] { OnMirrorSurface(); });
    BindViewCommand(kHide, [this] { HideSelection(); });
    BindViewCommand(kShowAll, [this] { ShowAllObjects(); });
    // Mode 1 shows the plan icon, 2 shows its lines and 0 hides it, matching the argument passed
    // to SetPlanIconMode.
    BindViewCommand(kPlanIconShow, [this] { SetPlanIconMode(1); });
    BindViewCommand(kPlanIconLines, [this] { SetPlanIconMode(2); });
    BindViewCommand(kPlanIconHide, [this] { SetPlanIconMode(0); });
    BindViewCommand(kPasteOnFaces, [this] { ApplyPickedTextureToFaces(2); });
    BindViewCommand(kPasteAllFaces, [this] { ApplyPickedTextureToFaces(0); });
    BindViewCommand(view_commands::kAddLight, [this] { OnAddLight(); });
    BindViewCommand(view_commands::kAddText3D, [this] { OnAddText3D(); });
    BindViewCommand(kRefine, [this] { RefinePickedFace(); });
    BindViewCommand(kModify, [this] { OpenSelectionProperties(); });
    // A new page is built on the document each time the command runs, and shown as a dialog.
    BindViewCommand(view_commands::kAmbientLightPage, [this] {
        CAmbientLightPage page(*m_pDoc);
        RunDialog(page);
    });
    BindViewCommand(view_commands::kModifyAlternative, [this] { OpenSelectionProperties(); });
}

view_commands::ViewCommandContext CHousView::ReadViewCommandContext() {
    CDesignScene& scene = m_renderer.GetScene();
    view_commands::ViewCommandContext context;
    context.drawingInProgress = m_pDoc->IsDrawingInProgress();
    context.editMode = m_pDoc->GetEditMode();
    // Counts, not flags, so that rules can tell one selected object from several.
    for (int type = 0; type < kSavedTypeCount; ++type) {
        context.selected[static_cast<std::size_t>(type)] =
            static_cast<int>(scene.Selected(type).size());
    }
    context.picked = m_picked.object != nullptr;
    context.mirrorShown = scene.IsMirrorShownOnSelection();
    CDesignScene::CommandUiState shadow;
    scene.UpdateShadowCommand(shadow);
    context.shadowShown = shadow.checked;
    context.mirrorFaceFound = scene.FindNonMirrorSelectedFace(PickedMaterial(m_picked));
    CDesignScene::CommandUiState refine;
    // The picked face is passed so the refine state describes that face. When the command is not
    // enabled, faceRefined is left empty rather than false.
    scene.UpdateRefineCommand(refine, &m_picked.face);
    context.faceRefined = refine.enabled ? std::optional<bool>(refine.checked) : std::nullopt;
    context.faceEditorInstalled = IsFaceEditorInstalled();
    context.anyHidden = scene.HasHiddenObjects();
    // Each plan-icon flag comes from querying the selection with a different argument (0, 2, 3 or
    // 4), and any non-zero result counts as set.
    context.planIconShown = scene.GetPlanIconModeOfSelection(0) != 0;
    context.planIconLines = scene.GetPlanIconModeOfSelection(2) != 0;
    context.hasPlanIcon = scene.GetPlanIconModeOfSelection(3) != 0;
    context.hasOutlinePoints = scene.GetPlanIconModeOfSelection(4) != 0;
    return context;
}

void CHousView::OpenSelectionProperties() {
    IAttributeSheets* sheets = m_pDoc->GetAttributeSheets();
    if (sheets == nullptr) {
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    // Each type with a selection opens one sheet, for the first selected object of that type only.
    for (int type = 0; type < kSavedTypeCount; ++type) {
        if (scene.Selected(type).empty()) {
            continue;
        }
        auto* object = static_cast<C3DObject*>(scene.Selected(type).front());
        sheets->OpenPropertySheet(*object,
                                  m_picked.object == object ? PickedMaterial(m_picked) : -1);
    }
}

void CHousView::ShowPickedMaterialInSheet() {
    IAttributeSheets* sheets = m_pDoc->GetAttributeSheets();
    const int material = PickedMaterial(m_picked);
    // Nothing happens without sheets or without a picked triangle.
    if (sheets != nullptr && material >= 0) {
        sheets->SelectMaterial(*m_picked.object, material);
    }
}

void CHousView::ToggleMirrorImages() {
    m_renderer.GetScene().ToggleMirrorOfSelection();
    // A mirror change is saved with the design, so the document is marked modified before the
    // repaint.
    m_pDoc->SetDesignModified(1);
    RepaintNow();
}

void CHousView::ToggleShadows() {
    m_renderer.GetScene().ToggleShadowOfSelection();
    RepaintNow();
}

// Hiding is not undone: show all brings everything back.
void CHousView::HideSelection() {
    m_renderer.GetScene().HideSelection();
    m_pDoc->SetDesignModified(1);
    // Every view of the document is fully refreshed, since they all show the same objects.
    m_pDoc->UpdateAllViews(kFullRefreshHint);
}

void CHousView::ShowAllObjects() {
    m_renderer.GetScene().ShowAllObjects();
    m_pDoc->SetDesignModified(1);
    m_pDoc->UpdateAllViews(kFullRefreshHint);
}

void CHousView::SetPlanIconMode(int mode) {
    m_renderer.GetScene().SetPlanIconModeOfSelection(mode);
    m_pDoc->SetDesignModified(1);
    m_pDoc->UpdateAllViews(kFullRefreshHint);
}
