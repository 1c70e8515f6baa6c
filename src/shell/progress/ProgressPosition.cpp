/*
 * Keeps a bar's numbers consistent: the position is clamped into the range, a step past either end
 * goes back to low, and the gauge counts from low.
 */
#include "shell/progress/ProgressPosition.h"

#include <algorithm>
#include <limits>

void CProgressPosition::SetRange(int low, int high) {
    m_low = low;
    m_high = std::max(low, high);
    // Re-clamps the kept position into the new range. A high below low collapses the range to low
    // alone.
    SetPos(m_position);
}

void CProgressPosition::SetPos(int position) {
    m_position = std::clamp(position, m_low, m_high);
}

void CProgressPosition::StepIt() {
    const int64_t next = int64_t{m_position} + m_step;
    // Added in 64 bits so it cannot overflow. For example, with range 0..100 and step 10, position
    // 95 steps to 105 and so goes back to 0.
    m_position = next > m_high || next < m_low ? m_low : static_cast<int>(next);
}

// A range wider than an int holds is shown at half resolution.
int CProgressPosition::GaugeShift() const {
    // For example, the range INT_MIN..INT_MAX spans 2^32 − 1, and shifting that right by one makes
    // it fit in an int.
    const int64_t span = int64_t{m_high} - m_low;
    return span > std::numeric_limits<int>::max() ? 1 : 0;
}

int CProgressPosition::GetGaugeRange() const {
    return static_cast<int>((int64_t{m_high} - m_low) >> GaugeShift());
}

int CProgressPosition::GetGaugeValue() const {
    return static_cast<int>((int64_t{m_position} - m_low) >> GaugeShift());
}
