/*
 * Computes, without widgets, the 3D window's opening size and the placement gap read from and
 * written back to its text.
 */
#include "shell/mainframe/ChildFrameRules.h"

#include "foundation/DecimalText.h"
#include "foundation/GeometryMath.h"
#include "foundation/TextFormat.h"

ChildFrameSize GetChildFrameSize(int desktopWidth) {
    ChildFrameSize size;
    // Integer arithmetic truncates. A desktop 1920 wide gives 11520 / 11 = 1047, and 623 high,
    // since it is at least 1280.
    size.width = desktopWidth * 6 / 11;
    if (desktopWidth < 800) {
        size.height = 320;
    } else if (desktopWidth < 1024) {
        size.height = 440;
    } else if (desktopWidth < 1280) {
        size.height = 598;
    } else {
        size.height = 623;
    }
    return size;
}

float ParsePlacementGap(std::string_view text) {
    return static_cast<float>(ParseDecimalText(text));
}

PlacementGapStep SpinPlacementGap(std::string_view text, int delta) {
    // For example, text "0.3" with delta -1 gives 0.3 + 0.1; rounding to one decimal makes it 0.4
    // without the binary error of the 0.1 step.
    const double gap = RoundToDecimals(ParseDecimalText(text) - 0.1 * delta, 1);
    PlacementGapStep step;
    step.gap = static_cast<float>(gap);
    step.text = FormatString("%.1f", gap);
    return step;
}
