// The entry of the image codec module: the one symbol the program looks up.

#include "platform/image/ImageCodecModule.h"
#include "platform/image/Jpeg2000Codec.h"
#include "platform/image/MagickCodec.h"

namespace {

constexpr image::ImageCodecModule kModule{image::kImageCodecModuleVersion, image::DecodeWithMagick,
                                          image::PingWithMagick, image::EncodeWithMagick,
                                          image::DecodeJpeg2000};

}  // namespace

extern "C" __attribute__((visibility("default"))) const image::ImageCodecModule*
velmora_image_module() {
    return &kModule;
}
