/*
 * Turns glyph outlines into an extruded 3D text mesh. For each new character, GlyphTessellation
 * runs the GLU tessellator twice: once filled, for the front and back faces, and once in boundary
 * mode, for the side loops. TextMeshBuilder turns the results into vertices with normals, shared
 * by position and normal, plus indices, and MakeGlyph copies these into a per-character Mesh.
 * LayOutTextGlyphs looks characters up in a process-wide cache under its mutex, makes the missing
 * ones and places each at the running pen position. CreateTextMesh then joins the placed pieces,
 * shifting x by the pen and indices by the vertex base. When the cache is full it is emptied
 * whole; glyphs already handed out live on through their shared_ptr.
 */
#include "platform/gfx/TextMesh.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/GlyphOutlines.h"
#include "platform/gfx/MeshTypes.h"
#include "platform/gfx/VectorMath.h"

namespace gfx {

namespace {

// Matches kFvfXyz | kFvfNormal as six floats. Vertices are copied bytewise, hence the size check.
struct TextVertex {
    Vector3 position;
    Vector3 normal;
};

static_assert(sizeof(TextVertex) == 24);

// Runs the tessellator over one glyph's outlines. Filling gives the
// triangles of the glyph's face; the boundary mode gives the outline of the
// filled region as the tessellator sees it (overlapping strokes merged,
// crossings cut), shapes turning anticlockwise and holes clockwise, with
// the same corners the triangles have, so that the sides meet the faces.
class GlyphTessellation {
public:
    using Triangle = std::array<draw::OutlinePoint, 3>;
    using Loop = std::vector<draw::OutlinePoint>;

    GlyphTessellation(const draw::GlyphOutline& glyph, bool boundaryOnly)
        : m_boundaryOnly(boundaryOnly) {
        GLUtesselator* tess = gluNewTess();
        // With no tessellator nothing is submitted and the glyph counts as failed.
        if (tess == nullptr) {
            m_failed = true;
            return;
        }
        // Non-zero winding fills shapes whatever way round the font turns
        // them, and holes stay open as they turn the other way.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, boundaryOnly ? GL_TRUE : GL_FALSE);
        // A fixed +z normal stops the tessellator from guessing the plane from the points, so
        // turning direction is judged the same way in xy for every glyph.
        gluTessNormal(tess, 0.0, 0.0, 1.0);
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
        gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
        if (!boundaryOnly) {
            // An edge-flag callback makes the tessellator hand out plain
            // triangles only, never fans or strips.
            gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA,
                            reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
        }
        // Passing this as polygon data is what lets the static *_DATA callbacks reach the object.
        gluTessBeginPolygon(tess, this);
        for (const std::vector<draw::OutlinePoint>& contour : glyph.contours) {
            gluTessBeginContour(tess);
            for (const draw::OutlinePoint& point : contour) {
                std::array<GLdouble, 3>& stored =
                    m_points.emplace_back(std::array<GLdouble, 3>{point.x, point.y, 0.0});
                // The point's own storage is both coordinates and vertex data, so OnVertex reads
                // coordinates straight from the data pointer, combined points included.
                gluTessVertex(tess, stored.data(), stored.data());
            }
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
        // All callbacks have run by the end of gluTessEndPolygon, so the results are complete
        // before the tessellator is deleted.
        gluDeleteTess(tess);
    }

    [[nodiscard]] bool Failed() const { return m_failed; }
    [[nodiscard]] const std::vector<Triangle>& Triangles() const { return m_triangles; }
    [[nodiscard]] const std::vector<Loop>& Loops() const { return m_loops; }

private:
    // In boundary mode each begin opens one loop. Fill mode ignores it because triangles are
    // counted in threes.
    static void OnBegin(GLenum /*type*/, void* self) {
        auto* tessellation = static_cast<GlyphTessellation*>(self);
        if (tessellation->m_boundaryOnly) {
            tessellation->m_loops.emplace_back();
        }
    }

    static void OnVertex(void* vertex, void* self) {
        auto* tessellation = static_cast<GlyphTessellation*>(self);
        const auto* p = static_cast<const GLdouble*>(vertex);
        const draw::OutlinePoint point{p[0], p[1]};
        if (tessellation->m_boundaryOnly) {
            // Guards against a vertex that arrives before any begin.
            if (!tessellation->m_loops.empty()) {
                tessellation->m_loops.back().push_back(point);
            }
            return;
        }
        // The edge-flag callback makes every fill primitive a plain triangle, so each third vertex
        // completes one and the counter goes back to 0.
        tessellation->m_corners[tessellation->m_cornerCount++] = point;
        if (tessellation->m_cornerCount == 3) {
            tessellation->m_triangles.push_back(tessellation->m_corners);
            tessellation->m_cornerCount = 0;
        }
    }

    // New points come where edges cross or meet. They are stored in the deque so their addresses
    // stay valid, and z is 0 like every input point. Weights are ignored because only coordinates
    // are kept.
    static void OnCombine(GLdouble coords[3], void* /*data*/[4], GLfloat /*weight*/[4], void** out,
                          void* self) {
        auto* tessellation = static_cast<GlyphTessellation*>(self);
        std::array<GLdouble, 3>& stored =
            tessellation->m_points.emplace_back(std::array<GLdouble, 3>{coords[0], coords[1], 0.0});
        *out = stored.data();
    }

    // Empty on purpose: registering it is what forces plain triangles.
    static void OnEdgeFlag(GLboolean /*flag*/, void* /*self*/) {}

    // Any error marks the whole tessellation failed, and AddGlyph then drops the glyph.
    static void OnError(GLenum /*error*/, void* self) {
        static_cast<GlyphTessellation*>(self)->m_failed = true;
    }

    bool m_boundaryOnly;
    // Addresses handed to the tessellator must stay put while it runs.
    std::deque<std::array<GLdouble, 3>> m_points;
    std::vector<Triangle> m_triangles;
    std::vector<Loop> m_loops;
    // The triangle under construction, filled corner by corner.
    Triangle m_corners{};
    int m_cornerCount = 0;
    bool m_failed = false;
};

class TextMeshBuilder {
public:
    explicit TextMeshBuilder(float extrusion) : m_extrusion(extrusion) {}

    // A glyph the tessellator cannot take (a damaged outline) is left out
    // whole rather than half made.
    void AddGlyph(const draw::GlyphOutline& glyph) {
        // The same outline is tessellated twice, once for faces and once for the boundary loops.
        const GlyphTessellation fill(glyph, false);
        const GlyphTessellation boundary(glyph, true);
        if (fill.Failed() || boundary.Failed()) {
            return;
        }
        for (const GlyphTessellation::Triangle& t : fill.Triangles()) {
            // One triangle list serves both caps: at z = 0 facing -z and at z = extrusion facing
            // +z. AddTriangle fixes each cap's winding.
            AddTriangle(At(t[0], 0.0f), At(t[1], 0.0f), At(t[2], 0.0f), {0.0f, 0.0f, -1.0f});
            AddTriangle(At(t[0], m_extrusion), At(t[1], m_extrusion), At(t[2], m_extrusion),
                        {0.0f, 0.0f, 1.0f});
        }
        for (const GlyphTessellation::Loop& loop : boundary.Loops()) {
            for (std::size_t i = 0; i < loop.size(); ++i) {
                // The modulo closes the loop: four points give edges 0-1, 1-2, 2-3 and 3-0.
                AddSide(loop[i], loop[(i + 1) % loop.size()]);
            }
        }
    }

    const std::vector<TextVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

private:
    static Vector3 At(const draw::OutlinePoint& p, float z) {
        return {static_cast<float>(p.x), static_cast<float>(p.y), z};
    }

    // One face whose front side looks along normal.
    void AddTriangle(const Vector3& a, Vector3 b, Vector3 c, const Vector3& normal) {
        // Afterwards, (b-a) x (c-a) points along normal. With a(0,0), b(1,0), c(0,1) the cross is
        // +z; for normal -z the dot is -1, so b and c swap.
        if (Vec3Dot(Vec3Cross(b - a, c - a), normal) < 0.0f) {
            std::swap(b, c);
        }
        for (const Vector3& corner : {a, b, c}) {
            m_indices.push_back(VertexIndex(corner, normal));
        }
    }

    // Corners with the same position and normal share one vertex.
    uint32_t VertexIndex(const Vector3& position, const Vector3& normal) {
        // The key is exact floats of position and normal. A corner shared by a cap and a side gets
        // separate vertices, so their normals stay apart.
        const std::array<float, 6> key = {position.x, position.y, position.z,
                                          normal.x,   normal.y,   normal.z};
        // The candidate index is the current vertex count, and the vertex is pushed right after,
        // so index and position agree.
        const auto [found, added] =
            m_vertexIndex.try_emplace(key, static_cast<uint32_t>(m_vertices.size()));
        if (added) {
            m_vertices.push_back({position, normal});
        }
        return found->second;
    }

    // The quad that the boundary edge from a to b sweeps along z; the
    // filled region lies to the left of the edge, so outwards is right.
    void AddSide(const draw::OutlinePoint& a, const draw::OutlinePoint& b) {
        const Vector3 along = {static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y), 0.0f};
        // A zero-length edge has no direction to normalize, so it makes no quad.
        if (along.x == 0.0f && along.y == 0.0f) {
            return;
        }
        // (x, y) to (y, -x) turns the edge a quarter to the right. An edge along +x with the fill
        // above it gets normal (0, -1), facing down and out.
        const Vector3 normal = Vec3Normalize({along.y, -along.x, 0.0f});
        const Vector3 a0 = At(a, 0.0f);
        const Vector3 b0 = At(b, 0.0f);
        const Vector3 a1 = At(a, m_extrusion);
        const Vector3 b1 = At(b, m_extrusion);
        // The two triangles a0-b0-b1 and a0-b1-a1 cover the quad between the two z levels.
        AddTriangle(a0, b0, b1, normal);
        AddTriangle(a0, b1, a1, normal);
    }

    float m_extrusion;
    std::vector<TextVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    struct KeyHash {
        std::size_t operator()(const std::array<float, 6>& key) const {
            uint64_t hash = 0xcbf29ce484222325ull;
            for (const float value : key) {
                // Each float's bit pattern is mixed in by xor and multiply, so keys that differ in
                // any one value usually hash apart.
                hash = (hash ^ std::bit_cast<uint32_t>(value)) * 0x100000001b3ull;
            }
            return static_cast<std::size_t>(hash);
        }
    };
    std::unordered_map<std::array<float, 6>, uint32_t, KeyHash> m_vertexIndex;
};

// Glyphs kept at most: a few thousand distinct characters, each some ten
// kilobytes of mesh. A text of more starts the cache afresh.
constexpr std::size_t kCachedGlyphLimit = 2048;

// Holds every input that changes the mesh. The defaulted <=> orders keys field by field for
// std::map.
struct GlyphKey {
    std::string faceName;
    int32_t weight = 0;
    bool italic = false;
    float deviation = 0.0f;
    float extrusion = 0.0f;
    char32_t character = 0;

    auto operator<=>(const GlyphKey&) const = default;
};

class GlyphCache {
public:
    std::mutex mutex;
    std::map<GlyphKey, std::shared_ptr<const TextGlyph>> glyphs;
    // Counts glyphs made since start-up; clearing the map does not reset it.
    std::size_t made = 0;
};

GlyphCache& TheGlyphCache() {
    // A function-local static is initialized once, even when several threads call at the same
    // time.
    static GlyphCache cache;
    return cache;
}

// The glyph's faces and vertices; no mesh when the tessellator makes no
// triangle of its outline.
std::shared_ptr<const TextGlyph> MakeGlyph(const draw::CharacterOutline& outline, float extrusion) {
    auto glyph = std::make_shared<TextGlyph>();
    glyph->advance = outline.advance;
    TextMeshBuilder builder(extrusion);
    builder.AddGlyph(outline.outline);
    const std::vector<TextVertex>& vertices = builder.Vertices();
    const std::vector<uint32_t>& corners = builder.Indices();
    // A character without triangles, such as a space, keeps its advance with a null mesh.
    if (corners.empty()) {
        return glyph;
    }
    const auto vertexCount = static_cast<uint32_t>(vertices.size());
    // 32-bit indices are used only when the vertex count passes kMax16BitVertices.
    const uint32_t options = kMeshManaged | (vertexCount > kMax16BitVertices ? kMesh32Bit : 0u);
    // If creation fails the mesh stays null, and the glyph is treated like one without outline but
    // still advances the pen.
    if (Failed(Mesh::Create(static_cast<uint32_t>(corners.size() / 3), vertexCount, options,
                            kFvfXyz | kFvfNormal, nullptr, &glyph->mesh))) {
        return glyph;
    }
    std::ranges::copy(vertices, glyph->mesh->EditVerticesAs<TextVertex>().begin());
    if (glyph->mesh->Has32BitIndices()) {
        std::ranges::copy(corners, glyph->mesh->EditIndices32().begin());
    } else {
        // Each index is below vertexCount, which on this branch is at most kMax16BitVertices.
        std::ranges::transform(corners, glyph->mesh->EditIndices16().begin(),
                               [](uint32_t corner) { return static_cast<uint16_t>(corner); });
    }
    return glyph;
}

}  // namespace

std::vector<PlacedTextGlyph> LayOutTextGlyphs(const draw::Font& font, std::string_view utf8,
                                              float deviation, float extrusion) {
    std::vector<PlacedTextGlyph> placed;
    GlyphCache& cache = TheGlyphCache();
    // The lock covers the whole layout, making of new glyphs included, so cache lookups, inserts
    // and clears never overlap.
    const std::lock_guard lock(cache.mutex);
    // Finding the faces is costly: only a character not yet cached needs them.
    std::unique_ptr<draw::CharacterOutliner> outliner;
    // The pen moves by every glyph's advance, placed or not. With advances 0.5 and 0.25, "a b"
    // puts a at 0 and b at 0.75.
    double penX = 0.0;
    for (const char32_t character : draw::DecodeUtf8(utf8)) {
        GlyphKey key{font.faceName, font.weight, font.italic, deviation, extrusion, character};
        std::shared_ptr<const TextGlyph> glyph;
        if (const auto found = cache.glyphs.find(key); found != cache.glyphs.end()) {
            glyph = found->second;
        } else {
            if (outliner == nullptr) {
                outliner = std::make_unique<draw::CharacterOutliner>(font, deviation);
            }
            const std::optional<draw::CharacterOutline> outline = outliner->Outline(character);
            if (!outline) {
                // When the outliner gives nothing, layout ends there, and this character and all
                // after it are left out.
                break;
            }
            glyph = MakeGlyph(*outline, extrusion);
            ++cache.made;
            // When full, the map is emptied before the insert, so 2048 entries become 1. Glyphs
            // already placed in this text stay alive through placed.
            if (cache.glyphs.size() >= kCachedGlyphLimit) {
                cache.glyphs.clear();
            }
            cache.glyphs.emplace(std::move(key), glyph);
        }
        if (glyph->mesh != nullptr) {
            placed.push_back({glyph, penX});
        }
        penX += glyph->advance;
    }
    return placed;
}

std::size_t CountMadeTextGlyphs() {
    GlyphCache& cache = TheGlyphCache();
    const std::lock_guard lock(cache.mutex);
    return cache.made;
}

Result CreateTextMesh(Device* device, std::span<const PlacedTextGlyph> glyphs, uint32_t fvf,
                      std::unique_ptr<Mesh>* mesh) {
    mesh->reset();
    // Each vertex starts with a copied TextVertex, so the format must carry kFvfXyz without
    // kFvfXyzRhw, and kFvfNormal.
    if ((fvf & (kFvfXyz | kFvfXyzRhw)) != kFvfXyz || (fvf & kFvfNormal) == 0) {
        return kErrInvalidCall;
    }
    std::size_t vertexCount = 0;
    std::size_t faceCount = 0;
    for (const PlacedTextGlyph& placed : glyphs) {
        // Totals are summed in size_t so overflow past uint32_t can be caught before narrowing.
        vertexCount += placed.glyph->mesh->GetNumVertices();
        faceCount += placed.glyph->mesh->GetNumFaces();
    }
    // Text with no placed glyph, or only empty meshes, gives no mesh.
    if (faceCount == 0) {
        return kErrInvalidCall;
    }
    if (vertexCount > UINT32_MAX || faceCount * 3 > UINT32_MAX) {
        return kErrOutOfMemory;
    }
    // One index width is chosen for the whole mesh from the total, while each piece kept its own
    // width; this gives the four copy cases below.
    const uint32_t options = kMeshManaged | (vertexCount > kMax16BitVertices ? kMesh32Bit : 0u);
    std::unique_ptr<Mesh> made;
    const Result created =
        Mesh::Create(static_cast<uint32_t>(faceCount), static_cast<uint32_t>(vertexCount), options,
                     fvf, device, &made);
    if (Failed(created)) {
        return created;
    }
    const std::span<uint8_t> vertices = made->EditVertices();
    const std::size_t stride = made->GetVertexSize();
    const std::span<uint32_t> indices32 = made->EditIndices32();
    const std::span<uint16_t> indices16 = made->EditIndices16();
    std::size_t vertexAt = 0;
    std::size_t cornerAt = 0;
    for (const PlacedTextGlyph& placed : glyphs) {
        const Mesh& piece = *placed.glyph->mesh;
        // base counts the vertices of earlier pieces: after a 40-vertex piece, index 3 of the next
        // piece becomes 43.
        const auto base = static_cast<uint32_t>(vertexAt);
        // Each vertex is copied by value so the shared glyph stays untouched. x is shifted in
        // double, then narrowed.
        for (TextVertex moved : piece.VerticesAs<TextVertex>()) {
            moved.position.x = static_cast<float>(moved.position.x + placed.penX);
            // Only the first sizeof(TextVertex) bytes of each stride are written; fields the
            // format adds are not touched here.
            std::memcpy(vertices.data() + stride * vertexAt++, &moved, sizeof(moved));
        }
        const std::size_t corners = std::size_t{piece.GetNumFaces()} * 3;
        // The index widths are settled per piece, not asked per corner.
        const auto shift = [&](auto source, auto target) {
            // Only faces times three indices are read from the piece.
            for (const auto index : source.first(corners)) {
                target[cornerAt++] =
                    static_cast<typename decltype(target)::value_type>(base + index);
            }
        };
        if (piece.Has32BitIndices()) {
            made->Has32BitIndices() ? shift(piece.Indices32(), indices32)
                                    : shift(piece.Indices32(), indices16);
        } else {
            made->Has32BitIndices() ? shift(piece.Indices16(), indices32)
                                    : shift(piece.Indices16(), indices16);
        }
    }
    *mesh = std::move(made);
    return kOk;
}

Result CreateTextMesh(Device* device, const draw::Font& font, std::string_view utf8,
                      float deviation, float extrusion, std::unique_ptr<Mesh>* mesh) {
    // The laid-out glyphs are joined in the plain position-and-normal format.
    return CreateTextMesh(device, LayOutTextGlyphs(font, utf8, deviation, extrusion),
                          kFvfXyz | kFvfNormal, mesh);
}

}  // namespace gfx
