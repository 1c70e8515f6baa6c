#include "objects/PlanHatchBrush.h"

namespace {

// Brick courses with staggered joints, 8 by 8; the 0 bits are the mortar
// lines.
draw::MonoPattern MakeBrickPattern() {
    draw::MonoPattern pattern;
    pattern.width = 8;
    pattern.height = 8;
    pattern.stride = 1;
    pattern.bits = {0x00, 0xF7, 0xF7, 0xF7, 0x00, 0x7F, 0x7F, 0x7F};
    return pattern;
}

}  // namespace

draw::Brush MakePlanHatchBrush(int style, draw::COLORREF colour) {
    if (style > kLastPlainHatchStyle) {
        return draw::Brush::Pattern(MakeBrickPattern());
    }
    return draw::Brush::Hatched(style, colour);
}
