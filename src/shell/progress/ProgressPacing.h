#pragma once

#include <chrono>
#include <optional>

// When the progress window of a job shows and how often it handles events.
// A job that ends within the show delay shows no window at all: a box that
// flashes up and goes again tells the user nothing and costs the job the
// window's making and its event passes. The delay stays well under the
// second after which a wait without feedback looks like a hang. Once shown,
// the window handles events at the first chance and then at most once per
// interval, which repaints the bar and takes the abort button fast enough
// for the eye while a job that steps thousands of times keeps its time.
class CProgressPacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShowDelay{400};
    static constexpr std::chrono::milliseconds kEventInterval{50};

    explicit CProgressPacing(Clock::time_point jobStart) : m_jobStart(jobStart) {}

    bool IsShowDue(Clock::time_point now) const { return now - m_jobStart >= kShowDelay; }

    // True when the shown window is to handle events now; the pass is then
    // counted as done.
    bool TakeEventPass(Clock::time_point now);

private:
    Clock::time_point m_jobStart;
    std::optional<Clock::time_point> m_lastPass;
};
