#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace media {

// Plays a sound file of the program's asynchronously: nothing for an empty
// name; a file that cannot be played is skipped with one line on stderr.
// True when the sound started.
bool PlaySoundFile(std::string_view path);

// Stops every sound PlaySoundFile started; the audio device stays open.
void StopSoundFiles();

// What plays a sound file; tests put their own in, and an empty one brings
// back the audio device's.
using SoundFilePlayer = std::function<bool(const std::string& path)>;
void SetSoundFilePlayer(SoundFilePlayer player);
// What stops them, alongside the player.
using SoundFileStopper = std::function<void()>;
void SetSoundFileStopper(SoundFileStopper stopper);

// Stops the program's sounds and music, frees them and closes the audio
// device. It runs at exit on its own once the device has been opened.
void ShutdownAudio();

// Whether the program's audio device is open now.
bool IsAudioOutputOpen();

}  // namespace media
