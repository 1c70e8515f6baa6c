#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/ImageFormat.h"
#include "platform/image/Raster.h"

namespace image {

// What the image codec module, which holds GraphicsMagick and OpenJPEG,
// gives the program: the calls of MagickCodec.h and Jpeg2000Codec.h. The
// version changes with this table, so a stale module beside a newer program
// is refused instead of called.
struct ImageCodecModule {
    int version;
    bool (*decodeWithMagick)(const std::uint8_t* data, std::size_t length, ImageFormat format,
                             Raster& out, std::string& error);
    bool (*pingWithMagick)(const std::uint8_t* data, std::size_t length, ImageFormat format,
                           int& width, int& height, std::string& error);
    bool (*encodeWithMagick)(const Raster& raster, ImageFormat format, int quality,
                             std::vector<std::uint8_t>& out, std::string& error);
    bool (*decodeJpeg2000)(const std::uint8_t* data, std::size_t length, Raster& out,
                           std::string& error);
};

inline constexpr int kImageCodecModuleVersion = 1;
inline constexpr char kImageCodecModuleFile[] = "libvelmora_image.so";
inline constexpr char kImageCodecModuleEntry[] = "velmora_image_module";

}  // namespace image
