/*
 * Builds the plan's selection edit commands. Delete goes through the view; group and ungroup go
 * through the grouping helpers on the 3D view's scene. Group is enabled in multi-select mode and
 * ungroup while the scene has a selected group; delete has no state function, so its state stays
 * empty.
 */
#include "plan2d/PlanSelectionCommands.h"

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanGrouping.h"

namespace {

constexpr int kDeleteCommand = 31778;
constexpr int kGroupCommand = 62020;
constexpr int kUngroupCommand = 62021;

// Null when the document has no 3D view or the view has no scene.
CDesignScene* SceneOf(const CH2DView& view) {
    I3DView* view3D = view.GetDocument().Get3DView();
    return view3D != nullptr ? view3D->GetScene() : nullptr;
}

}  // namespace

std::vector<PlanCommand> GetSelectionEditCommands() {
    return {
        // The same as the Delete key.
        {kDeleteCommand, [](CH2DView& view) { view.DeleteSelection(); }, {}},
        {kGroupCommand,
         [](CH2DView& view) {
             // Without a scene the command does nothing.
             if (CDesignScene* scene = SceneOf(view)) {
                 GroupSelection(view.GetDocument(), *scene);
             }
         },
         [](CH2DView& view) {
             return PlanCommandState{view.GetDocument().IsMultiSelectMode(), std::nullopt};
         }},
        {kUngroupCommand,
         [](CH2DView& view) {
             if (CDesignScene* scene = SceneOf(view)) {
                 UngroupSelection(view.GetDocument(), *scene);
             }
         },
         [](CH2DView& view) {
             CDesignScene* scene = SceneOf(view);
             // Without a scene ungroup is disabled; with one it needs at least one selected group.
             return PlanCommandState{scene != nullptr && !scene->Selected(kGroupShapeType).empty(),
                                     std::nullopt};
         }},
    };
}
