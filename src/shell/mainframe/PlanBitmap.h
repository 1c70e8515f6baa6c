#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace draw {
class ImageDrawContext;
}

// What a screen bitmap tells about its pixels: the input of the DIB header.
struct BitmapDescription {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 24;
};

// The header block that goes before a DIB's pixels: the 40-byte
// BITMAPINFOHEADER and, below 24 bits, a grey colour table.
struct DibHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // BI_RGB
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
    // RGBQUADs as 0x00RRGGBB.
    std::vector<uint32_t> colours;

    // The header's 40 bytes then the table, little-endian.
    std::string Bytes() const;
};

// Pixels a picture the program writes may have, and pixels a side.
inline constexpr int64_t kPlanBitmapMaxPixels = int64_t{1} << 27;
inline constexpr int32_t kPlanBitmapMaxSide = 32767;

// The size of a whole-plan picture: one pixel for 2 cm, plus the rulers'
// band on each axis when they are shown.
struct PlanBitmapSize {
    int32_t width = 0;
    int32_t height = 0;
};
PlanBitmapSize WholePlanBitmapSize(int32_t groundLength, int32_t groundWidth, bool rulers);

// Empty when a picture of that size can be made; else why not, to show.
std::optional<std::string> CheckPlanBitmapSize(const PlanBitmapSize& size);

// A BMP file of the image's pixels: file header, DIB header, bottom-up
// rows of 24-bit BGR padded to four bytes.
std::string EncodePlanBitmap(const draw::ImageDrawContext& image);
