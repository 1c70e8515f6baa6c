#pragma once

#include <string>

// The background-music player as the document and the main frame reach it;
// CMusicPlayer implements it. Times are whole minutes and seconds.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;

    // False when a piece is already open or the file cannot be opened for playing.
    virtual bool Open(const std::string& path) = 0;
    // Stops and closes the piece; false when nothing is open.
    virtual bool Close() = 0;
    // Plays the opened piece from the start of the current second; false when
    // nothing is open or it cannot play.
    virtual bool Play() = 0;
    // Stops and returns to the start; false unless a piece is playing.
    virtual bool Stop() = 0;
    // The piece's length; false (both -1) when nothing is open or it is unknown.
    virtual bool GetLength(int& minutes, int& seconds) = 0;
    // The position; -1 when nothing is open.
    virtual int GetPositionMinutes() = 0;
    virtual int GetPositionSeconds() = 0;
    // Moves to the given time; true only when the player was playing and plays on from there.
    virtual bool SeekTo(int minutes, int seconds) = 0;
};
