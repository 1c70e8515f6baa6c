#include "platform/media/VideoEncoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace media {

bool IsMpeg4EncoderPresent() {
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4) != nullptr;
}

}  // namespace media
