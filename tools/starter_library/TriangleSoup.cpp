/*
 * Builds flat-shaded meshes from convex parts. Add, AddQuad and AddBox turn each triangle away
 * from the current centre and store its three vertices with the unit face normal. Each triangle
 * also gets one attribute, the current material, and each kept quad records its four sides.
 * SetCentre and SetMaterial must come before the part they apply to, since Add reads them as it
 * goes; AddBox sets its own centre. Build and BuildTextured copy the stored vertices into a new
 * mesh with indices 0 to n-1.
 */
#include "TriangleSoup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/gfx/VectorMath.h"

void TriangleSoup::Add(gfx::Vector3 a, gfx::Vector3 b, gfx::Vector3 c) {
    gfx::Vector3 normal = gfx::Vec3Cross(b - a, c - a);
    // Collinear or coincident points give a zero cross product; such a triangle adds no vertex and
    // no attribute.
    if (gfx::Vec3LengthSq(normal) == 0) {
        return;
    }
    const gfx::Vector3 centroid = (a + b + c) / 3.0f;
    // Example: with the centre at the origin, a triangle at z = 1 whose normal is (0,0,-1) gives
    // dot -1. Swapping b and c reverses the winding and flips the normal to (0,0,1).
    if (gfx::Vec3Dot(normal, centroid - m_centre) < 0) {
        std::swap(b, c);
        normal = -normal;
    }
    normal = gfx::Vec3Normalize(normal);
    for (const gfx::Vector3& p : {a, b, c}) {
        m_vertices.push_back({p, normal});
    }
    m_attributes.push_back(m_material);
}

void TriangleSoup::AddQuad(const gfx::Vector3& a, const gfx::Vector3& b, const gfx::Vector3& c,
                           const gfx::Vector3& d) {
    const std::size_t before = m_vertices.size();
    Add(a, b, c);
    Add(a, c, d);
    // Nothing is recorded when both halves were dropped; otherwise the sides take the normal of
    // the last triangle kept.
    if (m_vertices.size() == before) {
        return;
    }
    const gfx::Vector3 normal = m_vertices.back().normal;
    for (const auto& [from, to] :
         {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}}) {
        m_quadSides.push_back({from, to, normal});
    }
}

void TriangleSoup::AddBox(const gfx::Vector3& min, const gfx::Vector3& max) {
    // The centre must be set before the faces are added so that Add turns each face outward.
    SetCentre((min + max) / 2.0f);
    // Bit 0 picks x, bit 1 picks y and bit 2 picks z, so corner(5) is (max.x, min.y, max.z).
    auto corner = [&](int i) {
        return gfx::Vector3{(i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y,
                            (i & 4) != 0 ? max.z : min.z};
    };
    AddQuad(corner(0), corner(1), corner(3), corner(2));  // z = min
    AddQuad(corner(4), corner(5), corner(7), corner(6));  // z = max
    AddQuad(corner(0), corner(1), corner(5), corner(4));  // y = min
    AddQuad(corner(2), corner(3), corner(7), corner(6));  // y = max
    AddQuad(corner(0), corner(2), corner(6), corner(4));  // x = min
    AddQuad(corner(1), corner(3), corner(7), corner(5));  // x = max
}

namespace {

std::unique_ptr<gfx::Mesh> CreateMesh(uint32_t vertexCount, uint32_t fvf,
                                      std::span<const uint32_t> attributes) {
    std::unique_ptr<gfx::Mesh> mesh;
    std::string error;
    // Each triangle owns three vertices, so the face count is the vertex count divided by three.
    if (gfx::Mesh::Create(vertexCount / 3, vertexCount, 0, fvf, nullptr, &mesh, &error) < 0) {
        throw std::runtime_error(error);
    }
    std::span<uint16_t> indices = mesh->EditIndices16();
    for (uint32_t i = 0; i < vertexCount; ++i) {
        indices[i] = static_cast<uint16_t>(i);
    }
    std::ranges::copy(attributes, mesh->EditAttributes().begin());
    return mesh;
}

}  // namespace

std::unique_ptr<gfx::Mesh> TriangleSoup::Build() const {
    std::unique_ptr<gfx::Mesh> mesh =
        CreateMesh(static_cast<uint32_t>(m_vertices.size()), kFvf, m_attributes);
    std::ranges::copy(m_vertices, mesh->EditVerticesAs<Vertex>().begin());
    return mesh;
}

std::unique_ptr<gfx::Mesh> TriangleSoup::BuildTextured(
    std::span<const TextureRepeat> repeats) const {
    std::unique_ptr<gfx::Mesh> mesh =
        CreateMesh(static_cast<uint32_t>(m_vertices.size()), kTexturedFvf, m_attributes);
    std::span<TexturedVertex> out = mesh->EditVerticesAs<TexturedVertex>();
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        // i / 3 is the triangle index, matching the single attribute stored per triangle.
        const uint32_t material = m_attributes[i / 3];
        if (material >= repeats.size() || repeats[material].width <= 0 ||
            repeats[material].height <= 0) {
            throw std::runtime_error("材質 " + std::to_string(material) + " 沒有貼圖尺寸。");
        }
        const Vertex& v = m_vertices[i];
        const gfx::Vector3 n{std::abs(v.normal.x), std::abs(v.normal.y), std::abs(v.normal.z)};
        // Across and down the picture; up in the room is down the picture.
        float across = v.position.x;
        float down = -v.position.y;
        // Ties go to x, then y. Example: point (10,20,30) on an x-facing side with a 50 by 100
        // repeat gives u = 30/50 = 0.6 and v = -20/100 = -0.2.
        if (n.x >= n.y && n.x >= n.z) {
            across = v.position.z;
        } else if (n.y >= n.z) {
            down = v.position.z;
        }
        out[i] = {v.position, v.normal, across / repeats[material].width,
                  down / repeats[material].height};
    }
    return mesh;
}
