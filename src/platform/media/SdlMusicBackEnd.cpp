/*
 * Plays one piece at a time on SDL_mixer's single music channel. Load reads the whole file into
 * m_bytes, opens the shared audio device and gives the mixer a read-only memory stream over those
 * bytes. The bytes must therefore outlive the loaded music, so Unload frees the music before
 * clearing them. The length is parsed from the file itself for MIDI and taken from the mixer for
 * other types; it is -1 when unknown.
 */
#include "platform/media/SdlMusicBackEnd.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>

#include "platform/fs/RegularFile.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MidiFileLength.h"

namespace media {

namespace {

// Size limit handed to ReadWholeFile: 64 << 20 bytes, that is 64 MiB.
constexpr std::uint64_t kMusicFileLimit = 64u << 20;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void UseGeneralMidiFont() {
    // The lambda runs once per process. When the font file is absent, no sound font is set and the
    // mixer's own choice stands.
    static const bool set = [] {
        std::error_code error;
        if (std::filesystem::is_regular_file(kSoundFont, error)) {
            Mix_SetSoundFonts(kSoundFont);
        }
        return true;
    }();
    (void)set;
}

}  // namespace

SdlMusicBackEnd::~SdlMusicBackEnd() {
    Unload();
}

bool SdlMusicBackEnd::Load(const std::string& path) {
    // Any earlier piece is halted and freed first, so a failed Load leaves nothing loaded.
    Unload();
    pfs::Result<std::string> bytes = pfs::ReadWholeFile(path, kMusicFileLimit);
    if (!bytes || !OpenAudioDevice()) {
        return false;
    }
    UseGeneralMidiFont();
    m_bytes = std::move(bytes.Value());
    SDL_RWops* stream = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    m_music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (m_music == nullptr) {
        std::fprintf(stderr, "velmora: 無法播放音樂 %s（%s）\n", path.c_str(), SDL_GetError());
        m_bytes.clear();
        return false;
    }
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(m_bytes.data()),
                                             m_bytes.size());
    // MIDI length comes from the file's own tempo map, not from the mixer; when parsing fails the
    // length is -1.
    if (Mix_GetMusicType(m_music) == MUS_MID) {
        m_length = MidiFileLengthMilliseconds(data).value_or(-1);
    } else {
        const double seconds = Mix_MusicDuration(m_music);
        // The conversion truncates: 12.3456 seconds becomes 12345 ms. A negative duration from the
        // mixer means unknown.
        m_length = seconds >= 0.0 ? static_cast<std::int64_t>(seconds * 1000.0) : -1;
    }
    return true;
}

void SdlMusicBackEnd::Unload() {
    if (m_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_bytes.clear();
    m_length = -1;
}

// The synthesiser plays MIDI only from its start.
bool SdlMusicBackEnd::CanSeek() const {
    return m_music != nullptr && Mix_GetMusicType(m_music) != MUS_MID;
}

bool SdlMusicBackEnd::Start(std::int64_t fromMilliseconds) {
    // Loops 0 plays the piece once from its start. A nonzero position is set only after playback
    // has begun, and if setting it fails the piece is halted so it does not play from the start
    // instead.
    if (m_music == nullptr || Mix_PlayMusic(m_music, 0) != 0) {
        return false;
    }
    if (fromMilliseconds > 0 &&
        Mix_SetMusicPosition(static_cast<double>(fromMilliseconds) / 1000.0) != 0) {
        Mix_HaltMusic();
        return false;
    }
    return true;
}

void SdlMusicBackEnd::Pause() {
    if (m_music != nullptr) {
        Mix_PauseMusic();
    }
}

void SdlMusicBackEnd::Halt() {
    if (m_music != nullptr) {
        Mix_HaltMusic();
    }
}

std::int64_t SdlMusicBackEnd::NowMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Static because the mixer has one music channel. A paused piece counts as not playing.
bool SdlMusicBackEnd::IsStreamPlaying() {
    return IsAudioDeviceOpen() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

}  // namespace media
