#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "objects/OutlineRecord.h"
#include "platform/gfx/MathTypes.h"
#include "platform/gfx/TextMesh.h"

// The plan outline records of a text mesh made from the laid-out glyphs:
// each glyph's records (BuildMeshEdgeRecords of its own mesh) are found once
// per glyph and moved to the glyph's place, then shift is taken from every
// point. Glyphs share no vertex, so this is what the whole mesh would give.
std::vector<OutlineRecord> BuildTextEdgeRecords(std::span<const gfx::PlacedTextGlyph> glyphs,
                                                const gfx::Vector3& shift);

// The glyphs whose records were found since the process started: each glyph
// once while its records stay kept, however often it is placed.
std::size_t CountGlyphRecordFindings();
