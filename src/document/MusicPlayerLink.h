#pragma once

#include <string>

// The background-music player as the document reaches it; the media layer
// implements it.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;

    // False when the file cannot be opened for playing.
    virtual bool Open(const std::string& path) = 0;
    // Plays the opened piece; false when nothing is open or it cannot play.
    virtual bool Play() = 0;
};
