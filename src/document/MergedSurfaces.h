#pragma once

// Walls, floors, ceilings and models that nothing sets apart (not selected,
// not see-through, no mirror, no relief) drawn as one vertex buffer per material
// and texture for each kind and storey, already placed in the world: one
// draw call per material instead of one per object and subset. Each frame
// the objects' meshes, placements and materials are compared with what the
// buffers were built from, so an edit, a selection, hiding or a storey
// change shows in the next frame. Each buffer holds its objects cell by
// cell of the plan, each cell's run with its box, so that the runs the view
// cannot see are not sent.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gfx/LightMaterial.h"
#include "platform/gfx/ResourceRef.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/ViewFrustum.h"

class C3DObject;

namespace gfx {
class Device;
class Texture;
}  // namespace gfx

class CMergedSurfaces {
public:
    // Whether the object's ordinary drawing is exactly what its part of a
    // merged buffer draws.
    [[nodiscard]] static bool CanMerge(const C3DObject& object, bool showTexture);

    // Draws the objects of one kind on one storey, each taken by CanMerge,
    // those of them the device's view and projection can show.
    void Draw(gfx::Device& device, int type, int level, const std::vector<const C3DObject*>& parts,
              bool showTexture);

private:
    // The triangles of the objects of one plan cell in a buffer.
    struct Run {
        uint32_t firstVertex = 0;
        uint32_t triangles = 0;
        gfx::AxisBox bounds;
    };
    struct Batch {
        gfx::Material material;
        gfx::Texture* texture = nullptr;
        gfx::ResourceRef<gfx::VertexBuffer> buffer;
        std::vector<Run> runs;
    };
    // The buffers of one kind on one storey, and what they were built from.
    struct Group {
        std::vector<uint8_t> source;
        std::vector<Batch> batches;
    };

    static void Rebuild(gfx::Device& device, const std::vector<const C3DObject*>& parts,
                        bool showTexture, Group* group);

    std::map<std::pair<int, int>, Group> m_groups;
    // The runs of one batch a frame draws, neighbours joined; kept between
    // frames for its storage.
    std::vector<Run> m_seen;
};
