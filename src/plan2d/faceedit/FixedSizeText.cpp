/*
 * Converts between the catalogue's "WxH" size text and whole-centimetre width and height.
 */
#include "plan2d/faceedit/FixedSizeText.h"

#include "foundation/EditValidation.h"
#include "foundation/GeometryMath.h"
#include "foundation/TextFormat.h"

FixedSize ParseFixedSize(std::string_view text) {
    const std::size_t letter = text.find('x');
    if (letter == std::string_view::npos) {
        // Without an x the whole text is the width and the height is 0, so "120" gives 120 x 0.
        return {ParseIntText(text), 0};
    }
    return {ParseIntText(text.substr(0, letter)), ParseIntText(text.substr(letter + 1))};
}

std::string FormatFixedSize(float width, float height) {
    return FormatString("%dx%d", RoundToInt(width), RoundToInt(height));
}
