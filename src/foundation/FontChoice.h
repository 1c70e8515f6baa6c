#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/LogFontRecord.h"
#include "platform/draw/DrawTypes.h"

// The font dialog's request: it starts on the font and colour given and, on
// OK, holds the ones the user took.
struct FontChoice {
    LogFontRecord font;
    draw::COLORREF colour = 0;
    // Whether the colour, underline and strike-out are offered; without,
    // they come back as they went in.
    bool effects = true;
};

// A LOGFONT height and points convert at a fixed 96 pixels per inch, so a
// note's size never depends on the screen: a negative height is the
// character height in pixels.
int32_t LogFontHeightOfPoints(double points);
double PointsOfLogFontHeight(int32_t height);

// Writes the face name's CP950 form into the record. False, the record
// unchanged, for a name without one or too long for the field's 32 bytes.
bool SetLogFontFaceName(LogFontRecord& font, std::string_view utf8);
