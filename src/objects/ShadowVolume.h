#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/MathTypes.h"

class CShadowEdgeList;

namespace gfx {
class Device;
class Mesh;
}  // namespace gfx

// The stencil shadow of one object: for each of its shadow lights, the edges
// of its mesh that the faces turned to the light use an odd number of times
// (the silhouette and the open borders), pushed far away from the light
// into quads, and the turned faces themselves twice over, once where they
// are and once pushed away, closing the volume at both ends. A closed
// volume counts right wherever the eye stands, inside a shadow too. The
// triangles are kept in object coordinates and drawn under the object's
// world matrix, so they are built when something changes, never per frame.
class CShadowVolume {
public:
    // Each face adds at most three edges, each edge two triangles, and its
    // two cap triangles.
    static constexpr size_t kVerticesPerFace = 24;
    static constexpr float kExtrusionLength = 1e10f;
    // How far behind the faces it lies on the near cap is drawn, in units of
    // the depth range: a few steps of a 24-bit depth buffer, more than the
    // rounding between a face drawn on its own or merged with others.
    static constexpr float kNearCapDepthBias = 16.0f / (1 << 24);

    CShadowVolume() = default;
    CShadowVolume(const CShadowVolume&) = delete;
    CShadowVolume& operator=(const CShadowVolume&) = delete;

    // Empties the volume and makes room for the quads of faces faces. The
    // array stays when faces is the capacity it has; without memory for a
    // new one the volume keeps no room, and builds add nothing.
    void Reserve(size_t faces);

    // Adds the quads and caps of the mesh lit from light, in object
    // coordinates: a direction when directional, else the light's position.
    // The quads follow those already built, the caps follow theirs. A face
    // toggles when the normal of its first vertex has a dot product of at
    // least 0 with the direction, or with the way from that vertex to the
    // position: for a lamp the faces turned to it, for the sun those turned
    // along its way. Whichever faces those are, the volume winds
    // round its shadow as every other does, so that overlapping shadows add
    // up in the stencil buffer. Refused with the volume unchanged:
    // kErrOutOfMemory when the edge list cannot be made or the triangles do
    // not fit the room reserved, kErrInvalidCall for a mesh without normals
    // or with an index beyond its vertices.
    gfx::Result Build(const gfx::Mesh& mesh, const gfx::Vector3& light, int directional);

    // The toggle of one face edge: an edge listed either way round is taken
    // out, the last entry moving into its place; any other is appended.
    static void ToggleEdge(CShadowEdgeList& edges, uint32_t a, uint32_t b);

    // One draw of the triangles from memory (position only); nothing and
    // kOk when the volume is empty.
    gfx::Result Render(gfx::Device& device) const;

    // The quads of every light first, then the caps.
    [[nodiscard]] const std::vector<gfx::Vector3>& GetVertices() const { return m_vertices; }
    [[nodiscard]] size_t GetQuadVertexCount() const { return m_quadVertexCount; }
    [[nodiscard]] size_t GetVertexCount() const { return m_vertices.size(); }
    [[nodiscard]] size_t GetCapacity() const { return m_capacity; }

private:
    std::vector<gfx::Vector3> m_vertices;
    size_t m_quadVertexCount = 0;
    // Faces the array was sized for.
    size_t m_capacity = 0;
};
