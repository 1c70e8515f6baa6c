// The top cap of crescent floors of 1,000 to 8,000 outline points, built as
// a read builds it: the ear clipping and the shared vertices. Half the
// points of a crescent turn right, the worst case for the ear tests. Per
// doubling of the points the time may grow at most 4.5 times. As the raw
// baseline, every point tested once against the triangle of each three
// neighbours, n * n tests in a plain loop: the cap's time against it should
// stay flat as the points grow.
//
// The top cap of spiral floors of 4,000 to 32,000 points, a band wound once
// per 100 points: each lap of the ear walk finds only the few ears near
// where it last cut, the worst case for the walk. Per doubling of the
// points the time may grow at most 2.5 times, near n log n. As the raw
// baseline, the outline's points sorted by x, n log n steps: the cap's time
// against it should stay flat.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "KeptHeap.h"
#include "foundation/Vector2D.h"
#include "foundation/Vector2F.h"
#include "objects/FloorObject.h"

namespace {

constexpr std::array<std::size_t, 4> kSizes = {1000, 2000, 4000, 8000};
constexpr std::array<std::size_t, 4> kSpiralSizes = {4000, 8000, 16000, 32000};

// Plan points, clockwise on the plan as the plan tools store them: an outer
// half circle and an inner half ellipse back.
std::vector<CVector2D> Crescent(std::size_t points) {
    std::vector<CVector2D> outline;
    const std::size_t half = points / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * i / half;
        outline.emplace_back(1000 + 500 * std::cos(t), -(1000 + 500 * std::sin(t)));
    }
    for (std::size_t i = 0; i < points - half; ++i) {
        const double t = std::numbers::pi / 2 - std::numbers::pi * i / (points - half);
        outline.emplace_back(1000 + 200 * std::cos(t), -(1000 + 500 * std::sin(t)));
    }
    return outline;
}

// Plan points of a band 5 wide wound round the origin once per 100 points,
// out along one side and back along the other, clockwise on the plan.
std::vector<CVector2D> Spiral(std::size_t points) {
    std::vector<CVector2D> outer;
    std::vector<CVector2D> inner;
    const std::size_t half = points / 2;
    const double turns = static_cast<double>(points) / 100.0;
    for (std::size_t i = 0; i < half; ++i) {
        const double t = turns * 2 * std::numbers::pi * static_cast<double>(i) / half;
        const double r = 10 + 10 * t;
        outer.emplace_back(r * std::cos(t), -r * std::sin(t));
        inner.emplace_back((r - 5) * std::cos(t), -(r - 5) * std::sin(t));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

std::size_t BuildCap(const std::vector<CVector2D>& outline) {
    CFloorObject floor;
    floor.SetOutline(outline);
    floor.BuildMesh(0, 0.0f);
    return floor.GetMeshIndices().size();
}

bool Inside(const CVector2F& a, const CVector2F& b, const CVector2F& c, const CVector2F& v) {
    const auto side = [](const CVector2F& p, const CVector2F& q, const CVector2F& r,
                         const CVector2F& x) {
        return (q - p).Cross(x - p) * (q - p).Cross(r - p);
    };
    return side(a, b, c, v) >= 0.0f && side(a, c, b, v) >= 0.0f && side(b, c, a, v) >= 0.0f;
}

std::size_t RawSquareOfTests(const std::vector<CVector2F>& points) {
    const std::size_t n = points.size();
    std::size_t inside = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2F& a = points[i];
        const CVector2F& b = points[(i + 1) % n];
        const CVector2F& c = points[(i + 2) % n];
        for (const CVector2F& v : points) {
            inside += Inside(a, b, c, v) ? 1 : 0;
        }
    }
    return inside;
}

// Each iteration builds every size once and runs its baseline right after
// it, so a change in the machine's load hits all alike; each ratio is taken
// within an iteration, its median over them reported. growth_4k_2k is the
// figure to watch for 4,000 against 2,000 points (each growth at most 4.5);
// cap_vs_raw_<size> the cap against its baseline, which should stay flat.
void BM_CrescentCapGrowth(benchmark::State& state) {
    // A cap's arrays of one size would come back as fresh pages each time
    // and those of the next size not, as the allocator's thresholds fall.
    bench::KeepFreedMemoryInTheHeap();
    std::vector<std::vector<CVector2D>> outlines;
    std::vector<std::vector<CVector2F>> points;
    for (const std::size_t size : kSizes) {
        outlines.push_back(Crescent(size));
        std::vector<CVector2F>& flat = points.emplace_back();
        for (const CVector2D& p : outlines.back()) {
            flat.emplace_back(static_cast<float>(p.x), static_cast<float>(-p.y));
        }
    }
    std::array<std::vector<double>, kSizes.size()> cap;
    std::array<std::vector<double>, kSizes.size()> raw;
    for (auto _ : state) {
        for (std::size_t k = 0; k < kSizes.size(); ++k) {
            cap[k].push_back(
                bench::TimeMilliseconds([&] { benchmark::DoNotOptimize(BuildCap(outlines[k])); }));
            raw[k].push_back(bench::TimeMilliseconds(
                [&] { benchmark::DoNotOptimize(RawSquareOfTests(points[k])); }));
        }
    }
    // Ratios of times taken in the same round, then their median.
    const auto medianRatio = [](const std::vector<double>& over, const std::vector<double>& under) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < over.size(); ++i) {
            ratios.push_back(over[i] / under[i]);
        }
        return bench::Median(ratios);
    };
    for (std::size_t k = 0; k < kSizes.size(); ++k) {
        const std::string size = std::to_string(kSizes[k] / 1000) + "k";
        state.counters["cap_ms_" + size] = bench::Median(cap[k]);
        const double overRaw = medianRatio(cap[k], raw[k]);
        state.counters["cap_vs_raw_" + size] = overRaw;
        bench::ReportRatio(
            "crescent cap of " + std::to_string(kSizes[k]) + " points over n*n tests", overRaw,
            bench::NoTarget());
        if (k > 0) {
            const std::string smaller = std::to_string(kSizes[k - 1] / 1000) + "k";
            const double growth = medianRatio(cap[k], cap[k - 1]);
            state.counters["growth_" + size + "_" + smaller] = growth;
            state.counters["raw_growth_" + size + "_" + smaller] = medianRatio(raw[k], raw[k - 1]);
            bench::ReportRatio("crescent cap growth " + std::to_string(kSizes[k - 1]) + " -> " +
                                   std::to_string(kSizes[k]) + " points",
                               growth, bench::AtMost(4.5));
        }
    }
    state.counters["cap_indices_8k"] = static_cast<double>(BuildCap(outlines.back()));
}

float RawSortByX(std::vector<CVector2F> points) {
    std::sort(points.begin(), points.end(),
              [](const CVector2F& a, const CVector2F& b) { return a.x < b.x; });
    return points[points.size() / 2].y;
}

// As the crescent's: spiral_vs_sort_<size> should stay flat, growth_<size>
// at most 2.5 per doubling.
void BM_SpiralCapGrowth(benchmark::State& state) {
    bench::KeepFreedMemoryInTheHeap();
    std::vector<std::vector<CVector2D>> outlines;
    std::vector<std::vector<CVector2F>> points;
    for (const std::size_t size : kSpiralSizes) {
        outlines.push_back(Spiral(size));
        std::vector<CVector2F>& flat = points.emplace_back();
        for (const CVector2D& p : outlines.back()) {
            flat.emplace_back(static_cast<float>(p.x), static_cast<float>(-p.y));
        }
    }
    std::array<std::vector<double>, kSpiralSizes.size()> cap;
    std::array<std::vector<double>, kSpiralSizes.size()> raw;
    for (auto _ : state) {
        for (std::size_t k = 0; k < kSpiralSizes.size(); ++k) {
            cap[k].push_back(
                bench::TimeMilliseconds([&] { benchmark::DoNotOptimize(BuildCap(outlines[k])); }));
            raw[k].push_back(
                bench::TimeMilliseconds([&] { benchmark::DoNotOptimize(RawSortByX(points[k])); }));
        }
    }
    const auto medianRatio = [](const std::vector<double>& over, const std::vector<double>& under) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < over.size(); ++i) {
            ratios.push_back(over[i] / under[i]);
        }
        return bench::Median(ratios);
    };
    for (std::size_t k = 0; k < kSpiralSizes.size(); ++k) {
        const std::string size = std::to_string(kSpiralSizes[k] / 1000) + "k";
        state.counters["spiral_ms_" + size] = bench::Median(cap[k]);
        const double overRaw = medianRatio(cap[k], raw[k]);
        state.counters["spiral_vs_sort_" + size] = overRaw;
        bench::ReportRatio(
            "spiral cap of " + std::to_string(kSpiralSizes[k]) + " points over sorting its points",
            overRaw, bench::NoTarget());
        if (k > 0) {
            const std::string smaller = std::to_string(kSpiralSizes[k - 1] / 1000) + "k";
            const double growth = medianRatio(cap[k], cap[k - 1]);
            state.counters["growth_" + size + "_" + smaller] = growth;
            bench::ReportRatio("spiral cap growth " + std::to_string(kSpiralSizes[k - 1]) + " -> " +
                                   std::to_string(kSpiralSizes[k]) + " points",
                               growth, bench::AtMost(2.5));
        }
    }
    state.counters["spiral_indices_32k"] = static_cast<double>(BuildCap(outlines.back()));
}

BENCHMARK(BM_CrescentCapGrowth)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

}  // namespace

BENCHMARK(BM_SpiralCapGrowth)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

BENCHMARK_MAIN();
