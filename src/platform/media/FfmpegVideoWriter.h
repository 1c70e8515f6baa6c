/*
 * Declares the FFmpeg-backed IVideoEncoding. Create returns null and sets *error, if given, when
 * any setup step fails. Frames then go through AppendFrame until Finish drains, writes the trailer
 * and commits the file. All FFmpeg and file state sits behind the private State.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/media/VideoModule.h"

namespace media {

// The video module's writer: FFmpeg's encoders and muxers over a
// CVideoOutputFile.
class CFfmpegVideoWriter : public IVideoEncoding {
public:
    static std::unique_ptr<CFfmpegVideoWriter> Create(const VideoSettingsIn& settings,
                                                      VideoOpenError* error);
    ~CFfmpegVideoWriter() override;

    CFfmpegVideoWriter(const CFfmpegVideoWriter&) = delete;
    CFfmpegVideoWriter& operator=(const CFfmpegVideoWriter&) = delete;

    bool AppendFrame(const uint8_t* bgra, int width, int height) override;
    [[nodiscard]] int FramesWritten() const override;
    [[nodiscard]] int WriteError() const override;
    bool Finish() override;

private:
    struct State;
    explicit CFfmpegVideoWriter(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace media
