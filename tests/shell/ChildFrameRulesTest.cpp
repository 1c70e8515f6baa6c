/*
 * Tests the pure rules behind the 3D child frame: its size for a given desktop width, how the
 * placement gap spins and reads, and which placement mode takes a gap. Each test calls the rule
 * functions directly, with no window, so the expected numbers can be checked by hand.
 */
#include "shell/mainframe/ChildFrameRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// The width is the desktop's six elevenths, cut down to an integer: 1280 × 6 = 7680, and 7680 / 11
// is 698.18, so 698. The height steps at 800, 1024 and 1280: 320 below 800, then 440, 598 and 623.
TEST(ChildFrameRules, SizeIsSixEleventhsOfTheDesktopWithTheHeightInSteps) {
    const struct {
        int desktop;
        int width;
        int height;
    } cases[] = {
        {640, 349, 320},  {799, 435, 320},  {800, 436, 440},  {1023, 558, 440},
        {1024, 558, 598}, {1279, 697, 598}, {1280, 698, 623}, {1920, 1047, 623},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const ChildFrameSize size = GetChildFrameSize(c.desktop);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(ChildFrameRules, TheGapSpinsBelowZeroInTenthsAndShowsOneDecimal) {
    std::string text = "0.0";
    for (const char* expected : {"-0.1", "-0.2", "-0.3"}) {
        // A direction of 1 takes a tenth off and -1 adds one; the step's gap must equal the value
        // parsed from its own text.
        const PlacementGapStep step = SpinPlacementGap(text, 1);
        EXPECT_EQ(step.text, expected);
        EXPECT_FLOAT_EQ(step.gap, ParsePlacementGap(expected));
        text = step.text;
    }
    EXPECT_EQ(SpinPlacementGap("-0.3", -1).text, "-0.2");
    // Adding tenths over and over lands on the round value, not 0.30000001.
    text = "0.0";
    for (int i = 0; i < 3; ++i) {
        text = SpinPlacementGap(text, -1).text;
    }
    EXPECT_EQ(text, "0.3");
}

TEST(ChildFrameRules, TheGapIsReadAsTypedNumbersAreWhateverTheLocale) {
    const struct {
        const char* text;
        float gap;
        const char* spunDown;
    } cases[] = {
        {"2.5", 2.5f, "2.4"}, {"12abc", 12.0f, "11.9"},  {"abc", 0.0f, "-0.1"},
        {"", 0.0f, "-0.1"},   {"-1.04", -1.04f, "-1.1"},
    };
    // A comma-decimal locale must neither misread nor miswrite the gap.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(ParsePlacementGap(c.text), c.gap);
        EXPECT_EQ(SpinPlacementGap(c.text, 1).text, c.spunDown);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!german) {
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; ran in the C locale";
    }
}

TEST(ChildFrameRules, OnlySnapModeTakesAGap) {
    // Only snap mode makes the gap editable.
    EXPECT_FALSE(IsPlacementGapEditable(kPlacementPaste));
    EXPECT_FALSE(IsPlacementGapEditable(kPlacementStack));
    EXPECT_TRUE(IsPlacementGapEditable(kPlacementSnap));
}
