/*
 * Builds the commands that raise surfaces from the plan. Generate and add-another commands drive a
 * surface raising built from the view's document, state and outline capture. Inner-edge commands
 * drive an inner-edge helper built from the document and the capture. A new helper is built for
 * every run and every state check, so no helper outlives one call.
 */
#include "plan2d/PlanRaiseCommands.h"

#include "plan2d/H2DView.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanInnerEdges.h"
#include "plan2d/PlanSurfaceRaising.h"

namespace {

using namespace plan_menu;

// Built from the view as it is at the moment of the call, so a run or check always sees the
// current state and capture.
CPlanSurfaceRaising RaisingOf(CH2DView& view) {
    return CPlanSurfaceRaising(view.GetDocument(), view.State(), view.OutlineCapture());
}

CPlanInnerEdges InnerEdgesOf(CH2DView& view) {
    return CPlanInnerEdges(view.GetDocument(), view.OutlineCapture());
}

// Enabled while CanGenerate answers true; the state carries no check value.
PlanCommand Generate(int id, int kind) {
    return PlanCommand{id, [kind](CH2DView& view) { RaisingOf(view).OnGenerate(kind); },
                       [](CH2DView& view) {
                           return PlanCommandState{RaisingOf(view).CanGenerate(), std::nullopt};
                       }};
}

// No state function, so the entry's state stays empty.
PlanCommand AddAnother(int id, int kind) {
    return PlanCommand{id, [kind](CH2DView& view) { RaisingOf(view).OnAddAnother(kind); }, {}};
}

// The four inner-edge commands share one enabled rule, CanAddInnerEdge, and differ only in the
// action passed as run.
PlanCommand InnerEdge(int id, void (*run)(CPlanInnerEdges& edges)) {
    return PlanCommand{
        id,
        [run](CH2DView& view) {
            // A named local, because run takes a non-const reference and a temporary would not
            // bind to it.
            CPlanInnerEdges edges = InnerEdgesOf(view);
            run(edges);
        },
        [](CH2DView& view) {
            return PlanCommandState{InnerEdgesOf(view).CanAddInnerEdge(), std::nullopt};
        }};
}

}  // namespace

std::vector<PlanCommand> GetRaiseCommands() {
    return {
        Generate(kGenerateWall, kRaiseWall),
        Generate(kGenerateFloor, kRaiseFloor),
        Generate(kGenerateCeiling, kRaiseCeiling),
        AddAnother(kAddAnotherWall, kRaiseWall),
        AddAnother(kAddAnotherCeiling, kRaiseCeiling),
        AddAnother(kAddAnotherFloor, kRaiseFloor),
        InnerEdge(kInnerEdgeFloor, [](CPlanInnerEdges& edges) { edges.AddInnerEdge(kRaiseFloor); }),
        InnerEdge(kInnerEdgeCeiling,
                  [](CPlanInnerEdges& edges) { edges.AddInnerEdge(kRaiseCeiling); }),
        InnerEdge(kInnerEdgeBoth, [](CPlanInnerEdges& edges) { edges.AddInnerFloorAndCeiling(); }),
        InnerEdge(kInnerEdgeShelf, [](CPlanInnerEdges& edges) { edges.OnAddShelfBoard(); }),
    };
}
