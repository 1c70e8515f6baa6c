// An anti-aliased still of 4000 x 3000 (4 x 4 tiles, 3 passes) of a grid of
// rooms, written as the image output writes it, against rendering and
// reading back its 48 tile frames alone on the same context: the ratio is
// what averaging, the tile files, the join and the resample cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchDesign.h"
#include "BenchDocumentServices.h"
#include "Interleaved.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/DialogSeam.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "view3d/HousViewImageOutput.h"
#include "view3d/HousViewRenderer.h"
#include "view3d/ImageOutputSizeRequest.h"

namespace {

constexpr int kTiles = 4;
constexpr int kPasses = 3;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::filesystem::path& MadeFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveMadeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(MadeFolder(), ignored);
}

// A folder of its own for the program folder, the cache and the picture,
// gone when the benchmark exits, however it exits.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_stills_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "no scratch folder\n");
        std::exit(1);
    }
    MadeFolder() = pattern;
    std::atexit(RemoveMadeFolder);
    return pattern;
}

struct StillsBench {
    std::filesystem::path folder = MakeFolder();
    std::unique_ptr<gfx::EglOffscreenContext> context;
    std::unique_ptr<CHousDoc> doc;
    std::unique_ptr<CBenchDocumentServices> services;
    std::unique_ptr<CHousViewRenderer> renderer;
    std::unique_ptr<CHousViewImageOutput> output;
    std::unique_ptr<CScopedDialogRunner<ImageOutputSizeRequest>> size;
};

StillsBench& GetBench() {
    static StillsBench* bench = [] {
        auto* b = new StillsBench;
        SetProgramFolder(b->folder.string());
        setenv("XDG_CACHE_HOME", (b->folder / "cache").c_str(), 1);
        std::string error;
        b->context = gfx::EglOffscreenContext::Create(512, 384, &error);
        if (!b->context) {
            std::fprintf(stderr, "no offscreen context: %s\n", error.c_str());
            std::exit(1);
        }
        b->doc = std::make_unique<CHousDoc>();
        b->services = std::make_unique<CBenchDocumentServices>(b->doc.get());
        SetActiveHousDocAccessor([b] { return b->doc.get(); });
        b->renderer = std::make_unique<CHousViewRenderer>(*b->doc, *b->context);
        b->renderer->OnSize(512, 384);
        int number = 1;
        for (const SurfacePlan& plan : GridOfRooms(3)) {
            b->renderer->GetScene().AddObjectIfAbsent(
                plan.type,
                BuildSurface(plan, number++, b->renderer->GetEngine().GetDevice()).release());
        }
        // Inside the middle room, looking into a corner.
        CHousViewCamera& camera = b->renderer->GetCamera();
        camera.SetCameraAngles(0.6, -0.2);
        camera.SetCameraPosition({500, 160, -500});
        camera.UpdateCamera();
        b->output = std::make_unique<CHousViewImageOutput>(*b->doc, *b->renderer);
        b->size = std::make_unique<CScopedDialogRunner<ImageOutputSizeRequest>>(
            [](ImageOutputSizeRequest& request) {
                request.tiles = kTiles;
                request.passes = kPasses;
                request.width = kWidth;
                request.height = kHeight;
                return true;
            });
        return b;
    }();
    return *bench;
}

void Still(StillsBench& b) {
    const std::string target = (b.folder / "still.bmp").string();
    if (b.output->RenderToImageFile(target) != ImageOutputResult::Written) {
        std::fprintf(stderr, "the still was not written\n");
        std::exit(1);
    }
}

// The tile frames alone: each pass rendered and read back.
void TileFrames(StillsBench& b) {
    gfx::Device& device = *b.renderer->GetEngine().GetDevice();
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kTiles; ++i) {
        for (int j = 0; j < kTiles; ++j) {
            const auto offsetX = static_cast<float>((kTiles - 1) - 2 * j);
            const auto offsetY = static_cast<float>(2 * i - (kTiles - 1));
            for (const JitterOffset& jitter : CHousViewImageOutput::GetJitterOffsets(kPasses)) {
                if (!b.renderer->RenderFrameNoPresent(static_cast<float>(kTiles),
                                                      jitter.x / 512.0f + offsetX,
                                                      jitter.y / 384.0f + offsetY) ||
                    gfx::Failed(device.GetBackBufferPixels(&pixels))) {
                    std::fprintf(stderr, "a tile frame failed\n");
                    std::exit(1);
                }
                benchmark::DoNotOptimize(pixels.data());
            }
        }
    }
}

void BM_AntialiasedStill(benchmark::State& state) {
    StillsBench& b = GetBench();
    // One of each first, untimed: the renderer builds what the tile frames
    // need on their first use, which would otherwise fall on the first
    // still alone.
    Still(b);
    TileFrames(b);
    const bench::InterleavedTimes times = bench::RunInterleaved(
        state, [&] { Still(b); }, [&] { TileFrames(b); });
    bench::ReportRatio("still 4000x3000 in 4x4 tiles", times.Report(state, "still", "tile_frames"),
                       bench::AtMost(1.3));
}
BENCHMARK(BM_AntialiasedStill)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
