#pragma once

#include <cstdint>

#include "platform/media/VideoWriter.h"

namespace media {

// One video being written by the video module (see CVideoWriter).
class IVideoEncoding {
public:
    virtual ~IVideoEncoding() = default;
    virtual bool AppendFrame(const uint8_t* bgra, int width, int height) = 0;
    [[nodiscard]] virtual int FramesWritten() const = 0;
    [[nodiscard]] virtual int WriteError() const = 0;
    virtual bool Finish() = 0;
};

// What the video module, which holds FFmpeg, gives the program. The version
// changes with this table, so a stale module beside a newer program is
// refused instead of called.
struct VideoModule {
    int version;
    bool (*isMpeg4EncoderPresent)();
    // Null, with the reason in *error, as CVideoWriter::Create.
    IVideoEncoding* (*create)(const VideoSettingsIn& settings, VideoOpenError* error);
};

inline constexpr int kVideoModuleVersion = 1;
inline constexpr char kVideoModuleFile[] = "libvelmora_video.so";
inline constexpr char kVideoModuleEntry[] = "velmora_video_module";

// The program's side: the module, opened on the first call; null when it is
// missing or stale (VideoModuleMessage says why).
const VideoModule* LoadVideoModule();

}  // namespace media
