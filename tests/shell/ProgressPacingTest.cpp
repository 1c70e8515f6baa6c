/*
 * Checks CProgressPacing against chosen time points, with no real time passing: when the delayed
 * progress window becomes due, and how often a stepping job may handle events once it is shown.
 */
#include "shell/progress/ProgressPacing.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

TEST(ProgressPacingTest, TheWindowShowsOnlyOnceTheJobHasRunPastTheDelay) {
    // The show time is inclusive. It is due exactly at start + kShowDelay and not 1 ms earlier.
    const CProgressPacing::Clock::time_point start{};
    const CProgressPacing pacing(start);
    EXPECT_FALSE(pacing.IsShowDue(start));
    EXPECT_FALSE(pacing.IsShowDue(start + CProgressPacing::kShowDelay - 1ms));
    EXPECT_TRUE(pacing.IsShowDue(start + CProgressPacing::kShowDelay));
    EXPECT_TRUE(pacing.IsShowDue(start + 10s));
}

// The first chance handles events, so the window paints as it shows; after
// that a job stepping every millisecond handles them once per interval.
TEST(ProgressPacingTest, EventPassesComeAtTheFirstChanceThenOncePerInterval) {
    // The table shows the first chance taking a pass even though pacing began a second earlier.
    // Later passes fall due 50 ms after the last one taken, at 50 and 100. After the long gap, 400
    // takes a pass and 401 does not, because the schedule restarts from 400 rather than catching
    // up.
    const CProgressPacing::Clock::time_point shown = CProgressPacing::Clock::time_point{} + 1s;
    CProgressPacing pacing(CProgressPacing::Clock::time_point{});
    struct Chance {
        std::chrono::milliseconds after;
        bool handles;
    };
    for (const Chance& chance : {Chance{0ms, true}, Chance{0ms, false}, Chance{49ms, false},
                                 Chance{50ms, true}, Chance{60ms, false}, Chance{99ms, false},
                                 Chance{100ms, true}, Chance{400ms, true}, Chance{401ms, false}}) {
        SCOPED_TRACE(chance.after.count());
        EXPECT_EQ(pacing.TakeEventPass(shown + chance.after), chance.handles);
    }
}
