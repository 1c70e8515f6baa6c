/*
 * Checks that the viewer sits at the screen's top right, sized by the desktop width.
 */
#include <gtest/gtest.h>

#include "shell/html/HtmlViewerPlacement.h"

TEST(HtmlViewerPlacement, TakesTheRightOfTheScreenAndStepsItsHeightByTheWidth) {
    struct Case {
        int desktopWidth;
        int left;
        int width;
        int height;
    };
    // Heights step at the widths 800 and 1280: 799 gives 320, 800 gives 440, 1279 gives 598, 1280
    // gives 623.
    const Case cases[] = {
        {640, 359, 276, 320},  {799, 454, 339, 320},  {800, 455, 340, 440},
        {1024, 589, 429, 598}, {1279, 742, 531, 598}, {1280, 743, 532, 623},
    };
    for (const Case& c : cases) {
        const HtmlViewerPlacement place = GetHtmlViewerPlacement(c.desktopWidth);
        EXPECT_EQ(place.left, c.left) << c.desktopWidth;
        EXPECT_EQ(place.top, 0) << c.desktopWidth;
        EXPECT_EQ(place.width, c.width) << c.desktopWidth;
        EXPECT_EQ(place.height, c.height) << c.desktopWidth;
    }
}
