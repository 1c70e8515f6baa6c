#pragma once

#include <optional>

#include "platform/draw/DrawTypes.h"

// The colour dialog's request: it starts on the caller's colour, or on
// nothing chosen when the caller gives none, and on OK holds the colour the
// user took.
struct ColourChoice {
    std::optional<draw::COLORREF> start;
    draw::COLORREF colour = 0;
};
