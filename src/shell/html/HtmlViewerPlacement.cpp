/*
 * Places the viewer window. For a 1280-pixel-wide desktop: height 623, width 1280*4/10+20 = 532,
 * left 1280*6/10-25 = 743, and top stays 0.
 */
#include "shell/html/HtmlViewerPlacement.h"

HtmlViewerPlacement GetHtmlViewerPlacement(int desktopWidth) {
    HtmlViewerPlacement placement;
    if (desktopWidth < 800) {
        placement.height = 320;
    } else if (desktopWidth < 1024) {
        placement.height = 440;
    } else if (desktopWidth < 1280) {
        placement.height = 598;
    } else {
        placement.height = 623;
    }
    placement.width = desktopWidth * 4 / 10 + 20;
    placement.left = desktopWidth * 6 / 10 - 25;
    return placement;
}
