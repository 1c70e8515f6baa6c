#pragma once

// Where the "空間資訊" viewer window goes: the right part of the screen, its
// height stepped by the desktop's width.
struct HtmlViewerPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

HtmlViewerPlacement GetHtmlViewerPlacement(int desktopWidth);
