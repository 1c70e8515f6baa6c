// Designs of walls, floors and ceilings written to a design file and read
// back into a scene. The baseline of a load is what no reader can avoid:
// reading the file's bytes and building the same meshes directly. A load
// should take at most 1.5 times that; the grid of 100 rooms should load in
// at most 0.2 s.
//
// The same meshes are the ones the user sees: a read cuts every face's
// openings, so the baseline cuts them too, by the face's own cutting call,
// and is checked once to build byte for byte the meshes the load built. A
// baseline of uncut surfaces would charge the cutting to the reader, which
// no reader can leave out; its ratio is still shown, as ratio_uncut, but
// the target is on the baseline that builds what the load builds. Neither
// side's timing frees what it built.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BenchDesign.h"
#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "platform/gfx/Mesh.h"

namespace {

std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool SameMesh(const gfx::Mesh* a, const gfx::Mesh* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    auto same = [](auto x, auto y) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
    };
    return same(a->Vertices(), b->Vertices()) && same(a->Indices16(), b->Indices16()) &&
           same(a->Indices32(), b->Indices32()) && same(a->Attributes(), b->Attributes());
}

// Whether the baseline builds, surface by surface, the meshes the load
// gave the design, drawn and plain: otherwise the ratio compares different
// work.
bool BaselineBuildsTheLoadedMeshes(const CBenchDesign& design,
                                   const std::vector<SurfacePlan>& plans) {
    std::array<std::size_t, kCeilingObjectType + 1> next{};
    int number = 1;
    for (const SurfacePlan& plan : plans) {
        const std::vector<CDesignObject*>& loaded = design.Objects(plan.type);
        const std::size_t at = next[static_cast<std::size_t>(plan.type)]++;
        const std::unique_ptr<CWallObject> built = BuildCutSurface(plan, number++);
        if (at >= loaded.size()) {
            return false;
        }
        const auto* surface = static_cast<const C3DObject*>(loaded[at]);
        if (!SameMesh(surface->GetMesh(), built->GetMesh()) ||
            !SameMesh(surface->GetSecondMesh(), built->GetSecondMesh())) {
            return false;
        }
    }
    return true;
}

// Reads the bytes and builds every surface by make. The surfaces are handed
// back, to be freed outside the timing as the loaded design is.
template <typename Make>
std::vector<std::unique_ptr<CWallObject>> BuildFromBytes(const std::filesystem::path& path,
                                                         const std::vector<SurfacePlan>& plans,
                                                         Make&& make) {
    std::vector<char> bytes = ReadBytes(path);
    std::vector<std::unique_ptr<CWallObject>> surfaces;
    surfaces.reserve(plans.size());
    int number = 1;
    for (const SurfacePlan& plan : plans) {
        surfaces.push_back(make(plan, number++));
    }
    benchmark::DoNotOptimize(bytes.data());
    return surfaces;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Builds and saves the design once, then loads it into a fresh document
// per iteration against the baseline of reading the bytes and building the
// meshes.
// name: the design's, for its target lines; loadMilliseconds: the target
// of its whole load, if it has one.
void RunLoadBenchmark(benchmark::State& state, const std::vector<SurfacePlan>& plans,
                      const std::string& name, bench::Target loadMilliseconds) {
    ScopedProgramFolder folder;
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / "design.dg6";
    double build = 0.0;
    double save = 0.0;
    {
        CBenchDesign design;
        const auto start = std::chrono::steady_clock::now();
        BuildDesign(design, plans);
        const auto built = std::chrono::steady_clock::now();
        if (!design.Save(path)) {
            state.SkipWithError("the design could not be saved");
            return;
        }
        build = Seconds(built - start);
        save = Seconds(std::chrono::steady_clock::now() - built);
    }
    {
        CBenchDesign design;
        if (!design.Load(path) || !BaselineBuildsTheLoadedMeshes(design, plans)) {
            state.SkipWithError("the baseline builds other meshes than the load");
            return;
        }
    }
    bench::InterleavedTimes times;
    bench::InterleavedTimes uncut;
    for (auto _ : state) {
        auto design = std::make_unique<CBenchDesign>();
        bool loaded = false;
        const double load = bench::TimeMilliseconds([&] { loaded = design->Load(path); });
        if (!loaded || design->Count(kWallObjectType) + design->Count(kFloorObjectType) +
                               design->Count(kCeilingObjectType) !=
                           plans.size()) {
            state.SkipWithError("the design did not load whole");
            return;
        }
        design.reset();
        std::vector<std::unique_ptr<CWallObject>> surfaces;
        const double baseline = bench::TimeMilliseconds(
            [&] { surfaces = BuildFromBytes(path, plans, BuildCutSurface); });
        surfaces.clear();
        const double uncutBaseline = bench::TimeMilliseconds([&] {
            surfaces = BuildFromBytes(path, plans, [](const SurfacePlan& plan, int number) {
                return BuildSurface(plan, number);
            });
        });
        surfaces.clear();
        times.Add(load, baseline);
        uncut.Add(load, uncutBaseline);
    }
    uncut.Report(state, "load", "uncut_baseline", "ratio_uncut");
    bench::ReportRatio("design load, " + name, times.Report(state, "load", "baseline"),
                       bench::AtMost(1.5));
    if (loadMilliseconds.bound != bench::Target::Bound::None) {
        bench::ReportFigure("design load, " + name, times.SubjectMilliseconds(), " ms",
                            loadMilliseconds);
    }
    state.counters["build_s"] = build;
    state.counters["save_s"] = save;
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_DesignOf1000Walls(benchmark::State& state) {
    RunLoadBenchmark(state, ThousandUWalls(), "1,000 walls", bench::NoTarget());
}

void BM_DesignOf100Rooms(benchmark::State& state) {
    RunLoadBenchmark(state, GridOfRooms(), "grid of 100 rooms", bench::AtMost(200.0));
}

BENCHMARK(BM_DesignOf1000Walls)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DesignOf100Rooms)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
