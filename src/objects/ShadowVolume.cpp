#include "objects/ShadowVolume.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

#include "objects/ShadowEdgeList.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"

namespace {

gfx::Vector3 ReadVector(const uint8_t* vertex, int offset) {
    gfx::Vector3 v;
    std::memcpy(&v, vertex + offset, sizeof(v));
    return v;
}

}  // namespace

void CShadowVolume::Reserve(size_t faces) {
    m_vertices.clear();
    m_quadVertexCount = 0;
    if (faces == m_capacity) {
        return;
    }
    std::vector<gfx::Vector3>().swap(m_vertices);
    m_capacity = 0;
    try {
        m_vertices.reserve(faces * kVerticesPerFace);
        m_capacity = faces;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void CShadowVolume::ToggleEdge(CShadowEdgeList& edges, uint32_t a, uint32_t b) {
    const int64_t entry = edges.Find(a, b);
    if (entry >= 0) {
        edges.RemoveAt(static_cast<uint32_t>(entry));
    } else {
        edges.Append(a, b);
    }
}

gfx::Result CShadowVolume::Build(const gfx::Mesh& mesh, const gfx::Vector3& light,
                                 int directional) {
    const gfx::VertexLayout& layout = mesh.GetLayout();
    if (layout.normalOffset < 0 || !mesh.IndicesInRange()) {
        return gfx::kErrInvalidCall;
    }
    const uint32_t faces = mesh.GetNumFaces();
    const uint8_t* vertices = mesh.Vertices().data();
    const size_t stride = layout.size;
    auto position = [&](uint32_t v) { return ReadVector(vertices + v * stride, 0); };

    try {
        const gfx::Vector3 away = gfx::Vec3Normalize(light);
        auto extrusion = [&](const gfx::Vector3& p) {
            return directional != 0 ? away : gfx::Vec3Normalize(p - light);
        };
        // Quads and caps push a vertex the same way, so that they meet.
        auto pushed = [&](const gfx::Vector3& p) { return p + extrusion(p) * kExtrusionLength; };

        CShadowEdgeList edges(faces);
        std::vector<uint32_t> litFaces;
        // How much the toggled faces, as wound, look towards the light
        // (below 0) or away from it (above 0).
        double facing = 0.0;
        for (uint32_t face = 0; face < faces; ++face) {
            const std::array<uint32_t, 3> i = mesh.GetFace(face);
            const gfx::Vector3 n = ReadVector(vertices + i[0] * stride, layout.normalOffset);
            // A lamp is judged from the face, not from the mesh's origin:
            // a mesh that stands on its origin, as a wall does, would
            // otherwise take faces turned from a lamp below its top for
            // faces turned to it.
            const gfx::Vector3 toLight = directional != 0 ? light : light - position(i[0]);
            const float d = n.x * toLight.x + n.y * toLight.y + n.z * toLight.z;
            if (d >= 0.0f) {
                ToggleEdge(edges, i[0], i[1]);
                ToggleEdge(edges, i[1], i[2]);
                ToggleEdge(edges, i[2], i[0]);
                litFaces.push_back(face);
                const gfx::Vector3 p0 = position(i[0]);
                const gfx::Vector3 wound = gfx::Vec3Cross(position(i[1]) - p0, position(i[2]) - p0);
                facing += gfx::Vec3Dot(wound, extrusion(p0));
            }
        }

        const std::vector<CShadowEdgeList::Edge>& list = edges.Edges();
        if (m_vertices.size() + (list.size() + litFaces.size()) * 6 >
            m_capacity * kVerticesPerFace) {
            return gfx::kErrOutOfMemory;
        }
        // Every volume is wound one way, that of a volume over faces turned
        // from the light, whichever faces toggled: two volumes wound against
        // each other would count 1 + 255 = 0 where they overlap, lighting
        // what both of them shade.
        const bool turnRound = facing < 0.0;
        std::vector<gfx::Vector3> quads;
        quads.reserve(list.size() * 6);
        for (const CShadowEdgeList::Edge& edge : list) {
            const gfx::Vector3 p1 = position(turnRound ? edge.b : edge.a);
            const gfx::Vector3 p2 = position(turnRound ? edge.a : edge.b);
            const gfx::Vector3 q1 = pushed(p1);
            const gfx::Vector3 q2 = pushed(p2);
            quads.insert(quads.end(), {p1, p2, q1, p2, q2, q1});
        }
        // A quad runs along its edge the way the face that added it does
        // (or against it, turned round); the near cap runs the face the
        // other way to close against it, the far cap the same way.
        std::vector<gfx::Vector3> caps;
        caps.reserve(litFaces.size() * 6);
        for (const uint32_t face : litFaces) {
            const std::array<uint32_t, 3> i = mesh.GetFace(face);
            const gfx::Vector3 p0 = position(i[0]);
            const gfx::Vector3 p1 = position(turnRound ? i[2] : i[1]);
            const gfx::Vector3 p2 = position(turnRound ? i[1] : i[2]);
            caps.insert(caps.end(), {p0, p2, p1, pushed(p0), pushed(p1), pushed(p2)});
        }
        m_vertices.insert(m_vertices.begin() + static_cast<std::ptrdiff_t>(m_quadVertexCount),
                          quads.begin(), quads.end());
        m_quadVertexCount += quads.size();
        m_vertices.insert(m_vertices.end(), caps.begin(), caps.end());
    } catch (const std::bad_alloc&) {
        return gfx::kErrOutOfMemory;
    }
    return gfx::kOk;
}

gfx::Result CShadowVolume::Render(gfx::Device& device) const {
    if (m_vertices.empty()) {
        return gfx::kOk;
    }
    device.SetFVF(gfx::kFvfXyz);
    return device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList,
                                  static_cast<uint32_t>(m_vertices.size() / 3), m_vertices.data(),
                                  sizeof(gfx::Vector3));
}
