/*
 * Builds and caches a network of plan segments for one storey, then grows a wall, ceiling or floor
 * from the closed region of that network around a clicked point. BuildLineCache gathers the
 * outlines of lines, rectangles, circles and curves, then merges, cuts and prunes them in place
 * inside the cache. It records the storey and the crossing count, so GrowStructureFromLines
 * rebuilds only when the storey changes.
 */
#include "plan2d/PlanStructureGrowth.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/OperationProgress.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/LineSegmentCache.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PlanLineNetwork.h"
#include "plan2d/PlanRegionTrace.h"

namespace {

// Fewer segments than this enclose nothing.
constexpr std::size_t kFewestSegments = 3;

}  // namespace

void BuildLineCache(CLineSegmentCache& cache, const CDesignScene& scene) {
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({.text = "處理線條資訊中, 請稍候...", .range = 2});
    std::vector<CSegment2F> lines;
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}) {
        scene.CollectTypeOutlines(lines, type);
    }
    // Clearing first makes a rebuild replace the segments of the storey cached before, not add to
    // them.
    std::list<DxfLineSegment>& network = cache.Segments();
    network.clear();
    AppendLineSegments(network, lines);
    progress->StepIt();
    MergeCollinearSegments(network);
    progress->StepIt();
    CutAndPruneSegments(network);
    progress->StepIt();
    // The storey stored here is what IsBuiltFor checks on the next click. The crossing count is
    // passed on to FindRegionAround.
    cache.SetBuilt(scene.GetCurrentFloor(), CountCrossings(network));
}

bool GrowStructureFromLines(CHousDoc& doc, CLineSegmentCache& cache, COutlineCapture& capture,
                            const CVector2D& point) {
    I3DView* view = doc.Get3DView();
    const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        return false;
    }
    if (!cache.IsBuiltFor(scene->GetCurrentFloor())) {
        BuildLineCache(cache, *scene);
    }
    if (cache.Segments().size() < kFewestSegments) {
        return false;
    }
    // The segment network works in floats, so the clicked point is narrowed to match.
    const CVector2F clicked(static_cast<float>(point.x), static_cast<float>(point.y));
    std::optional<OutlinePoints> outline =
        FindRegionAround(cache.Segments(), clicked, cache.GetCrossingCount());
    if (!outline) {
        return false;
    }
    // GROW_STRUCT 0, 1, 2 grow a wall, a ceiling, a floor (kinds 1 to 3).
    const int32_t grown = doc.Settings().growStruct;
    // Any other setting grows nothing, even when a region was found; for example growStruct 1
    // becomes kind 2, a ceiling.
    if (grown < 0 || grown > 2) {
        return false;
    }
    const int kind = grown + 1;
    // The result is true only when the capture actually returned a surface.
    return capture.CreateSurfaceFromOutline(*outline, kind) != nullptr;
}
