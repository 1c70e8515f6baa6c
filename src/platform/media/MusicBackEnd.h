#pragma once

#include <cstdint>
#include <string>

namespace media {

// The music stream a music player drives: one loaded piece at a time.
class IMusicBackEnd {
public:
    virtual ~IMusicBackEnd() = default;

    // Loads the piece; false when the file cannot be read or played (no
    // audio device included).
    virtual bool Load(const std::string& path) = 0;
    virtual void Unload() = 0;
    // The loaded piece's length in milliseconds, -1 when unknown.
    [[nodiscard]] virtual std::int64_t LengthMilliseconds() const = 0;
    // Whether the loaded piece can start anywhere but its start.
    [[nodiscard]] virtual bool CanSeek() const = 0;
    // Plays the loaded piece from fromMilliseconds; false when it cannot.
    virtual bool Start(std::int64_t fromMilliseconds) = 0;
    virtual void Pause() = 0;
    virtual void Halt() = 0;
    // A steady clock in milliseconds.
    [[nodiscard]] virtual std::int64_t NowMilliseconds() const = 0;
};

}  // namespace media
