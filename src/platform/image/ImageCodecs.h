#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/ImageFormat.h"
#include "platform/image/Raster.h"

namespace image {

// The image codecs as the program reaches them: GraphicsMagick and OpenJPEG
// sit in the image codec module, opened by the first picture decoded or
// encoded, so a start that shows none maps neither. Without the module each
// call fails with the reason in error. The calls are those of MagickCodec.h
// and Jpeg2000Codec.h.

bool DecodeWithCodecModule(const std::uint8_t* data, std::size_t length, ImageFormat format,
                           Raster& out, std::string& error);
bool DecodeJpeg2000WithCodecModule(const std::uint8_t* data, std::size_t length, Raster& out,
                                   std::string& error);
bool PingWithCodecModule(const std::uint8_t* data, std::size_t length, ImageFormat format,
                         int& width, int& height, std::string& error);
bool EncodeWithCodecModule(const Raster& raster, ImageFormat format, int quality,
                           std::vector<std::uint8_t>& out, std::string& error);

}  // namespace image
