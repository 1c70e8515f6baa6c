/*
 * Holds the navigation bar's button table and the rules that turn presses, clicks and timer ticks
 * into walking keys. Press records a walking button's hold code and the cursor point, and it
 * restarts the host's repeat timer. Each Tick then sends that button's key until the cursor moves.
 * Click sends the key once and ends any repeat. The host does all timer, cursor and key work, so
 * this code keeps only the hold flag, the held code and the press point.
 */
#include "shell/bars/NavigationHold.h"

#include <array>

namespace {

// The first two entries have key and hold code 0, so Press ignores them and Click sends nothing.
// Each walking entry pairs its key with a distinct hold code from 3 to 12.
constexpr std::array<NavigationButton, 12> kButtons = {{
    {navigation::kBackToStart, "nav-back-to-start", "回到起點", 0, 0},
    {navigation::kTopView, "nav-top-view", "俯視圖，再按一次回復", 0, 0},
    {1016, "nav-move-left", "向左平移", 188, 3},
    {1013, "nav-move-right", "向右平移", 190, 4},
    {1014, "nav-turn-left", "左轉", 37, 5},
    {1017, "nav-turn-right", "右轉", 39, 6},
    {1018, "nav-forward", "前進", 38, 7},
    {1019, "nav-backward", "後退", 40, 8},
    {1020, "nav-up", "上昇", 36, 9},
    {1021, "nav-down", "下降", 35, 10},
    {1022, "nav-look-up", "仰視", 33, 11},
    {1023, "nav-look-down", "俯視", 34, 12},
}};

}  // namespace

std::span<const NavigationButton> GetNavigationButtons() {
    return kButtons;
}

const NavigationButton* FindNavigationButton(int id) {
    for (const NavigationButton& button : kButtons) {
        if (button.id == id) {
            return &button;
        }
    }
    return nullptr;
}

int NavigationKeyOfHoldCode(int holdCode) {
    for (const NavigationButton& button : kButtons) {
        if (button.holdCode != 0 && button.holdCode == holdCode) {
            return button.key;
        }
    }
    return 0;
}

bool CNavigationHold::Press(int buttonId) {
    const NavigationButton* button = FindNavigationButton(buttonId);
    if (button == nullptr || button->holdCode == 0) {
        return false;
    }
    // A press while another hold runs (a second pointer) starts afresh.
    m_host.StopRepeatTimer();
    m_host.StartRepeatTimer(navigation::kRepeatMilliseconds);
    m_holding = true;
    m_heldButton = button->holdCode;
    m_pressPoint = m_host.GetCursorPosition();
    return true;
}

void CNavigationHold::Click(int buttonId) {
    const NavigationButton* button = FindNavigationButton(buttonId);
    if (button == nullptr || button->key == 0) {
        return;
    }
    m_host.SendKey(button->key);
    StopRepeat();
}

void CNavigationHold::Tick() {
    if (!m_holding) {
        return;
    }
    // Any move of the cursor since the press ends the repeat, even by one pixel. The two points
    // are compared field by field through Point's defaulted ==.
    if (m_host.GetCursorPosition() != m_pressPoint) {
        StopRepeat();
        return;
    }
    m_host.SendKey(NavigationKeyOfHoldCode(m_heldButton));
}

void CNavigationHold::StopRepeat() {
    // Only a running hold stops the timer. A click with no hold, or a second StopRepeat, leaves
    // the host's timer alone.
    if (!m_holding) {
        return;
    }
    m_host.StopRepeatTimer();
    m_holding = false;
}
