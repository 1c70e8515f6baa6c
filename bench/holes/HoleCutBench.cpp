// A wall face holding 50 windows through the wall, cut as the face editor
// cuts it: the twins made on the other side, both faces cut, the inner
// faces built and the mesh rebuilt, against building the same wall's uncut
// mesh 50 times. ratio is the figure to watch (at most 2). A second figure
// cuts walls of 400 and 800 windows in turn: 800 should take under 0.1 s,
// and under 2.5 times 400.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Interleaved.h"
#include "PinnedProcessor.h"
#include "foundation/Vector2D.h"
#include "foundation/WallFaceItem.h"
#include "objects/WallObject.h"

namespace {

constexpr int kWindows = 50;
constexpr float kHeight = 280.0f;
// Outline (0, 0), (0, -20), (L, -20), (L, 0): face 3 is the long outer
// side, face 5 the inner one.
constexpr int kOuterFace = 3;

// A window every metre, with half a metre to spare at each end.
std::vector<CVector2D> WallPlan(int windows) {
    const double length = 100.0 * windows + 100.0;
    return {{0, 0}, {0, 20}, {length, 20}, {length, 0}};
}

std::unique_ptr<CWallObject> MakeWallWithWindows(int windows) {
    auto wall = std::make_unique<CWallObject>();
    wall->SetOutline(WallPlan(windows));
    wall->BuildMesh(1, kHeight);
    for (int k = 0; k < windows; ++k) {
        auto window = std::make_unique<WallFaceItem>(kOuterFace, 1, WallFaceItem::kRectangle);
        const float left = 100.0f * static_cast<float>(k) + 70.0f;
        window->SetCorners({left, 90.0f}, {left + 60.0f, 210.0f});
        wall->AddFaceItem(std::move(window));
    }
    return wall;
}

void BM_RebuildFaceWithFiftyWindows(benchmark::State& state) {
    bench::PinToCurrentProcessor();
    const std::unique_ptr<CWallObject> source = MakeWallWithWindows(kWindows);
    std::unique_ptr<CWallObject> wall;
    CWallObject plain;
    plain.SetOutline(WallPlan(kWindows));
    std::size_t indices = 0;
    bench::InterleavedTimes times;
    for (auto _ : state) {
        // Each round cuts a fresh copy: its windows have no twins yet.
        state.PauseTiming();
        wall = std::make_unique<CWallObject>(*source);
        state.ResumeTiming();
        const double cut = bench::TimeMilliseconds(
            [&] { benchmark::DoNotOptimize(wall->RebuildFace(kOuterFace)); });
        const double raw = bench::TimeMilliseconds([&] {
            for (int k = 0; k < kWindows; ++k) {
                benchmark::DoNotOptimize(plain.BuildMesh(1, kHeight));
            }
        });
        times.Add(cut, raw);
        indices = wall->GetMeshIndices().size();
    }
    bench::ReportRatio("RebuildFace with 50 windows",
                       times.Report(state, "rebuild_face", "uncut_mesh_x50"), bench::AtMost(2.0));
    state.counters["cut_indices"] = static_cast<double>(indices);
    state.counters["parts"] = static_cast<double>(wall->GetMaterialCount());
}

// Rounds enough that the median pair holds on a busy machine.
BENCHMARK(BM_RebuildFaceWithFiftyWindows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(61)
    ->UseRealTime();

void BM_RebuildFaceWith400And800Windows(benchmark::State& state) {
    bench::PinToCurrentProcessor();
    const std::unique_ptr<CWallObject> source400 = MakeWallWithWindows(400);
    const std::unique_ptr<CWallObject> source800 = MakeWallWithWindows(800);
    std::unique_ptr<CWallObject> wall400;
    std::unique_ptr<CWallObject> wall800;
    bool built = true;
    bench::InterleavedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        wall400 = std::make_unique<CWallObject>(*source400);
        wall800 = std::make_unique<CWallObject>(*source800);
        state.ResumeTiming();
        const double cut800 =
            bench::TimeMilliseconds([&] { built = wall800->RebuildFace(kOuterFace) && built; });
        const double cut400 =
            bench::TimeMilliseconds([&] { built = wall400->RebuildFace(kOuterFace) && built; });
        times.Add(cut800, cut400);
    }
    if (!built) {
        state.SkipWithError("a face was not rebuilt");
        return;
    }
    bench::ReportRatio("RebuildFace growth 400 -> 800 windows",
                       times.Report(state, "windows_800", "windows_400", "growth"),
                       bench::Below(2.5));
    bench::ReportFigure("RebuildFace with 800 windows", times.SubjectMilliseconds(), " ms",
                        bench::Below(100.0));
    state.counters["cut_indices_800"] = static_cast<double>(wall800->GetMeshIndices().size());
}

// Nine rounds left the median ratio 0.35 wide from run to run; 31 keep it
// near 0.15.
BENCHMARK(BM_RebuildFaceWith400And800Windows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
