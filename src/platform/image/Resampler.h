#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/image/Raster.h"

namespace image {

enum class Interpolation {
    NearestPixel,
    Bilinear,
    // Catmull-Rom cubic with the edge pixels repeated beyond the border; an
    // axis that shrinks averages the source pixels each target pixel covers
    // instead, so a large render reduced to a thumbnail or a video frame
    // keeps its thin lines.
    Bicubic,
};

// The weights of one axis: the source pixels, with their weights, that make
// each target pixel.
struct AxisWeights {
    std::vector<int> first;  // per target pixel: index of its first tap
    std::vector<int> count;  // per target pixel: number of taps
    std::vector<int> index;
    std::vector<float> weight;
};

// Where the source rows of a band are: the first one, the signed distance
// from a row to the next (negative for rows stored bottom-up) and the bytes
// of a pixel.
struct SourceRowLayout {
    const std::uint8_t* first;
    std::ptrdiff_t stride;
    int pixelBytes;
};

// A resampling from sourceWidth x sourceHeight to width x height done a band
// of target rows at a time, from only the source rows that band reads: a
// picture too large to hold twice is scaled in pieces, with the same result
// as ResampleRaster.
class RowResampler {
public:
    RowResampler(int sourceWidth, int sourceHeight, int width, int height,
                 Interpolation interpolation);

    // The first and one past the last source row the target rows [begin,
    // end) read.
    [[nodiscard]] std::pair<int, int> SourceRows(int begin, int end) const;
    // Target rows [begin, end), B, G, R, A top-down and tight, into target,
    // from source rows SourceRows(begin, end) given the same way at source.
    void Resample(int begin, int end, const std::uint8_t* source, std::uint8_t* target) const;
    // The same for the first channels (3 or 4) of pixels laid out as source
    // says, into target rows of channels bytes a pixel, targetStride apart.
    void Resample(int begin, int end, SourceRowLayout source, std::uint8_t* target,
                  std::ptrdiff_t targetStride, int channels) const;

private:
    int m_sourceWidth;
    int m_width;
    AxisWeights m_columns;
    AxisWeights m_rows;
};

// source scaled to newWidth x newHeight (both within the raster limits).
Raster ResampleRaster(const Raster& source, int newWidth, int newHeight,
                      Interpolation interpolation);

}  // namespace image
