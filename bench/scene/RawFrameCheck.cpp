/*
 * Compares a raw baseline frame with the scene's frame by reading back the window's pixels after
 * each one draws, and reads the calling thread's CPU clock.
 */
#include "RawFrameCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "BenchScene.h"
#include "RawSceneRenderer.h"
#include "SceneLook.h"

void ExitUnlessRawFrameMatches(BenchScene& scene, CRawSceneRenderer& raw,
                               const std::string& where) {
    DrawSceneFrame(scene);
    const std::vector<uint8_t> scenePixels = scene.context->ReadWindowPixels();
    raw.RenderFrame();
    // The scene's pixels are read first, because the raw frame then draws over the same window.
    const int differing = CountDifferingPixels(scene.context->ReadWindowPixels(), scenePixels);
    if (differing > scene_look::kWidth * scene_look::kHeight / 100) {
        std::fprintf(stderr, "the raw frame differs from the scene's frame in %d pixels%s\n",
                     differing, where.c_str());
        std::exit(1);
    }
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are both turned into milliseconds.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
