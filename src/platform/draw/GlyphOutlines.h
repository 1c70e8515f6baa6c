#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Font.h"

namespace draw {

struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
};

// One glyph of a text line as closed polygons (the last point joins the
// first), already moved to its place on the line. Contours keep the font's
// orientation: holes turn the other way round from the shapes around them.
struct GlyphOutline {
    std::vector<std::vector<OutlinePoint>> contours;
};

// The outlines of a line of text in em units: the baseline is y = 0, y
// points up and each glyph starts where the advance of the one before
// ended. Curves are cut into straight pieces that stray at most deviation
// from them. The face is the font's face name resolved through the
// program's face mapping; a character the face lacks comes from the first
// fallback face that has it. Only the face name, weight and italic flag of
// the font count: the size is always one em. Glyphs without outline (a
// space) give no entry but still advance. The text is UTF-8; a malformed
// byte stands for U+FFFD.
std::vector<GlyphOutline> OutlineText(const Font& font, std::string_view utf8, double deviation);

// One character's outline with the pen at x = 0 (no contours for a space),
// and how far the character moves the pen.
struct CharacterOutline {
    GlyphOutline outline;
    double advance = 0.0;
};

// Outlines characters one at a time in the faces that draw the font, as
// OutlineText does for a line of them.
class CharacterOutliner {
public:
    CharacterOutliner(const Font& font, double deviation);
    ~CharacterOutliner();
    CharacterOutliner(const CharacterOutliner&) = delete;
    CharacterOutliner& operator=(const CharacterOutliner&) = delete;

    // Nothing when no face at all can be had.
    std::optional<CharacterOutline> Outline(char32_t character);

private:
    struct Faces;
    std::unique_ptr<Faces> m_faces;
    double m_deviation;
};

// The family of the face that outlines the font's text, as the installed
// fonts name it (a Windows face name is mapped to its stand-in); empty when
// no face at all can be had.
std::string OutlineFamily(const Font& font);

// The code points of UTF-8 text; each byte that does not start a valid
// sequence stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace draw
