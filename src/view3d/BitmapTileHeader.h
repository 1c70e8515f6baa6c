#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The 14-byte file header and the 40-byte BITMAPINFOHEADER before the pixel
// rows of an uncompressed BMP.
inline constexpr std::size_t kBitmapHeaderSize = 54;

// What the tile join needs of one tile.
struct BitmapTileHeader {
    std::array<std::uint8_t, kBitmapHeaderSize> bytes{};
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows bottom-up
    std::uint16_t bitCount = 0;
    std::int64_t stride = 0;  // bytes a row, padded to 4
};

// The header of a bottom-up, uncompressed 24- or 32-bit BMP whose rows
// follow the header at once and fit in a file of fileSize bytes; nothing for
// anything else.
std::optional<BitmapTileHeader> ParseBitmapTileHeader(const std::uint8_t* data, std::size_t length,
                                                      std::uint64_t fileSize);

// The first tile's header with the size of the joined picture: its width,
// height and pixel bytes, and a file size of the headers and those bytes.
std::array<std::uint8_t, kBitmapHeaderSize> MakeJoinedBitmapHeader(const BitmapTileHeader& first,
                                                                   std::int32_t width,
                                                                   std::int32_t height,
                                                                   std::uint32_t pixelBytes);
