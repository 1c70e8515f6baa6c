/*
 * Tests the hold-to-repeat logic of the navigation buttons against a fake host whose timer only
 * records start, stop and interval, and whose ticks the test delivers by hand so timing is exact.
 * Press on a walking button starts the timer without sending a key, each tick while it runs sends
 * the button's key, Click ends the hold and sends one more key, and moving the cursor stops the
 * repeat at the next tick.
 */
#include "shell/bars/NavigationHold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kForward = 1018;
constexpr int kTurnLeft = 1014;
constexpr int kVkUp = 38;

// A repeat timer that ticks when the test says, and a cursor the test moves.
class FakeHost : public INavigationHoldHost {
public:
    void StartRepeatTimer(int milliseconds) override {
        running = true;
        interval = milliseconds;
    }
    void StopRepeatTimer() override { running = false; }
    Point GetCursorPosition() const override { return cursor; }
    void SendKey(int virtualKey) override { keys.push_back(virtualKey); }

    bool running = false;
    int interval = 0;
    Point cursor{300, 200};
    std::vector<int> keys;
};

class NavigationHoldTest : public ::testing::Test {
protected:
    // The timer's ticks while it runs.
    void Tick(int count) {
        for (int i = 0; i < count; ++i) {
            if (host.running) {
                hold.Tick();
            }
        }
    }

    FakeHost host;
    CNavigationHold hold{host};
};

}  // namespace

TEST_F(NavigationHoldTest, AClickWithoutHoldingSendsExactlyOneKey) {
    ASSERT_TRUE(hold.Press(kForward));
    hold.Click(kForward);
    EXPECT_EQ(host.keys, std::vector<int>{kVkUp});
    EXPECT_FALSE(hold.IsHolding());
    EXPECT_FALSE(host.running);
    // Ticks that were already due send nothing more.
    hold.Tick();
    EXPECT_EQ(host.keys.size(), 1u);
}

TEST_F(NavigationHoldTest, HoldingASecondSendsAKeyEveryTickAndOneMoreOnRelease) {
    ASSERT_TRUE(hold.Press(kForward));
    EXPECT_TRUE(host.running);
    EXPECT_EQ(host.interval, 150);
    EXPECT_TRUE(host.keys.empty()) << "the press itself sends nothing";
    // 1000 / 150 is 6 in integer arithmetic, so a held second gives six keys and the release a
    // seventh.
    Tick(1000 / 150);
    EXPECT_EQ(host.keys, std::vector<int>(6, kVkUp));
    hold.Click(kForward);
    EXPECT_EQ(host.keys, std::vector<int>(7, kVkUp));
    EXPECT_FALSE(host.running);
}

TEST_F(NavigationHoldTest, OnePixelOfMovementStopsTheRepeatAtTheNextTick) {
    ASSERT_TRUE(hold.Press(kTurnLeft));
    Tick(2);
    // One pixel from the press point is enough: the third tick sees it and stops without sending.
    host.cursor.x += 1;
    Tick(1);
    EXPECT_EQ(host.keys, std::vector<int>(2, 37));
    EXPECT_FALSE(hold.IsHolding());
    EXPECT_FALSE(host.running);
    // Back at the press point nothing starts again.
    host.cursor.x -= 1;
    hold.Tick();
    EXPECT_EQ(host.keys.size(), 2u);
}

TEST_F(NavigationHoldTest, EachWalkingButtonRepeatsTheKeyItsClickSends) {
    int walking = 0;
    for (const NavigationButton& button : GetNavigationButtons()) {
        SCOPED_TRACE(button.id);
        // Buttons with a holdCode of 0 do not repeat and are skipped; the rest must number exactly
        // ten.
        if (button.holdCode == 0) {
            continue;
        }
        ++walking;
        host.keys.clear();
        ASSERT_TRUE(hold.Press(button.id));
        EXPECT_EQ(hold.GetHeldButton(), button.holdCode);
        Tick(1);
        hold.Click(button.id);
        ASSERT_EQ(host.keys.size(), 2u);
        EXPECT_NE(host.keys[0], 0);
        EXPECT_EQ(host.keys[0], host.keys[1]);
    }
    EXPECT_EQ(walking, 10);
}

TEST_F(NavigationHoldTest, TheDirectButtonsAndOtherWindowsDoNotRepeat) {
    // None of these ids, 0 among them, may start the timer or send a key, even on Click.
    for (int id : {1015, 1012, 622, 0}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(hold.Press(id));
        EXPECT_FALSE(host.running);
        hold.Click(id);
    }
    EXPECT_TRUE(host.keys.empty());
}
