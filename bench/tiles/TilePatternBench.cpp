// Composes a 4000 x 4000 pixel tile pattern in two offset bands ("1/2"),
// once through the pattern's composition and once as a plain row-wise copy
// of the same output pixels, so the ratio is what the composition costs
// over moving its bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Interleaved.h"
#include "library/tiles/TilePattern.h"

namespace {

constexpr int kSide = 4000;  // pixels of the pattern, 400 cm

std::vector<std::uint8_t> Texture(std::uint8_t shade) {
    image::CImage texture;
    texture.Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture.SetPixelColor(x, y, {shade, std::uint8_t(x * 16), std::uint8_t(y * 16)});
    return *texture.Encode(image::ImageFormat::Bmp);
}

// Two 200 x 400 cm tiles side by side.
tiles::CTilePattern MakePattern() {
    tiles::CTilePattern pattern;
    const tiles::TilePatternSettings plain;
    pattern.AddTile(Texture(40), 200.0f, 400.0f, plain, {0, 0, 200, 400});
    pattern.AddTile(Texture(200), 200.0f, 400.0f, plain, {200, 0, 400, 400});
    return pattern;
}

void BM_OffsetPatternOverRowCopy(benchmark::State& state) {
    const tiles::CTilePattern pattern = MakePattern();
    tiles::TilePatternSettings half;
    half.offsetOn = true;
    half.offset = 200.0f;
    const std::size_t stride = std::size_t(kSide) * 4;
    const std::vector<std::uint8_t> source(stride * kSide, 0x5A);
    const double ratio =
        bench::RunInterleaved(
            state,
            [&] {
                const tiles::ComposedPattern composed = pattern.ComposePattern(half);
                benchmark::DoNotOptimize(composed.image.GetBits());
            },
            [&] {
                // The same 4000 x 8000 output, its rows copied from the pattern.
                std::vector<std::uint8_t> rows(stride * kSide * 2);
                for (int y = 0; y < 2 * kSide; ++y) {
                    std::memcpy(rows.data() + std::size_t(y) * stride,
                                source.data() + std::size_t(y % kSide) * stride, stride);
                }
                image::CImage result;
                result.CreateFromRows(rows.data(), kSide, 2 * kSide, stride,
                                      image::PixelLayout::Bgrx32);
                benchmark::DoNotOptimize(result.GetBits());
            })
            .Report(state, "compose", "row_copy");
    bench::ReportRatio("tile pattern 4000x4000 over a row copy", ratio, bench::NoTarget());
}

BENCHMARK(BM_OffsetPatternOverRowCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
