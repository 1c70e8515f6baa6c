// Growing a wall by a click in a plan of 5,000 lines: 1,250 rooms in a
// grid, each drawn as four lines with a gap to its neighbours.
//
// The first click builds the line network (collect, merge, cut and prune)
// and traces the room; its baseline is the plain intersection of every pair
// of the same segments in flat arrays, and it should take at most twice
// that. A second click reuses the kept network and should take at most
// 0.05 of the first.

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "Bench3DView.h"
#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "document/ActiveDocumentServices.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/SegmentCrossing.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/LineSegmentCache.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PlanStructureGrowth.h"
#include "plan2d/PlanViewState.h"

namespace {

constexpr int kColumns = 50;
constexpr int kRows = 25;
constexpr int kRoom = 300;
constexpr int kPitch = 320;

class CQuietOutlineHost : public IOutlineHost {
public:
    void ShowStatusText(std::string_view /*text*/) override {}
    void SetToolCursor(int /*cursorId*/) override {}
    void RedrawPlan() override {}
    bool IsPlacePoint(const CVector2D& /*stored*/) const override { return true; }
};

class CGridOfRooms {
public:
    CGridOfRooms() {
        m_scene.SetDocument(&m_doc);
        m_doc.Attach3DView(&m_view);
        SetActiveHousDocAccessor([this] { return &m_doc; });
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int left = column * kPitch;
                const int top = row * kPitch;
                const int right = left + kRoom;
                const int bottom = top + kRoom;
                AddLine(left, top, right, top);
                AddLine(right, top, right, bottom);
                AddLine(right, bottom, left, bottom);
                AddLine(left, bottom, left, top);
            }
        }
        m_scene.CollectTypeOutlines(m_segments, kLineShapeType);
    }
    ~CGridOfRooms() {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
    }

    CHousDoc& Doc() { return m_doc; }
    const std::vector<CSegment2F>& Segments() const { return m_segments; }
    // The middle of a room near the centre of the grid.
    static CVector2D Click() {
        return CVector2D(kColumns / 2 * kPitch + kRoom / 2, kRows / 2 * kPitch + kRoom / 2);
    }

private:
    void AddLine(int x1, int y1, int x2, int y2) {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{x1, y1}, POINT{x2, y2});
        m_scene.AddObjectIfAbsent(kLineShapeType, line);
    }

    ScopedProgramFolder m_folder;
    CHousDoc m_doc;
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = SetDocumentServices(&m_services);
    CDesignScene m_scene;
    CBench3DView m_view{&m_scene};
    std::vector<CSegment2F> m_segments;
};

CGridOfRooms& Grid() {
    static CGridOfRooms grid;
    return grid;
}

// Every pair of segments intersected once, the meeting points kept.
void IntersectAllPairs(const std::vector<CSegment2F>& segments, std::vector<CVector2F>& points) {
    points.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            CVector2F point;
            if (IntersectFloatSegments(segments[i], segments[j], point)) {
                points.push_back(point);
            }
        }
    }
}

void BM_GrowFromLines(benchmark::State& state) {
    CGridOfRooms& grid = Grid();
    CHousDoc& doc = grid.Doc();
    CQuietOutlineHost host;
    CPlanViewState viewState(doc);
    COutlineCapture capture(doc, host, viewState);
    CLineSegmentCache& cache = viewState.LineCache();
    std::vector<CVector2F> points;
    bench::InterleavedTimes firstAgainstPairs;
    bench::InterleavedTimes secondAgainstFirst;
    bool grown = true;
    for (auto _ : state) {
        const double first = bench::TimeMilliseconds([&] {
            cache.Invalidate(kLineShapeType);
            grown = GrowStructureFromLines(doc, cache, capture, CGridOfRooms::Click()) && grown;
        });
        const double second = bench::TimeMilliseconds([&] {
            grown = GrowStructureFromLines(doc, cache, capture, CGridOfRooms::Click()) && grown;
        });
        const double pairs = bench::TimeMilliseconds([&] {
            IntersectAllPairs(grid.Segments(), points);
            benchmark::DoNotOptimize(points.data());
        });
        firstAgainstPairs.Add(first, pairs);
        secondAgainstFirst.Add(second, first);
    }
    if (!grown) {
        state.SkipWithError("a click grew no wall");
    }
    bench::ReportRatio("grow, first click over all pairs",
                       firstAgainstPairs.Report(state, "first_click", "all_pairs", "first_ratio"),
                       bench::AtMost(2.0));
    bench::ReportRatio(
        "grow, second click over first",
        secondAgainstFirst.Report(state, "second_click", "first_click_again", "second_ratio"),
        bench::AtMost(0.05));
    state.counters["lines"] = static_cast<double>(grid.Segments().size());
}
BENCHMARK(BM_GrowFromLines)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
