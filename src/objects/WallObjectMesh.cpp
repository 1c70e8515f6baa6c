/*
 * Builds the triangle mesh of a wall or flat surface from its plan outline. The mesh is a top cap
 * triangulated from the outline and, for a full build, a bottom cap copied from it plus one quad
 * per outline edge. BaseGeometry collects vertices, wide indices, one face attribute per triangle
 * and one texture record per vertex. BuildCapsAndSides moves these into the base arrays and
 * narrows the indices to 16 bits. BuildBaseMesh copies the base arrays into the mesh arrays, makes
 * the graphics mesh through MakeD3DMesh and sizes the per-part arrays to the face count. The
 * per-vertex texture records later restore UVs and give the frames used to interpolate a UV at a
 * point.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/GeometryMath.h"
#include "foundation/OperationProgress.h"
#include "foundation/PolygonTriangulation.h"
#include "foundation/Prompt.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshNormals.h"
#include "platform/gfx/MeshTypes.h"

namespace {

constexpr uint32_t kMeshVertexFvf = 0x112;
// Meshes with more indices than this are refused by MakeD3DMesh before any creation is tried.
constexpr std::size_t kMaxMeshIndices = 0xFFFF;
// Below this a coordinate difference counts as none when interpolating.
constexpr float kFlatDifference = 0.00001f;

// The base geometry while it is built; indices stay wide until the vertex
// count is known to fit 16 bits.
struct BaseGeometry {
    // Vertices in the order they were added; a cap corner shared by several triangles appears
    // once.
    std::vector<MeshVertex> vertices;
    // Three indices per triangle, wide so the vertex count can be checked before narrowing.
    std::vector<uint32_t> indices;
    // One face number per triangle: 0 top cap, 1 bottom cap, 2 + k for side k.
    std::vector<uint32_t> attributes;
    // One record per vertex, parallel to vertices: record i holds the part and UV of vertex i.
    std::vector<VertexTextureRecord> records;

    // Keeps vertices and records in step, because FindFaceUVFrame and RestoreTextureCoords pair
    // them by index.
    void AddVertex(float x, float y, float z, float u, float v, int part) {
        vertices.push_back(MakeVertex(x, y, z, u, v));
        records.push_back({part, u, v});
    }
};

// Where a coordinate lies between the smallest and the largest; 0 across a
// zero extent, so a degenerate outline gets no NaN coordinates.
float Fraction(float value, float min, float extent) {
    // For example, value 3 with min 1 and extent 4 gives (3 - 1) / 4 = 0.5.
    return extent != 0.0f ? (value - min) / extent : 0.0f;
}

// Equal coordinates give equal keys; 0 and -0 are equal too.
uint64_t PlanPointKey(float x, float z) {
    // Adding 0.0f turns -0 into +0 so both give the same bits; x goes in the high 32 bits and z in
    // the low 32.
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(x + 0.0f)) << 32 |
           std::bit_cast<uint32_t>(z + 0.0f);
}

// Face 0. Corners at exactly the same plan point share one vertex.
void AddTopCap(BaseGeometry& g, const std::vector<CVector2F>& outline, float height, bool ceiling,
               const std::function<bool()>& keepGoing) {
    // Filled with three outline points per triangle.
    std::vector<CVector2F> triangles;
    // Whatever the ear clipping found before giving up is used.
    TriangulatePolygon(outline, triangles, !ceiling, keepGoing);

    // The first point overwrites these through the i == 0 branches; an empty outline leaves all
    // four at 0, so width and depth are 0.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float x = outline[i].x;
        // Plan y maps to -z, as in AddSides.
        const float z = -outline[i].y;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minZ = i == 0 ? z : std::min(minZ, z);
        maxZ = i == 0 ? z : std::max(maxZ, z);
    }
    const float width = maxX - minX;
    const float depth = maxZ - minZ;

    // Maps a plan point to the first vertex added there. For example, a square split into two
    // triangles has six corners but gets four vertices.
    std::unordered_map<uint64_t, uint32_t> vertexAt;
    for (const CVector2F& point : triangles) {
        const float x = point.x;
        const float z = -point.y;
        // The index a new vertex at this corner would get.
        const auto index = static_cast<uint32_t>(g.vertices.size());
        // A NaN coordinate equals nothing, so such a corner shares no vertex.
        if (!std::isnan(x) && !std::isnan(z)) {
            const auto [at, added] = vertexAt.try_emplace(PlanPointKey(x, z), index);
            if (!added) {
                g.indices.push_back(at->second);
                continue;
            }
        }
        g.indices.push_back(index);
        // u grows from 0 at minX; v is flipped, so the corner at maxZ gets v 0 and the one at minZ
        // gets v 1.
        g.AddVertex(x, height, z, Fraction(x, minX, width), 1.0f - Fraction(z, minZ, depth), 0);
    }
    // One face-0 attribute per whole triangle; integer division drops a trailing incomplete
    // triple.
    g.attributes.assign(triangles.size() / 3, 0);
}

// Face 1: the top cap copied to height 0, seen from below.
void AddBottomCap(BaseGeometry& g) {
    // This runs straight after AddTopCap, so every existing vertex belongs to the top cap, and the
    // copy of vertex i lands at i + top.
    const auto top = static_cast<uint32_t>(g.vertices.size());
    for (uint32_t i = 0; i < top; ++i) {
        const MeshVertex v = g.vertices[i];
        // The copy keeps u and reflects v as 1 - v.
        g.AddVertex(v.x, 0.0f, v.z, v.u, 1.0f - v.v, 1);
    }
    const std::size_t topIndices = g.indices.size();
    // Swapping the second and third index reverses each triangle's winding, so the copy faces the
    // other way. Only whole triangles are copied.
    for (std::size_t i = 0; i + 2 < topIndices; i += 3) {
        g.indices.push_back(top + g.indices[i]);
        g.indices.push_back(top + g.indices[i + 2]);
        g.indices.push_back(top + g.indices[i + 1]);
        g.attributes.push_back(1);
    }
}

// Face 2 + k for the edge from P[k] to P[k + 1]: its own four vertices, the
// texture running from u = 1 at the edge's start to 0 at its end.
void AddSides(BaseGeometry& g, const std::vector<CVector2F>& outline, float height) {
    // Edge k ends at P[(k + 1) % n], so the last edge closes the outline back to P[0].
    const std::size_t n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        const CVector2F& from = outline[k];
        const CVector2F& to = outline[(k + 1) % n];
        const int face = static_cast<int>(k) + 2;
        // The four vertices start at v: top-start at v, bottom-start at v + 1, top-end at v + 2
        // and bottom-end at v + 3.
        const auto v = static_cast<uint32_t>(g.vertices.size());
        g.AddVertex(from.x, height, -from.y, 1.0f, 0.0f, face);
        g.AddVertex(from.x, 0.0f, -from.y, 1.0f, 1.0f, face);
        g.AddVertex(to.x, height, -to.y, 0.0f, 0.0f, face);
        g.AddVertex(to.x, 0.0f, -to.y, 0.0f, 1.0f, face);
        // The quad becomes two triangles that share the diagonal from v to v + 3; with v = 10 this
        // adds 10, 11, 13, 12, 10, 13.
        g.indices.insert(g.indices.end(), {v, v + 1, v + 3, v + 2, v, v + 3});
        // Both triangles get face k + 2; a four-point outline gives faces 2 to 5, which matches
        // the count of 6 in BuildCapsAndSides.
        g.attributes.insert(g.attributes.end(), 2, static_cast<uint32_t>(face));
    }
}

float Distance(const MeshVertex& a, const MeshVertex& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The raw bytes of the vertex array for mesh creation; the span points into the vector and only
// holds while the vector is unchanged.
std::span<const uint8_t> VertexBytes(const std::vector<MeshVertex>& vertices) {
    return {reinterpret_cast<const uint8_t*>(vertices.data()),
            vertices.size() * sizeof(MeshVertex)};
}

// The circumference of the round hole whose inner surface is part; none
// when part belongs to no round hole.
std::optional<float> RoundHoleCircumference(const std::list<std::unique_ptr<WallFaceItem>>& items,
                                            int part) {
    // The first circle item with record kind 1 that lists the part decides the result.
    for (const std::unique_ptr<WallFaceItem>& item : items) {
        if (item->kind == WallFaceItem::kCircle && item->recordKind == 1 &&
            std::find(item->parts.begin(), item->parts.end(), part) != item->parts.end()) {
            // The distance between the item's two corners is used as the radius, so corners 3
            // apart give 2π·3 ≈ 18.85.
            const float radius = (item->secondCorner - item->firstCorner).GetLength();
            return static_cast<float>(kTwoPi) * radius;
        }
    }
    return std::nullopt;
}

}  // namespace

int CWallObject::BuildMesh(int full, float height, const std::function<bool()>& keepGoing) {
    // The plain mesh is both drawn (m_mesh) and cloned as the second mesh.
    return BuildBaseMesh(full, height, keepGoing, true);
}

int CWallObject::BuildBaseMesh(int full, float height, const std::function<bool()>& keepGoing,
                               bool drawPlain) {
    // 1 face for a cap-only build, or outline size + 2 for a full one.
    const int faces = BuildCapsAndSides(full, height, keepGoing);
    m_basePartCount = faces;
    // MakeD3DMesh reads the m_mesh arrays, so copying the base arrays here makes it build the
    // uncut geometry.
    m_meshVertices = m_baseVertices;
    m_meshIndices = m_baseIndices;
    m_meshAttributes = m_baseAttributes;
    std::unique_ptr<gfx::Mesh> plain = MakeD3DMesh();
    // On failure, materials and the per-part arrays keep their old sizes; only m_basePartCount has
    // changed.
    if (!plain) {
        return 0;
    }
    ComputeExtentsOf(*plain);
    // If drawPlain is set, m_mesh holds the plain mesh and the second mesh a clone of it;
    // otherwise nothing is drawn yet and the plain mesh becomes the second mesh.
    if (drawPlain) {
        SetSecondMesh(CloneMesh(plain.get()));
        m_mesh = std::move(plain);
    } else {
        m_mesh.reset();
        SetSecondMesh(std::move(plain));
    }

    // The material and part counts follow the arrays, so a failed build
    // leaves no count that promises parts which do not exist.
    ResizeMaterials(faces);
    // Every per-part array is reset to one empty entry per face, which drops all earlier contents.
    m_refinementTriangles.assign(static_cast<std::size_t>(faces), {});
    m_refinementVertexRanges.assign(static_cast<std::size_t>(faces), {});
    m_cutVertexRanges.assign(static_cast<std::size_t>(faces), {});
    m_splitRecords.assign(static_cast<std::size_t>(faces), {});
    m_cellParts.assign(static_cast<std::size_t>(faces), {});
    m_refineRecords.assign(static_cast<std::size_t>(faces), {});
    m_allocatedPartCount = faces;
    return 1;
}

int CWallObject::BuildCapsAndSides(int full, float height, const std::function<bool()>& keepGoing) {
    BaseGeometry g;
    // A ceiling passes the opposite triangulation flag from every other type.
    AddTopCap(g, m_outline, height, GetType() == kCeilingObjectType, keepGoing);
    int faces = 1;
    // full == 0 builds the top cap alone, so there is one face.
    if (full != 0) {
        AddBottomCap(g);
        AddSides(g, m_outline, height);
        faces = static_cast<int>(m_outline.size()) + 2;
    }
    m_baseVertices = std::move(g.vertices);
    m_baseAttributes = std::move(g.attributes);
    m_vertexTextureRecords = std::move(g.records);
    // Cleared first, so a mesh with too many vertices is left with no base indices.
    m_baseIndices.clear();
    // Indices of more vertices than 16 bits can number are not narrowed;
    // the mesh rebuild refuses such a mesh.
    if (m_baseVertices.size() <= gfx::kMax16BitVertices) {
        m_baseIndices.reserve(g.indices.size());
        for (uint32_t index : g.indices) {
            // Each index is below the vertex count, which the check above bounds.
            m_baseIndices.push_back(static_cast<uint16_t>(index));
        }
    }
    return faces;
}

int CWallObject::RebuildD3DMesh() {
    // On failure m_mesh keeps the mesh it had.
    std::unique_ptr<gfx::Mesh> mesh = MakeD3DMesh();
    if (!mesh) {
        return 0;
    }
    m_mesh = std::move(mesh);
    return 1;
}

std::unique_ptr<gfx::Mesh> CWallObject::MakeD3DMesh() const {
    // The limits are checked before anything else; the message is shown and no mesh is made.
    if (m_meshIndices.size() > kMaxMeshIndices || m_meshVertices.size() > gfx::kMax16BitVertices) {
        ShowMessage("模型的點或面太多無法產生", PromptButtons::Ok);
        return nullptr;
    }
    // The smaller of the triangle and attribute counts, so the index span and the attribute span
    // agree. For example, 10 indices and 4 attributes give 3 faces, 9 indices and 3 attributes.
    const std::size_t faces = std::min(m_meshIndices.size() / 3, m_meshAttributes.size());
    // All indices are checked, including any past faces * 3.
    const bool indicesInRange =
        std::all_of(m_meshIndices.begin(), m_meshIndices.end(),
                    [this](uint16_t index) { return index < m_meshVertices.size(); });
    std::unique_ptr<gfx::Mesh> mesh;
    if (!indicesInRange ||
        gfx::Failed(gfx::Mesh::CreateFilled(VertexBytes(m_meshVertices),
                                            std::span(m_meshIndices).first(faces * 3),
                                            std::span(m_meshAttributes).first(faces),
                                            gfx::kMeshManaged, kMeshVertexFvf, m_device, &mesh))) {
        ShowMessage("模型重建失敗", PromptButtons::Ok);
        return nullptr;
    }
    gfx::ComputeNormals(*mesh);
    return mesh;
}

void CWallObject::RestoreTextureCoords() {
    if (!m_mesh) {
        return;
    }
    // UVs are written back by index, so vertex i takes record i's UV; vertices without a record
    // keep theirs.
    const std::span<MeshVertex> vertices = m_mesh->EditVerticesAs<MeshVertex>();
    const std::size_t count = std::min(vertices.size(), m_vertexTextureRecords.size());
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({"設定貼圖座標 ..." + GetName(),
                            static_cast<int>(m_vertexTextureRecords.size()), 1, false});
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i].u = m_vertexTextureRecords[i].u;
        vertices[i].v = m_vertexTextureRecords[i].v;
        progress->StepIt();
    }
}

// Negative or unknown parts give -1, base faces give 0, a part in a split record gives its kind +
// 1, and a cell part gives 1. Split records are searched before cells, and the first match wins.
int CWallObject::GetPartKind(int part) const {
    if (part < 0) {
        return -1;
    }
    if (part < m_basePartCount) {
        return 0;
    }
    for (const std::vector<SplitRecord>& records : m_splitRecords) {
        for (const SplitRecord& record : records) {
            if (std::find(record.parts.begin(), record.parts.end(), part) != record.parts.end()) {
                return record.kind + 1;
            }
        }
    }
    for (const std::vector<int>& cells : m_cellParts) {
        if (std::find(cells.begin(), cells.end(), part) != cells.end()) {
            return 1;
        }
    }
    return -1;
}

void CWallObject::GetPartTextureSize(int part, float* width, float* height) const {
    // Kinds other than 0, 1 and 2 leave width and height untouched.
    const int kind = GetPartKind(part);
    if (kind == 0 || kind == 1) {
        const CVector2F size = GetFaceSize(part);
        *width = size.x;
        *height = size.y;
        return;
    }
    if (kind != 2) {
        return;
    }
    // A hole's inner face: its first triangle runs along the hole's edge
    // and across the wall; its last one across the wall at the other end.
    std::vector<std::size_t> triangles;
    // The part's triangles are gathered in mesh order, so front and back are its first and last
    // triangles.
    const std::size_t count = std::min(m_meshAttributes.size(), m_meshIndices.size() / 3);
    for (std::size_t t = 0; t < count; ++t) {
        if (m_meshAttributes[t] == static_cast<uint32_t>(part)) {
            triangles.push_back(t);
        }
    }
    if (triangles.empty()) {
        return;
    }
    auto corner = [this](std::size_t triangle, std::size_t k) -> const MeshVertex& {
        return m_meshVertices[m_meshIndices[triangle * 3 + k]];
    };
    const std::size_t first = triangles.front();
    const std::size_t last = triangles.back();
    // A round hole takes its circumference as width; otherwise the width is the first triangle's
    // edge from corner 0 to corner 2.
    const std::optional<float> circumference = RoundHoleCircumference(m_faceItems, part);
    *width = circumference ? *circumference : Distance(corner(first, 0), corner(first, 2));
    *height = std::max(Distance(corner(first, 0), corner(first, 1)),
                       Distance(corner(last, 1), corner(last, 2)));
}

// u and v stay 0 when no frame is found.
void CWallObject::InterpolateFaceUV(int part, const float point[3], float* u, float* v) const {
    *u = 0.0f;
    *v = 0.0f;
    const std::optional<FaceUVFrame> frame = FindFaceUVFrame(part);
    if (frame) {
        InterpolateInFrame(*frame, point, u, v);
    }
}

std::optional<CWallObject::FaceUVFrame> CWallObject::FindFaceUVFrame(int part) const {
    const std::size_t count = std::min(m_meshVertices.size(), m_vertexTextureRecords.size());
    std::size_t i = 0;
    // i is the first vertex whose record names the part; if there is none, i equals count and the
    // check below returns nothing.
    while (i < count && m_vertexTextureRecords[i].part != part) {
        ++i;
    }
    // Parts owned by faces 0 and 1 are caps. On a cap the second vertex is 1 ahead for a ceiling
    // and 2 ahead otherwise; on a side it is 3 ahead, which on an AddSides quad is bottom-end,
    // diagonal to top-start.
    const bool cap = GetOwningFace(part) < 2;
    const std::size_t j = i + (cap ? (GetType() == kCeilingObjectType ? 1 : 2) : 3);
    if (j >= count) {
        return std::nullopt;
    }
    const MeshVertex& vi = m_meshVertices[i];
    const MeshVertex& vj = m_meshVertices[j];
    const VertexTextureRecord& ti = m_vertexTextureRecords[i];
    const VertexTextureRecord& tj = m_vertexTextureRecords[j];
    FaceUVFrame frame{vi, ti};
    frame.cap = cap;
    // The texture change between the two vertices. On a side quad, from (1, 0) to (0, 1), uRise is
    // -1 and vRise is 1.
    frame.uRise = tj.u - ti.u;
    frame.vRise = tj.v - ti.v;
    if (cap) {
        // A cap maps u along x and v along z.
        frame.uRun = vj.x - vi.x;
        frame.vRun = vj.z - vi.z;
        frame.uRuns = std::fabs(frame.uRun) >= kFlatDifference;
    } else {
        // A side maps u along the edge's plan length and v along height. For example, an edge from
        // (0, 0) to (3, 4) gives uRun 5, and vRun is minus the wall height.
        frame.uRun = std::sqrt((vj.z - vi.z) * (vj.z - vi.z) + (vj.x - vi.x) * (vj.x - vi.x));
        frame.vRun = vj.y - vi.y;
        // An edge of no length has no direction to continue the texture along.
        frame.uRuns = frame.uRun >= kFlatDifference;
    }
    // A change below kFlatDifference gives no direction for v.
    frame.vRuns = std::fabs(frame.vRun) >= kFlatDifference;
    return frame;
}
