#pragma once

#include "platform/draw/Brush.h"
#include "platform/draw/DrawTypes.h"

// The hatch fills of walls, floors and ceilings on the plan: styles 0..5 are
// the DC's own hatches in the colour given; a higher style fills with
// bricks, whose mortar lines take the DC's text colour.
inline constexpr int kLastPlainHatchStyle = 5;

draw::Brush MakePlanHatchBrush(int style, draw::COLORREF colour);
