#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/draw/Font.h"
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/Mesh.h"

namespace gfx {

class Device;

// Extruded text as the 3D text object wants it: the glyph outlines of the
// UTF-8 text (em units, baseline at y = 0, curves within deviation) filled
// at z = 0 facing -z, the same shapes at z = extrusion facing +z, and
// between them one flat quad per outline edge facing outwards. Vertices
// have a position and a normal (kFvfXyz | kFvfNormal); faces turn their
// front (clockwise) side out. kErrInvalidCall, and no mesh, when the text
// has no outline at all (empty, spaces only).
Result CreateTextMesh(Device* device, const draw::Font& font, std::string_view utf8,
                      float deviation, float extrusion, std::unique_ptr<Mesh>* mesh);

// One character's share of such a mesh with the pen at x = 0: made once per
// face, deviation, extrusion and character, and shared by every text that
// uses it, so that a long text costs its distinct characters' outlines and
// triangles once.
struct TextGlyph {
    std::unique_ptr<Mesh> mesh;  // null for a character without outline
    double advance = 0.0;
};

struct PlacedTextGlyph {
    std::shared_ptr<const TextGlyph> glyph;
    double penX = 0.0;
};

// The glyphs of the UTF-8 text in order, each where the advances before it
// put it; characters without outline are left out.
std::vector<PlacedTextGlyph> LayOutTextGlyphs(const draw::Font& font, std::string_view utf8,
                                              float deviation, float extrusion);

// The glyphs made since the process started: a text's work, which grows with
// its distinct characters not yet kept, not with its length.
std::size_t CountMadeTextGlyphs();

// The mesh of the laid-out glyphs, as CreateTextMesh describes it, in the
// vertex format fvf: position and normal first, anything the format adds
// after them zeroed.
Result CreateTextMesh(Device* device, std::span<const PlacedTextGlyph> glyphs, uint32_t fvf,
                      std::unique_ptr<Mesh>* mesh);

}  // namespace gfx
