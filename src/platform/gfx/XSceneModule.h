#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/LightMaterial.h"

namespace gfx {

// A material of a .x file, its texture name the bytes the file stores.
struct XSceneMaterial {
    Material material;
    std::string storedTextureName;
};

// What the model importer makes of a .x file: the meshes of every frame in
// one list, placed by the transforms above them, in triangles. A vertex has
// a normal and a texture coordinate (zero when its mesh has none).
struct XSceneGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<uint32_t> indices;
    // The material of each triangle, an index into materials.
    std::vector<uint32_t> attributes;
    bool hasNormals = false;
    bool hasTexCoords = false;
    std::vector<XSceneMaterial> materials;
};

// What the model import module, which alone links the importer library,
// gives the program. The version changes with this table or the structures
// above, so a stale module beside a newer program is refused instead of
// called.
struct XSceneModule {
    int version;
    // False, leaving geometry unspecified, for data the importer refuses or
    // whose faces do not all come out as triangles.
    bool (*import)(const void* data, size_t length, XSceneGeometry& geometry);
};

inline constexpr int kXSceneModuleVersion = 1;
inline constexpr char kXSceneModuleFile[] = "libvelmora_xscene.so";
inline constexpr char kXSceneModuleEntry[] = "velmora_xscene_module";

}  // namespace gfx
