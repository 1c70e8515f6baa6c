#pragma once

namespace media {

// Whether the MPEG-4 encoder that writes Xvid-tagged AVI frames is present;
// without it an AVI is written uncompressed.
bool IsMpeg4EncoderPresent();

}  // namespace media
