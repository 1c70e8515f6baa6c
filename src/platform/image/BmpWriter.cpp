/*
 * Builds 24-bit BMP files from B, G, R, A pixel rows. EncodeBmp24Header works out the sizes and
 * writes the 54 header bytes, Bmp24RowSize gives the padded length of a row, and EncodeBmp24Row
 * packs one row. The EncodeBmp24 that fills a caller's vector sizes it once, copies the header in,
 * then fills the rows in bands through ForEachRowBand. It turns top-down input into the bottom-up
 * order that the header's positive height declares. The other overloads only forward to it.
 */
#include "platform/image/BmpWriter.h"

#include <algorithm>
#include <limits>

#include "platform/image/RowBands.h"

namespace image {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// 3780 pixels a metre is 96 dots an inch: 96 / 0.0254 is about 3779.5, rounded up.
constexpr std::int32_t kPixelsPerMetreAt96Dpi = 3780;

// Writes little-endian, low byte first, as BMP fields are stored; Put32 builds on it the same way.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

// Three bytes a pixel, rounded up to a multiple of 4: width 5 gives 15 + 3 = 18, which the mask
// brings down to 16.
std::size_t Bmp24RowSize(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

void EncodeBmp24Row(const std::uint8_t* bgra, int width, std::uint8_t* row) {
    // Copies B, G and R and skips each fourth (alpha) byte; row must have room for width * 3
    // bytes.
    for (int x = 0; x < width; ++x, bgra += 4, row += 3) {
        row[0] = bgra[0];
        row[1] = bgra[1];
        row[2] = bgra[2];
    }
}

std::vector<std::uint8_t> EncodeBmp24Header(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    // Worked out in 64 bits so that a large width times height cannot wrap before the 32-bit check
    // below.
    const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * 3 + 3) & ~3ULL;
    const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(height);
    const std::uint64_t fileSize = kFileHeaderSize + kInfoHeaderSize + imageSize;
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) {
        return {};
    }
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(fileSize));
    Put32(out, 0);  // two reserved words
    Put32(out, kFileHeaderSize + kInfoHeaderSize);

    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 1);                                   // planes
    Put16(out, 24);                                  // bits per pixel
    Put32(out, 0);                                   // BI_RGB
    Put32(out, static_cast<std::uint32_t>(imageSize));
    Put32(out, kPixelsPerMetreAt96Dpi);
    Put32(out, kPixelsPerMetreAt96Dpi);
    Put32(out, 0);  // colours used
    Put32(out, 0);  // important colours
    return out;
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint8_t* bgraTopDown,
                                      std::size_t stride) {
    std::vector<std::uint8_t> out;
    EncodeBmp24(width, height, bgraTopDown, stride, out);
    return out;
}

void EncodeBmp24(int width, int height, const std::uint8_t* bgraTopDown, std::size_t stride,
                 std::vector<std::uint8_t>& out) {
    const std::vector<std::uint8_t> header = EncodeBmp24Header(width, height);
    if (header.empty()) {
        out.clear();
        return;
    }
    // Row by row into place, in bands on several threads: a growing vector
    // a pixel at a time is slow for the large pictures of the image output.
    const std::size_t headerEnd = header.size();
    const std::size_t rowSize = Bmp24RowSize(width);
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * 3;
    out.resize(headerEnd + rowSize * static_cast<std::size_t>(height));
    std::copy(header.begin(), header.end(), out.begin());
    // Each band writes only its own rows, so bands never share bytes. Input row y lands at file
    // row height - 1 - y: with height 3, row 0 is written last in the file.
    ForEachRowBand(height, rowSize, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            std::uint8_t* row =
                out.data() + headerEnd + static_cast<std::size_t>(height - 1 - y) * rowSize;
            EncodeBmp24Row(bgraTopDown + static_cast<std::size_t>(y) * stride, width, row);
            // The buffer may hold earlier bytes: the padding is cleared.
            std::fill(row + pixelBytes, row + rowSize, std::uint8_t{0});
        }
    });
}

std::vector<std::uint8_t> EncodeBmp24(const Raster& raster) {
    return EncodeBmp24(raster.width, raster.height, raster.bgra.data(), raster.Stride());
}

}  // namespace image
