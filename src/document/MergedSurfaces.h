#pragma once

// Walls, floors, ceilings and models that nothing sets apart (not selected,
// not see-through, no mirror, no relief) drawn as one vertex buffer per material
// and texture for each kind and storey, already placed in the world: one
// draw call per material instead of one per object and subset. Each frame
// the objects' meshes, placements and materials are compared with what the
// buffers were built from, so an edit, a selection, hiding or a storey
// change shows in the next frame. Each buffer holds its objects cell by
// cell of the plan, each cell's run with its box, so that the runs the view
// cannot see, beside it or behind the walls, floors and ceilings nearer
// the eye, are not sent.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gfx/LightMaterial.h"
#include "platform/gfx/OcclusionMap.h"
#include "platform/gfx/ResourceRef.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/ViewFrustum.h"

class C3DObject;

namespace gfx {
class Device;
}  // namespace gfx

class CMergedSurfaces {
public:
    // Whether the object's ordinary drawing is exactly what its part of a
    // merged buffer draws.
    [[nodiscard]] static bool CanMerge(const C3DObject& object, bool showTexture);

    // Starts a frame: every kind is drawn as refreshed in this frame.
    void BeginFrame();

    // Brings the buffers of one kind on one storey up to its objects, each
    // taken by CanMerge. A kind that occludes keeps its placed triangles,
    // so that the surfaces it draws opaque can hide what lies behind them.
    void Refresh(gfx::Device& device, int type, int level,
                 const std::vector<const C3DObject*>& parts, bool showTexture, bool occludes);

    // Maps what the opaque triangles of the occluding kinds refreshed this
    // frame hide from the device's view, provided its states draw them
    // opaque and written into the depth buffer.
    void MapOcclusion(gfx::Device& device);

    // Whether nothing inside the box can show in this frame's view: it lies
    // outside the view, or behind the occluders the map holds.
    [[nodiscard]] bool IsOutOfSight(const gfx::Device& device, const gfx::AxisBox& box) const;

    // Draws one kind on one storey as refreshed this frame: the runs the
    // device's view and projection can show and no occluder hides, and of
    // a run partly hidden, the objects no occluder hides.
    void Draw(gfx::Device& device, int type, int level);

private:
    // Triangles in a row in a buffer, and their box.
    struct Stretch {
        uint32_t firstVertex = 0;
        uint32_t triangles = 0;
        gfx::AxisBox bounds;
    };
    // The triangles of the objects of one plan cell in a buffer, and where
    // each object's own stretch of them lies among the batch's pieces.
    struct Run : Stretch {
        uint32_t firstPiece = 0;
        uint32_t pieceCount = 0;
    };
    struct Batch {
        gfx::Material material;
        // Kept alive while the batch may draw with it, whatever its objects
        // wear by then.
        gfx::ResourceRef<gfx::Texture> texture;
        gfx::ResourceRef<gfx::VertexBuffer> buffer;
        std::vector<Run> runs;
        std::vector<Stretch> pieces;
        // The buffer's positions, kept only where the kind occludes.
        std::vector<gfx::Vector3> corners;
    };
    // The buffers of one kind on one storey, and what they were built from.
    struct Group {
        std::vector<uint8_t> source;
        std::vector<Batch> batches;
        bool occludes = false;
        bool refreshed = false;
    };

    // A run of an occluding batch, by its distance from the eye.
    struct Occluder {
        float distance;
        const Batch* batch;
        const Run* run;
    };

    static void Rebuild(gfx::Device& device, const std::vector<const C3DObject*>& parts,
                        bool showTexture, Group* group);
    [[nodiscard]] bool OcclusionHolds(const gfx::Device& device,
                                      const gfx::Matrix& viewProjection) const;

    std::map<std::pair<int, int>, Group> m_groups;
    gfx::OcclusionMap m_occlusion;
    // The runs a map is made from; kept between frames for its storage.
    std::vector<Occluder> m_occluders;
    // What the map was made for; it is used only while the frame is drawn
    // with the same view.
    bool m_occlusionMapped = false;
    gfx::Matrix m_occlusionViewProjection{};
    gfx::Viewport m_occlusionViewport{};
    // The stretches of one batch a frame draws, neighbours joined; kept
    // between frames for its storage.
    std::vector<Stretch> m_seen;
};
