#include "plan2d/PlanRaiseCommands.h"

#include "plan2d/H2DView.h"
#include "plan2d/PlanInnerEdges.h"
#include "plan2d/PlanSurfaceRaising.h"

namespace {

constexpr int kGenerateWall = 32996;
constexpr int kGenerateFloor = 32997;
constexpr int kGenerateCeiling = 32998;
constexpr int kAddAnotherWall = 32999;
constexpr int kAddAnotherCeiling = 33000;
constexpr int kAddAnotherFloor = 33001;
constexpr int kInnerEdgeFloor = 62027;
constexpr int kInnerEdgeCeiling = 62028;
constexpr int kInnerEdgeFloorAndCeiling = 62029;
constexpr int kInnerEdgeShelfBoard = 62049;

CPlanSurfaceRaising RaisingOf(CH2DView& view) {
    return CPlanSurfaceRaising(view.GetDocument(), view.State(), view.OutlineCapture());
}

CPlanInnerEdges InnerEdgesOf(CH2DView& view) {
    return CPlanInnerEdges(view.GetDocument(), view.OutlineCapture());
}

PlanCommand Generate(int id, int kind) {
    return PlanCommand{id, [kind](CH2DView& view) { RaisingOf(view).OnGenerate(kind); },
                       [](CH2DView& view) {
                           return PlanCommandState{RaisingOf(view).CanGenerate(), std::nullopt};
                       }};
}

PlanCommand AddAnother(int id, int kind) {
    return PlanCommand{id, [kind](CH2DView& view) { RaisingOf(view).OnAddAnother(kind); }, {}};
}

PlanCommand InnerEdge(int id, void (*run)(CPlanInnerEdges& edges)) {
    return PlanCommand{
        id,
        [run](CH2DView& view) {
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
        InnerEdge(kInnerEdgeFloorAndCeiling,
                  [](CPlanInnerEdges& edges) { edges.AddInnerFloorAndCeiling(); }),
        InnerEdge(kInnerEdgeShelfBoard, [](CPlanInnerEdges& edges) { edges.OnAddShelfBoard(); }),
    };
}
