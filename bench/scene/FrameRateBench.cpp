// A turn on the spot in a furnished grid of rooms (840 walls, 400 floors,
// 400 ceilings and 1,000 pieces of the starter library's furniture) at the
// 3D view's back-buffer size: the scene store draws each frame through its
// objects and the device, one heading after the other as the turning keys
// step it, and bare OpenGL draws the same triangles at the same heading
// with one draw call per material. The frame rate is the scene's frames of
// the turn over the time they took.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "Interleaved.h"
#include "RawFrameCheck.h"
#include "RawSceneRenderer.h"
#include "SceneLook.h"
#include "TargetLine.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// A full turn in key steps of two degrees.
constexpr int kTurnSteps = 180;
constexpr int kTurns = 2;
constexpr double kTargetFramesPerSecond = 60.0;

struct TurnBench {
    std::unique_ptr<BenchScene> scene;
    std::unique_ptr<CRawSceneRenderer> raw;
};

void FaceHeading(BenchScene& s, int step) {
    const float heading =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(step % kTurnSteps) / kTurnSteps;
    s.view = FurnishedRoomsView(heading);
}

TurnBench& GetTurnBench() {
    static TurnBench* bench = [] {
        auto* b = new TurnBench;
        std::string error;
        b->scene = CreateBenchFurnishedRooms(&error);
        if (!b->scene) {
            std::fprintf(stderr, "no scene to draw: %s\n", error.c_str());
            std::exit(1);
        }
        b->raw = std::make_unique<CRawSceneRenderer>(*b->scene, CRawSceneRenderer::PerMaterial{});
        for (const int step : {0, kTurnSteps / 3, kTurnSteps * 2 / 3}) {
            FaceHeading(*b->scene, step);
            ExitUnlessRawFrameMatches(*b->scene, *b->raw, " at step " + std::to_string(step));
        }
        return b;
    }();
    return *bench;
}

void BM_TurnInFurnishedRooms(benchmark::State& state) {
    TurnBench& b = GetTurnBench();
    bench::InterleavedTimes times;
    bench::InterleavedTimes threadTimes;
    double sceneMilliseconds = 0.0;
    double rawMilliseconds = 0.0;
    int step = 0;
    for (auto _ : state) {
        FaceHeading(*b.scene, step++);
        const double threadStart = ThreadMilliseconds();
        const double scene = bench::TimeMilliseconds([&b] { DrawSceneFrame(*b.scene); });
        const double threadMiddle = ThreadMilliseconds();
        const double raw = bench::TimeMilliseconds([&b] { b.raw->RenderFrame(); });
        threadTimes.Add(threadMiddle - threadStart, ThreadMilliseconds() - threadMiddle);
        times.Add(scene, raw);
        sceneMilliseconds += scene;
        rawMilliseconds += raw;
    }
    const double ratio = times.Report(state, "scene", "raw");
    const double threadRatio =
        threadTimes.Report(state, "scene_thread", "raw_thread", "thread_ratio");
    const double sceneRate = 1000.0 * step / sceneMilliseconds;
    const double rawRate = 1000.0 * step / rawMilliseconds;
    state.counters["scene_fps"] = sceneRate;
    state.counters["raw_fps"] = rawRate;
    state.counters["walls"] = static_cast<double>(b.scene->scene->Objects(kWallObjectType).size());
    state.counters["models"] =
        static_cast<double>(b.scene->scene->Objects(kModelObjectType).size());
    state.counters["triangles"] = static_cast<double>(b.scene->triangles);
    bench::ReportRatio("turn in 840 walls and 1,000 furniture pieces", ratio, bench::NoTarget());
    bench::ReportRatio("turn in 840 walls and 1,000 furniture pieces, thread time", threadRatio,
                       bench::NoTarget());
    bench::ReportFigure("turn in 840 walls and 1,000 furniture pieces, scene", sceneRate, " fps",
                        bench::AtLeast(kTargetFramesPerSecond));
    bench::ReportFigure("turn in 840 walls and 1,000 furniture pieces, raw GL", rawRate, " fps",
                        bench::NoTarget());
}

BENCHMARK(BM_TurnInFurnishedRooms)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTurns* kTurnSteps)
    ->UseRealTime();

}  // namespace
