#pragma once

#include <string>

#include "platform/media/MusicBackEnd.h"

namespace media {

// What the sound module, which holds SDL2_mixer, gives the program. The
// version changes with this table, so a stale module beside a newer program
// is refused instead of called.
struct SoundModule {
    int version;
    // The program's one-shot sounds (see PlaySoundFile).
    bool (*playSound)(const std::string& path);
    void (*stopSounds)();
    // Stops and frees every sound and closes the audio device.
    void (*shutdown)();
    bool (*isDeviceOpen)();
    bool (*isMusicPlaying)();
    IMusicBackEnd* (*createMusic)();
};

inline constexpr int kSoundModuleVersion = 1;
inline constexpr char kSoundModuleFile[] = "libvelmora_sound.so";
inline constexpr char kSoundModuleEntry[] = "velmora_sound_module";

// The program's side: the module, opened on the first call; null, after one
// line on stderr, when it is missing or stale: the program then stays
// silent.
const SoundModule* LoadSoundModule();
// The module if a call has opened it already, else null; never opens it.
const SoundModule* OpenedSoundModule();

}  // namespace media
