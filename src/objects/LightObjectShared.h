#pragma once

// The resources every light shares: the plan icon paths, the glyph meshes
// with their materials, and the gizmo rings drawn around a selected light.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/LightMaterial.h"
#include "platform/gfx/MathTypes.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/ResourceRef.h"
#include "platform/gfx/VertexBuffer.h"

namespace gfx {
class Device;
}

struct LightGlyph {
    std::unique_ptr<gfx::Mesh> mesh;
    // The file's materials in attribute order, ambient = diffuse.
    std::vector<gfx::Material> materials;
};

inline constexpr int kLightGizmoTableCount = 6;
inline constexpr int kLightGizmoVertexCount = 37;
using LightGizmoTable = std::array<gfx::Vector3, kLightGizmoVertexCount>;

struct LightSharedResources {
    bool initialised = false;
    // Indexed by light type - 1.
    std::array<std::string, 3> iconPaths;
    std::array<LightGlyph, 3> glyphs;
    // Whether a type's glyph file has been read (or found missing), and the
    // device the glyphs are read onto.
    std::array<bool, 3> glyphRead{};
    gfx::Device* glyphDevice = nullptr;
    gfx::Material gizmoMaterial;
    std::array<LightGizmoTable, kLightGizmoTableCount> gizmoTables{};
    std::array<gfx::ResourceRef<gfx::VertexBuffer>, kLightGizmoTableCount> gizmoBuffers;
};

LightSharedResources& GetLightSharedResources();
// The glyph of a light type (1 to 3), read from its file the first time it
// is asked for once the shared resources are made; a file that cannot be
// read is reported then, once.
const LightGlyph& SharedLightGlyph(int type);

// Circles of 36 segments: table 0 in the xz plane, 1 in yz, 2 in xy, 3 in
// xy at z = 5; table 4 twelve lines from the circle at z = 0 to the one at
// z = 5, table 5 twelve lines from the origin to the circle at z = 5.
std::array<LightGizmoTable, kLightGizmoTableCount> BuildLightGizmoTables();
