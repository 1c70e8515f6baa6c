#pragma once

#include <cstdint>

#include "foundation/WinTypes.h"

// The paper the program starts with, in tenths of a millimetre.
struct PrinterPaperSettings {
    // Width and height of the paper held upright.
    POINT paperSize{2100, 2970};
    // 1 portrait, 2 landscape.
    std::int32_t orientation = 1;
    POINT physicalOffset{0, 0};
};

// The paper the program starts with while it has no printer of its own to
// ask: the desktop's default paper as GTK gives it (A4 or Letter by the
// locale's LC_PAPER, else by its territory), upright and without an
// unprintable margin. A4 when GTK names no usable size.
PrinterPaperSettings GetDesktopPaperSettings();
