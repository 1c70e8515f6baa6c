#pragma once

#include "platform/draw/DrawTypes.h"

// The colour dialog's request: it starts on nothing chosen and, on OK,
// holds the colour the user took.
struct ColourChoice {
    draw::COLORREF colour = 0;
};
