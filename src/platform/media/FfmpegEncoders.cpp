/*
 * Asks libavcodec whether an MPEG-4 encoder is available.
 */
#include "platform/media/FfmpegEncoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace media {

bool HasFfmpegMpeg4Encoder() {
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4) != nullptr;
}

}  // namespace media
