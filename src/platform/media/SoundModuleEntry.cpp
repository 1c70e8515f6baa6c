// The entry of the sound module: the one symbol the program looks up. The
// program's own sounds and the audio device live here, beside SDL.

#include <cstdlib>

#include "platform/media/AudioDevice.h"
#include "platform/media/SdlMusicBackEnd.h"
#include "platform/media/SoundModule.h"
#include "platform/media/SoundPlayer.h"

namespace {

media::SoundPlayer& ProgramSounds() {
    static media::SoundPlayer player;
    return player;
}

void Shutdown() {
    ProgramSounds().StopAll();
    media::CloseAudioDevice();
}

// Registered after the player exists, so it runs before the player's own
// destructor, while SDL is still there to free the sounds.
void CloseAtExit() {
    static const bool registered = std::atexit(Shutdown) == 0;
    static_cast<void>(registered);
}

bool PlaySound(const std::string& path) {
    media::SoundPlayer& player = ProgramSounds();
    const bool started = player.Play(path);
    if (media::IsAudioDeviceOpen()) {
        CloseAtExit();
    }
    return started;
}

void StopSounds() {
    ProgramSounds().StopAll();
}

media::IMusicBackEnd* CreateMusic() {
    return new media::SdlMusicBackEnd();
}

constexpr media::SoundModule kModule{media::kSoundModuleVersion,
                                     PlaySound,
                                     StopSounds,
                                     Shutdown,
                                     media::IsAudioDeviceOpen,
                                     media::SdlMusicBackEnd::IsStreamPlaying,
                                     CreateMusic};

}  // namespace

extern "C" __attribute__((visibility("default"))) const media::SoundModule* velmora_sound_module() {
    return &kModule;
}
