/*
 * Wraps a music back end, keeping the open, playing and paused state in three flags, and tracks
 * the position with its own clock: a mark position plus the back end's time at that mark. Open
 * must succeed before any other call does anything, and the destructor closes. The position is the
 * mark while stopped or paused, and otherwise the mark plus the time that has passed since it.
 */
#include "view3d/MusicPlayer.h"

#include <utility>

namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60000;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

}  // namespace

CMusicPlayer::CMusicPlayer(std::unique_ptr<media::IMusicBackEnd> backEnd)
    : m_backEnd(std::move(backEnd)) {}

CMusicPlayer::~CMusicPlayer() {
    Close();
}

bool CMusicPlayer::Open(const std::string& path) {
    if (isOpen != 0) {
        return false;
    }
    isPaused = 0;
    isPlaying = 0;
    // The clock is reset for the new piece before the load, so a failed load still leaves the
    // player closed at zero.
    m_positionAtMark = 0;
    if (!m_backEnd->Load(path)) {
        return false;
    }
    isOpen = 1;
    return true;
}

bool CMusicPlayer::Close() {
    if (isOpen == 0) {
        return false;
    }
    // The back end is halted only when something was started.
    if (isPlaying != 0 || isPaused != 0) {
        m_backEnd->Halt();
    }
    m_backEnd->Unload();
    isOpen = 0;
    isPaused = 0;
    isPlaying = 0;
    m_positionAtMark = 0;
    return true;
}

bool CMusicPlayer::Play() {
    if (isOpen == 0) {
        return false;
    }
    // Play restarts at the position rounded down to a whole second: at 65400 ms it starts from
    // 65000.
    const std::int64_t from =
        PositionMilliseconds() / kMillisecondsPerSecond * kMillisecondsPerSecond;
    // A piece that cannot seek is away from its start only while it plays:
    // it plays on where it is.
    const bool playsOn = from != 0 && !m_backEnd->CanSeek() && isPlaying != 0 && isPaused == 0;
    if (!playsOn) {
        if (!m_backEnd->Start(from)) {
            return false;
        }
        m_positionAtMark = from;
        m_markTime = m_backEnd->NowMilliseconds();
    }
    isPaused = 0;
    isPlaying = 1;
    return true;
}

bool CMusicPlayer::Stop() {
    if (isOpen == 0 || isPlaying == 0) {
        return false;
    }
    m_backEnd->Halt();
    m_positionAtMark = 0;
    isPlaying = 0;
    isPaused = 0;
    return true;
}

bool CMusicPlayer::GetLength(int& minutes, int& seconds) {
    minutes = -1;
    seconds = -1;
    const std::int64_t length = isOpen != 0 ? m_backEnd->LengthMilliseconds() : -1;
    if (length < 0) {
        return false;
    }
    // For 125300 ms this gives 2 minutes and 5 seconds.
    minutes = static_cast<int>(length / kMillisecondsPerMinute);
    seconds = static_cast<int>(length / kMillisecondsPerSecond % 60);
    return true;
}

int CMusicPlayer::GetPositionMinutes() {
    if (isOpen == 0) {
        return -1;
    }
    return static_cast<int>(PositionMilliseconds() / kMillisecondsPerMinute);
}

int CMusicPlayer::GetPositionSeconds() {
    if (isOpen == 0) {
        return -1;
    }
    return static_cast<int>(PositionMilliseconds() / kMillisecondsPerSecond % 60);
}

bool CMusicPlayer::SeekTo(int minutes, int seconds) {
    if (isOpen == 0) {
        return false;
    }
    // The two parts simply add, so 0 minutes and 90 seconds is 90000 ms.
    const std::int64_t target = minutes * kMillisecondsPerMinute + seconds * kMillisecondsPerSecond;
    // Refused before pausing, so a piece that cannot get there plays on.
    if (target < 0 || (target != 0 && !m_backEnd->CanSeek())) {
        return false;
    }
    const bool wasPlaying = isPlaying != 0 && isPaused == 0;
    if (wasPlaying) {
        m_backEnd->Pause();
    }
    m_positionAtMark = target;
    m_markTime = m_backEnd->NowMilliseconds();
    // When the piece is not playing, only the mark moves and false is returned; the next Play
    // starts from the target.
    if (!wasPlaying) {
        return false;
    }
    // Play restarts from the mark, not on where the piece was.
    isPlaying = 0;
    return Play();
}

std::int64_t CMusicPlayer::PositionMilliseconds() const {
    if (isPlaying == 0 || isPaused != 0) {
        return m_positionAtMark;
    }
    return m_positionAtMark + (m_backEnd->NowMilliseconds() - m_markTime);
}
