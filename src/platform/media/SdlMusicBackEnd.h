#pragma once

#include <cstdint>
#include <string>

#include "platform/media/MusicBackEnd.h"

struct _Mix_Music;

namespace media {

// The mixer's music stream on the shared audio device; MIDI is synthesised
// with the system's General MIDI sound font.
class SdlMusicBackEnd : public IMusicBackEnd {
public:
    SdlMusicBackEnd() = default;
    ~SdlMusicBackEnd() override;
    SdlMusicBackEnd(const SdlMusicBackEnd&) = delete;
    SdlMusicBackEnd& operator=(const SdlMusicBackEnd&) = delete;

    bool Load(const std::string& path) override;
    void Unload() override;
    [[nodiscard]] std::int64_t LengthMilliseconds() const override { return m_length; }
    [[nodiscard]] bool CanSeek() const override;
    bool Start(std::int64_t fromMilliseconds) override;
    void Pause() override;
    void Halt() override;
    [[nodiscard]] std::int64_t NowMilliseconds() const override;

    // Whether the mixer is playing a piece now.
    [[nodiscard]] static bool IsStreamPlaying();

private:
    // The mixer may read the file's bytes for as long as the piece is loaded.
    std::string m_bytes;
    _Mix_Music* m_music = nullptr;
    std::int64_t m_length = -1;
};

}  // namespace media
