#pragma once

#include <functional>
#include <span>

// The navigation bar's buttons and the rules of holding one down, free of
// widgets: a click sends its key once; held, the key repeats on every tick
// of a 150 ms timer for as long as the cursor stays where it was pressed.

struct NavigationButton {
    int id;
    const char* icon;  // res/icons/<icon>.svg
    const char* tip;
    // The Windows virtual key it sends; 0 for the two that act directly.
    int key;
    // 3..12 for a walking button, 0 for the two that act directly.
    int holdCode;
};

namespace navigation {
inline constexpr int kBarId = 622;
inline constexpr int kBackToStart = 1015;
inline constexpr int kTopView = 1012;
inline constexpr int kRepeatMilliseconds = 150;
}  // namespace navigation

// Left to right as the bar shows them.
std::span<const NavigationButton> GetNavigationButtons();
// Null for an id that is no button of the bar.
const NavigationButton* FindNavigationButton(int id);
// The key of a walking button's hold code; 0 for another code.
int NavigationKeyOfHoldCode(int holdCode);

// The repeat timer and the cursor as the hold sees them, so that a test
// drives it with its own.
class INavigationHoldHost {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    virtual ~INavigationHoldHost() = default;
    virtual void StartRepeatTimer(int milliseconds) = 0;
    virtual void StopRepeatTimer() = 0;
    // The cursor's position on the screen.
    virtual Point GetCursorPosition() const = 0;
    virtual void SendKey(int virtualKey) = 0;
};

class CNavigationHold {
public:
    explicit CNavigationHold(INavigationHoldHost& host) : m_host(host) {}

    // The left button went down on the button: a walking button starts
    // repeating; the two that act directly, and anything else, do not.
    // True when the repeat started.
    bool Press(int buttonId);
    // The button was clicked (released over it): its key once more, and the
    // repeat ends.
    void Click(int buttonId);
    // One tick of the repeat timer.
    void Tick();
    void StopRepeat();

    bool IsHolding() const { return m_holding; }
    int GetHeldButton() const { return m_heldButton; }

private:
    INavigationHoldHost& m_host;
    bool m_holding = false;
    // The hold code (3..12) of the button held.
    int m_heldButton = 0;
    INavigationHoldHost::Point m_pressPoint;
};
