/*
 * Asks the video module for the encoder, opening the module if needed; with no module, no encoder
 * is reported.
 */
#include "platform/media/VideoEncoders.h"

#include "platform/media/VideoModule.h"

namespace media {

bool IsMpeg4EncoderPresent() {
    const VideoModule* module = LoadVideoModule();
    return module != nullptr && module->isMpeg4EncoderPresent();
}

}  // namespace media
