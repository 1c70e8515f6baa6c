/*
 * Builds, for each axis, a table of taps (a source index and a weight for every target pixel) for
 * nearest, bilinear or bicubic scaling, then applies the two tables one after the other. Each
 * source row a band needs is widened horizontally into floats, and each target row is a weighted
 * sum of those widened rows, rounded back to bytes. RowResampler holds the column and row tables.
 * Its SourceRows tells a caller which source rows a band of target rows reads, and Resample
 * expects its source pointer to address the first of those rows. ResampleRaster cuts the target
 * into row bands with ForEachRowBand and runs each band against the whole source raster.
 */
#include "platform/image/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/image/RowBands.h"

namespace image {

namespace {

// Weights of a target pixel sum to 1.
void Add(AxisWeights& axis, int sourceIndex, double w) {
    // Taps go into flat index and weight arrays shared by all target pixels; BuildWeights marks
    // each pixel's slice of them through first and count.
    axis.index.push_back(sourceIndex);
    axis.weight.push_back(static_cast<float>(w));
}

// Catmull-Rom kernel: 1 at t=0 and 0 at t=1 and t=2. A centre halfway between pixels gives the
// taps 0.5625, 0.5625, -0.0625 and -0.0625, which sum to 1.
double CatmullRom(double t) {
    t = std::fabs(t);
    if (t < 1.0) {
        return (1.5 * t - 2.5) * t * t + 1.0;
    }
    if (t < 2.0) {
        return ((-0.5 * t + 2.5) * t - 4.0) * t + 2.0;
    }
    return 0.0;
}

AxisWeights BuildWeights(int in, int out, Interpolation interpolation) {
    AxisWeights axis;
    // Source pixels per target pixel. Above 1 the axis shrinks, below 1 it grows.
    const double scale = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
        axis.first.push_back(static_cast<int>(axis.index.size()));
        // The target pixel's centre in source coordinates. For in=4 and out=2, scale is 2, and o=0
        // and o=1 give 0.5 and 2.5.
        const double centre = (o + 0.5) * scale - 0.5;
        if (interpolation == Interpolation::NearestPixel) {
            // Integer form of floor((o + 0.5) * in / out), with 64-bit products. For in=4 and
            // out=2 this picks source pixels 1 and 3.
            Add(axis, static_cast<int>((2LL * o + 1) * in / (2LL * out)), 1.0);
        } else if (interpolation == Interpolation::Bicubic && out < in) {
            const double begin = o * scale;
            const double end = (o + 1) * scale;
            for (int i = static_cast<int>(begin); i < in && i < end; ++i) {
                // The part of source pixel [i, i+1) inside the footprint. Dividing by scale makes
                // the weights sum to 1. For in=3 and out=2, pixel 0 of the first target gets 1/1.5
                // and pixel 1 gets 0.5/1.5.
                const double overlap = std::min<double>(end, i + 1) - std::max<double>(begin, i);
                if (overlap > 0) {
                    Add(axis, i, overlap / scale);
                }
            }
        } else if (interpolation == Interpolation::Bicubic) {
            // Four taps, base-1 to base+2. Indices are clamped, so near an edge the same source
            // pixel can appear more than once, which repeats the edge pixel.
            const int base = static_cast<int>(std::floor(centre));
            double sum = 0;
            const std::size_t start = axis.weight.size();
            for (int i = base - 1; i <= base + 2; ++i) {
                const double w = CatmullRom(centre - i);
                Add(axis, std::clamp(i, 0, in - 1), w);
                sum += w;
            }
            // Dividing by the actual tap sum keeps the weights of this pixel totalling 1 after
            // float rounding.
            for (std::size_t k = start; k < axis.weight.size(); ++k) {
                axis.weight[k] = static_cast<float>(axis.weight[k] / sum);
            }
        } else {
            // Clamping the centre repeats the edge pixels. For in=2 and out=4, the last target has
            // centre 1.25, clamped to 1, which gives taps 1 (weight 1) and 1 again (weight 0).
            const double clamped = std::clamp(centre, 0.0, in - 1.0);
            const int base = static_cast<int>(clamped);
            const double t = clamped - base;
            Add(axis, base, 1.0 - t);
            Add(axis, std::min(base + 1, in - 1), t);
        }
        // Number of taps appended for this target pixel.
        axis.count.push_back(static_cast<int>(axis.index.size()) - axis.first.back());
    }
    return axis;
}

}  // namespace

// Both tables are built here once. Every later call reads them and changes nothing, so bands on
// several threads can share one resampler.
RowResampler::RowResampler(int sourceWidth, int sourceHeight, int width, int height,
                           Interpolation interpolation)
    : m_sourceWidth(sourceWidth),
      m_width(width),
      m_columns(BuildWeights(sourceWidth, width, interpolation)),
      m_rows(BuildWeights(sourceHeight, height, interpolation)) {}

// Scans every tap of the target rows in range and returns the smallest index and one past the
// largest. An empty range gives {0, 0}.
std::pair<int, int> RowResampler::SourceRows(int begin, int end) const {
    int first = -1;
    int last = -1;
    for (int y = begin; y < end; ++y) {
        for (int k = m_rows.first[y]; k < m_rows.first[y] + m_rows.count[y]; ++k) {
            first = first < 0 ? m_rows.index[k] : std::min(first, m_rows.index[k]);
            last = std::max(last, m_rows.index[k]);
        }
    }
    return {std::max(first, 0), last + 1};
}

namespace {

// Target rows [begin, end) of channels C from source rows whose first,
// firstRow, is at source. Strides are signed: rows stored bottom-up step
// backwards.
template <int C>
void ResampleBand(const AxisWeights& columns, const AxisWeights& rows, int width, int begin,
                  int end, int firstRow, const std::uint8_t* source, std::ptrdiff_t sourceStride,
                  int sourcePixelBytes, std::uint8_t* target, std::ptrdiff_t targetStride) {
    // Horizontal pass into floats, then the vertical pass into bytes. The
    // taps of successive target rows run over consecutive source rows, so
    // only the rows of one target row are kept widened at a time.
    const std::size_t wideStride = static_cast<std::size_t>(width) * C;
    // The ring holds as many widened rows as the band's widest row has taps. A row lives in slot y
    // % window, and widened records which source row each slot holds.
    int window = 1;
    for (int y = begin; y < end; ++y) {
        window = std::max(window, rows.count[y]);
    }
    std::vector<float> wide(wideStride * static_cast<std::size_t>(window));
    std::vector<int> widened(static_cast<std::size_t>(window), -1);
    auto widenedRow = [&](int y) {
        // One target row's taps span at most window consecutive source rows, so they never evict
        // one another. A clamped duplicate index finds its row already widened.
        const auto slot = static_cast<std::size_t>(y % window);
        float* out = wide.data() + slot * wideStride;
        if (widened[slot] == y) {
            return static_cast<const float*>(out);
        }
        widened[slot] = y;
        std::fill(out, out + wideStride, 0.0f);
        // Source rows are addressed relative to firstRow through the signed stride, so a negative
        // stride walks rows stored bottom-up.
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y - firstRow) * sourceStride;
        float* pixelOut = out;
        for (int x = 0; x < width; ++x, pixelOut += C) {
            for (int k = columns.first[x]; k < columns.first[x] + columns.count[x]; ++k) {
                // Pixels are sourcePixelBytes apart, which can exceed C, so 4-byte pixels can be
                // read as 3 channels.
                const std::uint8_t* pixel = in + static_cast<std::size_t>(columns.index[k]) *
                                                     static_cast<std::size_t>(sourcePixelBytes);
                const float w = columns.weight[k];
                for (int c = 0; c < C; ++c) {
                    pixelOut[c] += w * pixel[c];
                }
            }
        }
        return static_cast<const float*>(out);
    };
    // Row by row, tap by tap, so that the inner loop runs along memory.
    std::vector<float> sum(wideStride);
    for (int y = begin; y < end; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = rows.first[y]; k < rows.first[y] + rows.count[y]; ++k) {
            const float w = rows.weight[k];
            const float* row = widenedRow(rows.index[k]);
            for (std::size_t i = 0; i < wideStride; ++i) {
                sum[i] += w * row[i];
            }
        }
        // target addresses row begin, so rows are placed relative to it.
        std::uint8_t* out = target + static_cast<std::ptrdiff_t>(y - begin) * targetStride;
        for (std::size_t i = 0; i < wideStride; ++i) {
            // Adding 0.5 before truncation rounds to nearest. The clamp catches the overshoot of
            // the cubic kernel's negative lobes.
            out[i] = static_cast<std::uint8_t>(std::clamp(sum[i] + 0.5f, 0.0f, 255.0f));
        }
    }
}

}  // namespace

void RowResampler::Resample(int begin, int end, const std::uint8_t* source,
                            std::uint8_t* target) const {
    // Tight BGRA rows: 4 bytes a pixel, all 4 channels, top-down in both source and target.
    Resample(begin, end, {source, static_cast<std::ptrdiff_t>(m_sourceWidth) * 4, 4}, target,
             static_cast<std::ptrdiff_t>(m_width) * 4, 4);
}

void RowResampler::Resample(int begin, int end, SourceRowLayout source, std::uint8_t* target,
                            std::ptrdiff_t targetStride, int channels) const {
    if (begin >= end) {
        return;
    }
    // The row that source.first points at, needed to find each tap's row from the signed stride.
    const int firstRow = SourceRows(begin, end).first;
    // Any channel count other than 3 takes the 4-channel path.
    if (channels == 3) {
        ResampleBand<3>(m_columns, m_rows, m_width, begin, end, firstRow, source.first,
                        source.stride, source.pixelBytes, target, targetStride);
    } else {
        ResampleBand<4>(m_columns, m_rows, m_width, begin, end, firstRow, source.first,
                        source.stride, source.pixelBytes, target, targetStride);
    }
}

Raster ResampleRaster(const Raster& source, int newWidth, int newHeight,
                      Interpolation interpolation) {
    Raster target;
    // An empty source or a failed allocation returns a default Raster.
    if (source.bgra.empty() || !AllocateRaster(target, newWidth, newHeight)) {
        return target;
    }
    target.hasAlpha = source.hasAlpha;
    const RowResampler resampler(source.width, source.height, newWidth, newHeight, interpolation);
    // Bands of target rows are independent: each widens the source rows it
    // reads.
    ForEachRowBand(newHeight, target.Stride(), [&](int begin, int end) {
        resampler.Resample(
            begin, end,
            source.bgra.data() +
                static_cast<std::size_t>(resampler.SourceRows(begin, end).first) * source.Stride(),
            target.bgra.data() + static_cast<std::size_t>(begin) * target.Stride());
    });
    return target;
}

}  // namespace image
