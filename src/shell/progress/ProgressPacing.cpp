/*
 * Grants the first event pass at once, then at most one per interval.
 */
#include "shell/progress/ProgressPacing.h"

bool CProgressPacing::TakeEventPass(Clock::time_point now) {
    if (m_lastPass && now - *m_lastPass < kEventInterval) {
        return false;
    }
    m_lastPass = now;
    return true;
}
