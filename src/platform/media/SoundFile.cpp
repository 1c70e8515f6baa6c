/*
 * Routes one-shot sounds through two replaceable function objects, a player and a stopper, each
 * kept in a function-local static that defaults to the sound module. Tests swap their own in, and
 * passing an empty one restores the module route. Stopping and the audio queries never open the
 * module; they act only once playing a sound has opened it.
 */
#include "platform/media/SoundFile.h"

#include <utility>

#include "platform/media/SoundModule.h"

namespace media {

namespace {

// The sound module is opened by the first sound played, not at start.
bool PlayThroughModule(const std::string& path) {
    const SoundModule* module = LoadSoundModule();
    return module != nullptr && module->playSound(path);
}

SoundFilePlayer& Player() {
    static SoundFilePlayer player = PlayThroughModule;
    return player;
}

void StopThroughModule() {
    // Before any sound has opened the module there is nothing to stop, so nothing is opened here.
    if (const SoundModule* module = OpenedSoundModule()) {
        module->stopSounds();
    }
}

SoundFileStopper& Stopper() {
    static SoundFileStopper stopper = StopThroughModule;
    return stopper;
}

}  // namespace

bool PlaySoundFile(std::string_view path) {
    // An empty path returns false without reaching the player, so neither the module nor a test
    // player ever sees it.
    return !path.empty() && Player()(std::string(path));
}

void SetSoundFilePlayer(SoundFilePlayer player) {
    Player() = player ? std::move(player) : SoundFilePlayer(PlayThroughModule);
}

void StopSoundFiles() {
    Stopper()();
}

void SetSoundFileStopper(SoundFileStopper stopper) {
    Stopper() = stopper ? std::move(stopper) : SoundFileStopper(StopThroughModule);
}

void ShutdownAudio() {
    if (const SoundModule* module = OpenedSoundModule()) {
        module->shutdown();
    }
}

bool IsAudioOutputOpen() {
    const SoundModule* module = OpenedSoundModule();
    return module != nullptr && module->isDeviceOpen();
}

}  // namespace media
