#pragma once

#include <string>
#include <string_view>

// The rules of the 3D window's frame and its placement bar, free of widgets.

// The size the 3D window opens at on a desktop that wide, in pixels: six
// elevenths of the width, its height in steps of the width.
struct ChildFrameSize {
    int width = 0;
    int height = 0;
};
ChildFrameSize GetChildFrameSize(int desktopWidth);

// The placement bar's modes of dropping a library entry into the 3D view.
enum PlacementMode : int {
    kPlacementPaste = 0,  // where the mouse is
    kPlacementStack = 1,  // on top of the object under it
    kPlacementSnap = 2,   // against the neighbouring object, at the gap
};

// The gap edit is worked only in snap mode.
inline bool IsPlacementGapEditable(int mode) {
    return mode == kPlacementSnap;
}

// The gap the edit's text stands for, read as typed numbers are read
// (a text that is no number is 0).
float ParsePlacementGap(std::string_view text);

// One turn of the gap's spin: delta is +1 for a step down and -1 for a
// step up, so the gap moves 0.1 against it, rounded to one decimal. The
// gap may go below 0.
struct PlacementGapStep {
    float gap = 0.0f;
    std::string text;  // "%.1f"
};
PlacementGapStep SpinPlacementGap(std::string_view text, int delta);
