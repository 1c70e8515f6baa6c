#pragma once

#include <memory>

#include "platform/media/MusicBackEnd.h"

namespace media {

// The program's music stream. It opens the sound module on its first Load,
// so a start that plays no music maps none of the audio libraries; without
// the module every Load fails and the program stays silent.
std::unique_ptr<IMusicBackEnd> CreateMusicBackEnd();

// Whether the program's music is playing now.
bool IsMusicPlaying();

}  // namespace media
