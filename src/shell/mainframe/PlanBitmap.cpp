/*
 * Writes a plan image as BMP file bytes: a 14-byte file header, the DIB header from
 * DibHeader::Bytes, then the pixel rows. The same little-endian writers serve both headers. The
 * size helpers give a whole-plan picture's size and reject sizes that are not positive or exceed
 * the limits, returning a message to show.
 */
#include "shell/mainframe/PlanBitmap.h"

#include "foundation/TextFormat.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/mainframe/MainFrameExchangeCommands.h"

namespace {

constexpr int32_t kRulerBand = 24;
constexpr uint32_t kFileHeaderBytes = 14;

// Writes the low byte first. For example, 0x1234 becomes the bytes 34 12.
void Put16(std::string& bytes, uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// Writes the four bytes from lowest to highest. For example, 54 becomes 36 00 00 00.
void Put32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

// Fields are written in BITMAPINFOHEADER order, followed by one four-byte entry per colour.
std::string DibHeader::Bytes() const {
    std::string bytes;
    bytes.reserve(size + colours.size() * 4);
    Put32(bytes, size);
    Put32(bytes, static_cast<uint32_t>(width));
    Put32(bytes, static_cast<uint32_t>(height));
    Put16(bytes, planes);
    Put16(bytes, bitCount);
    Put32(bytes, compression);
    Put32(bytes, sizeImage);
    Put32(bytes, static_cast<uint32_t>(xPelsPerMeter));
    Put32(bytes, static_cast<uint32_t>(yPelsPerMeter));
    Put32(bytes, clrUsed);
    Put32(bytes, clrImportant);
    for (uint32_t colour : colours) {
        Put32(bytes, colour);
    }
    return bytes;
}

// One pixel covers two ground units. For example, a 1000 by 800 ground with rulers gives 500+24 by
// 400+24, which is 524 by 424.
PlanBitmapSize WholePlanBitmapSize(int32_t groundLength, int32_t groundWidth, bool rulers) {
    const int32_t band = rulers ? kRulerBand : 0;
    return {groundLength / 2 + band, groundWidth / 2 + band};
}

std::optional<std::string> CheckPlanBitmapSize(const PlanBitmapSize& size) {
    if (size.width <= 0 || size.height <= 0) {
        return FormatString("平面圖的大小 %d X %d 不正確，無法輸出圖檔。", size.width, size.height);
    }
    // The pixel count is a separate limit. For example, 20000 by 10000 is 200,000,000 pixels,
    // which is over 2^27 (134,217,728) even though both sides are under 32767.
    if (size.width > kPlanBitmapMaxSide || size.height > kPlanBitmapMaxSide ||
        int64_t{size.width} * size.height > kPlanBitmapMaxPixels) {
        return FormatString(
            "平面圖的大小 %d X %d 超過圖檔的上限 (每邊最多 %d 點，總共最多 %lld "
            "點)，無法輸出圖檔。",
            size.width, size.height, kPlanBitmapMaxSide,
            static_cast<long long>(kPlanBitmapMaxPixels));
    }
    return std::nullopt;
}

std::string EncodePlanBitmap(const draw::ImageDrawContext& image) {
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    const DibHeader header = CMainFrameExchangeCommands::BuildDibHeader({width, height, 1, 24});
    const std::string info = header.Bytes();
    std::string bytes;
    bytes.reserve(kFileHeaderBytes + info.size() + header.sizeImage);
    // The file header's total size and pixel offset both count the 14-byte header and the info
    // block. With a 40-byte block and no colour table the offset is 54.
    bytes += "BM";
    Put32(bytes, static_cast<uint32_t>(kFileHeaderBytes + info.size() + header.sizeImage));
    // Writes both 16-bit reserved fields as one zero 32-bit value.
    Put32(bytes, 0);
    Put32(bytes, static_cast<uint32_t>(kFileHeaderBytes + info.size()));
    bytes += info;

    const uint8_t* data = image.Data();
    const int32_t stride = image.Stride();
    // The row length comes from sizeImage, so it includes the padding. Each line starts
    // zero-filled, so the padding bytes stay zero.
    const std::size_t rowBytes = header.sizeImage / static_cast<uint32_t>(height);
    // Rows go bottom-up; each pixel is 0xAARRGGBB in native order.
    for (int32_t y = height - 1; y >= 0; --y) {
        // Each source row starts at y times stride, which can be more than width times 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::string line(rowBytes, '\0');
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            // Blue comes from the lowest byte, then green, then red. The top (alpha) byte is
            // dropped.
            line[3 * x] = static_cast<char>(pixel & 0xFF);
            line[3 * x + 1] = static_cast<char>((pixel >> 8) & 0xFF);
            line[3 * x + 2] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        bytes += line;
    }
    return bytes;
}
