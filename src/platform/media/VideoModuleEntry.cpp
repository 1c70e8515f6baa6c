// The entry of the video module: the one symbol the program looks up.

#include "platform/media/FfmpegEncoders.h"
#include "platform/media/FfmpegVideoWriter.h"
#include "platform/media/VideoModule.h"

namespace {

media::IVideoEncoding* CreateWriter(const media::VideoSettingsIn& settings,
                                    media::VideoOpenError* error) {
    return media::CFfmpegVideoWriter::Create(settings, error).release();
}

constexpr media::VideoModule kModule{media::kVideoModuleVersion, media::HasFfmpegMpeg4Encoder,
                                     CreateWriter};

}  // namespace

extern "C" __attribute__((visibility("default"))) const media::VideoModule* velmora_video_module() {
    return &kModule;
}
