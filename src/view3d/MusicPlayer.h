#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/MusicPlayerLink.h"
#include "platform/media/MusicBackEnd.h"

// The design's background music: one piece open at a time, played on a back
// end. The player keeps its own clock from Play, since a MIDI stream reports
// no position.
class CMusicPlayer : public IMusicPlayer {
public:
    explicit CMusicPlayer(std::unique_ptr<media::IMusicBackEnd> backEnd);
    ~CMusicPlayer() override;
    CMusicPlayer(const CMusicPlayer&) = delete;
    CMusicPlayer& operator=(const CMusicPlayer&) = delete;

    bool Open(const std::string& path) override;
    bool Close() override;
    bool Play() override;
    bool Stop() override;
    bool GetLength(int& minutes, int& seconds) override;
    int GetPositionMinutes() override;
    int GetPositionSeconds() override;
    bool SeekTo(int minutes, int seconds) override;

    [[nodiscard]] bool IsOpen() const { return isOpen != 0; }
    [[nodiscard]] bool IsPlaying() const { return isPlaying != 0; }

private:
    [[nodiscard]] std::int64_t PositionMilliseconds() const;

    std::unique_ptr<media::IMusicBackEnd> m_backEnd;
    int isOpen = 0;
    int isPaused = 0;
    int isPlaying = 0;
    // The position when the clock last started or stopped, and when that was.
    std::int64_t m_positionAtMark = 0;
    std::int64_t m_markTime = 0;
};
