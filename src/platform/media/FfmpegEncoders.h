#pragma once

namespace media {

// Whether FFmpeg has the MPEG-4 encoder that writes Xvid-tagged AVI frames.
bool HasFfmpegMpeg4Encoder();

}  // namespace media
