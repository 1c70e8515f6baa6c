/*
 * Checks and rewrites the 54-byte header of an uncompressed BMP tile. Fields are read and written
 * as little-endian integers at fixed byte offsets. ParseBitmapTileHeader accepts only a layout
 * whose rows can be copied straight from the file, and records width, height, bit count and padded
 * stride. MakeJoinedBitmapHeader copies the first tile's bytes and overwrites only the size
 * fields.
 */
#include "view3d/BitmapTileHeader.h"

#include <algorithm>

namespace {

// Byte positions within the 54 header bytes: the 14-byte file header comes first, and the 40-byte
// info header starts at 14.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kFileSizeAt = 2;
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kInfoSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kPlanesAt = 26;
constexpr std::size_t kBitCountAt = 28;
constexpr std::size_t kCompressionAt = 30;
constexpr std::size_t kImageSizeAt = 34;

// Little-endian: the bytes 0x36 0x00 0x00 0x00 read as 54.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void Write32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

std::optional<BitmapTileHeader> ParseBitmapTileHeader(const std::uint8_t* data, std::size_t length,
                                                      std::uint64_t fileSize) {
    // Any pixel offset other than 54 is refused, so no palette or extra header data may sit
    // between the header and the rows.
    if (data == nullptr || length < kBitmapHeaderSize || data[0] != 'B' || data[1] != 'M' ||
        Read32(data + kPixelOffsetAt) != kBitmapHeaderSize ||
        Read32(data + kInfoSizeAt) != kInfoHeaderSize || Read16(data + kPlanesAt) != 1 ||
        Read32(data + kCompressionAt) != 0) {
        return std::nullopt;
    }
    BitmapTileHeader header;
    std::copy_n(data, kBitmapHeaderSize, header.bytes.begin());
    // Width and height are read as signed, so a top-down BMP's negative height fails the next
    // check.
    header.width = static_cast<std::int32_t>(Read32(data + kWidthAt));
    header.height = static_cast<std::int32_t>(Read32(data + kHeightAt));
    header.bitCount = Read16(data + kBitCountAt);
    if (header.width <= 0 || header.height <= 0 ||
        (header.bitCount != 24 && header.bitCount != 32)) {
        return std::nullopt;
    }
    // Each row is padded to a multiple of 4. For example, a 24-bit width of 5 needs 15 bytes, and
    // (15 + 3) & ~3 gives 16.
    header.stride = (std::int64_t{header.width} * (header.bitCount / 8) + 3) & ~std::int64_t{3};
    // Both factors are below 2^31, so the product cannot overflow.
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(header.stride) * static_cast<std::uint64_t>(header.height);
    // The size is checked against 54 first, so the subtraction cannot wrap.
    if (fileSize < kBitmapHeaderSize || pixelBytes > fileSize - kBitmapHeaderSize) {
        return std::nullopt;
    }
    return header;
}

std::array<std::uint8_t, kBitmapHeaderSize> MakeJoinedBitmapHeader(const BitmapTileHeader& first,
                                                                   std::int32_t width,
                                                                   std::int32_t height,
                                                                   std::uint32_t pixelBytes) {
    std::array<std::uint8_t, kBitmapHeaderSize> bytes = first.bytes;
    // Every other field, including the bit count, is kept as the first tile has it.
    Write32(bytes.data() + kFileSizeAt, static_cast<std::uint32_t>(kBitmapHeaderSize) + pixelBytes);
    Write32(bytes.data() + kWidthAt, static_cast<std::uint32_t>(width));
    Write32(bytes.data() + kHeightAt, static_cast<std::uint32_t>(height));
    Write32(bytes.data() + kImageSizeAt, pixelBytes);
    return bytes;
}
