/*
 * Merges the opaque parts of a design into a few world-space vertex buffers, one per material and
 * texture, and culls them by view frustum and by a software occlusion map. Refresh builds a byte
 * record of everything the picture depends on and calls Rebuild only when that record or the
 * device changes. Rebuild groups triangles into runs per plan cell and into pieces per object
 * within a run. Each frame, BeginFrame must come first, then Refresh for each group, then
 * MapOcclusion, which rasterises the nearest runs. Draw and IsOutOfSight then trust the occlusion
 * map only while the view, projection and viewport match those it was made with.
 */
#include "document/MergedSurfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "objects/3DObject.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VectorMath.h"

namespace {

using gfx::RenderState;
using gfx::TextureStageState;

// Position, normal and one texture coordinate set, placed in the world.
struct PlacedVertex {
    gfx::Vector3 position;
    gfx::Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

constexpr uint32_t kPlacedFvf = gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfTex1;
// Draw passes this size as the stream stride, so the struct must stay packed to 32 bytes.
static_assert(sizeof(PlacedVertex) == 32);

// What a frame's parts are made of, walked along the record the buffers
// were built from: nothing is written while the two agree, and the record
// is written anew from the first difference on.
class SourceRecord {
public:
    // The vector belongs to the caller and keeps the record between frames; a record starts out
    // matching until the first mismatch.
    explicit SourceRecord(std::vector<uint8_t>* bytes) : m_bytes(bytes) {}

    // Compares raw bytes, so pointers are recorded by address. For example, with a stored 16-byte
    // record where the first 8-byte Add matches and the second differs, the record is cut to 8
    // bytes and the new 8 bytes are appended.
    template <typename T>
    void Add(const T& value) {
        const auto* first = reinterpret_cast<const uint8_t*>(&value);
        if (m_same) {
            if (m_at + sizeof(T) <= m_bytes->size() &&
                std::memcmp(m_bytes->data() + m_at, first, sizeof(T)) == 0) {
                m_at += sizeof(T);
                return;
            }
            // From here on every Add appends, so the record holds exactly the new sequence.
            Diverge();
        }
        m_bytes->insert(m_bytes->end(), first, first + sizeof(T));
    }

    // Whether the record changed; it now holds exactly what was added.
    bool Close() {
        // A shorter sequence that matched all the way still counts as a change, and the stale tail
        // is dropped.
        if (m_same && m_at != m_bytes->size()) {
            Diverge();
        }
        return !m_same;
    }

private:
    void Diverge() {
        m_same = false;
        m_bytes->resize(m_at);
    }

    std::vector<uint8_t>* m_bytes;
    size_t m_at = 0;
    bool m_same = true;
};

gfx::Texture* SubsetTexture(const C3DObject& object, int index, bool showTexture) {
    return showTexture ? object.GetTexture(index) : nullptr;
}

// Everything the merged picture of the object depends on.
void AddSource(const C3DObject& object, bool showTexture, SourceRecord* source) {
    // The object's address, its mesh and the mesh revision are recorded, so a mesh edit or a
    // replaced object forces a rebuild.
    source->Add(&object);
    source->Add(object.GetMesh());
    source->Add(object.GetMesh()->GetRevision());
    source->Add(object.GetWorldMatrix());
    source->Add(object.GetMaterialCount());
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        source->Add(object.GetMaterial(i));
        // The texture recorded is the one actually drawn, which is null when textures are hidden,
        // so toggling textures also changes the record.
        source->Add(SubsetTexture(object, i, showTexture));
    }
}

// Normals go through the inverse transpose of the placement, as the
// fixed-function pipeline turns them.
gfx::Matrix NormalMatrix(const gfx::Matrix& world) {
    // A singular placement has no inverse, so its own matrix is used for normals instead.
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(world);
    if (!inverse) {
        return world;
    }
    gfx::Matrix transposed;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            transposed.m[r][c] = inverse->m[c][r];
        }
    }
    return transposed;
}

// Plan cells a buffer's runs are cut by: a room or two across, so that a
// turn of the view leaves most of a large design unsent while a small one
// stays a few draws. A design spread far apart takes larger cells.
constexpr float kCellSize = 500.0f;
// Cell indices are clamped to 0 through 64, so each row has 65 cells.
constexpr int64_t kMostCellsAcross = 64;

struct CellPart {
    int64_t cell = 0;
    size_t part = 0;
};

gfx::Vector3 PlacedCentre(const C3DObject& object) {
    gfx::Vector3 min;
    gfx::Vector3 max;
    object.GetMesh()->ComputeBoundingBox(min, max);
    // The centre of the local bounding box is moved into the world, so only the box's middle
    // decides the cell.
    const gfx::Vector3 centre = {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    return gfx::Vec3TransformCoord(centre, object.GetWorldMatrix());
}

// The parts in the order of the plan cells their middles lie in, row by
// row; within a cell they keep their order.
std::vector<CellPart> PartsCellByCell(const std::vector<const C3DObject*>& parts) {
    std::vector<gfx::Vector3> centres;
    centres.reserve(parts.size());
    // Only finite centres widen the extent; if none are finite, the extent stays inverted and the
    // cell size falls back to kCellSize.
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxZ = maxX;
    for (const C3DObject* object : parts) {
        const gfx::Vector3 centre = PlacedCentre(*object);
        centres.push_back(centre);
        if (std::isfinite(centre.x) && std::isfinite(centre.z)) {
            minX = std::min(minX, centre.x);
            maxX = std::max(maxX, centre.x);
            minZ = std::min(minZ, centre.z);
            maxZ = std::max(maxZ, centre.z);
        }
    }
    // For example, a spread of 10000 gives 10000 / 64 = 156.25, so cells stay 500 wide; a spread
    // of 64000 gives 1000-wide cells.
    const double cell = std::max(
        double{kCellSize}, std::max(double{maxX} - minX, double{maxZ} - minZ) / kMostCellsAcross);
    auto index = [cell](float value, float origin) {
        return std::clamp(static_cast<int64_t>((double{value} - origin) / cell), int64_t{0},
                          kMostCellsAcross);
    };
    std::vector<CellPart> order;
    order.reserve(parts.size());
    for (size_t part = 0; part < parts.size(); ++part) {
        const gfx::Vector3& c = centres[part];
        const bool placed = std::isfinite(c.x) && std::isfinite(c.z);
        order.push_back(
            {placed ? index(c.z, minZ) * (kMostCellsAcross + 1) + index(c.x, minX) : 0, part});
    }
    // The stable sort keeps parts in their given order within a cell, which keeps rebuilds
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](const CellPart& a, const CellPart& b) { return a.cell < b.cell; });
    return order;
}

void Extend(const gfx::Vector3& p, gfx::AxisBox* box) {
    box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y), std::min(box->min.z, p.z)};
    box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y), std::max(box->max.z, p.z)};
}

bool SameLook(const gfx::Material& a, gfx::Texture* texA, const gfx::Material& b,
              gfx::Texture* texB) {
    // Materials are compared byte for byte, so any bytes between fields can also make two
    // materials differ.
    return texA == texB && std::memcmp(&a, &b, sizeof(gfx::Material)) == 0;
}

gfx::Matrix ViewProjection(const gfx::Device& device) {
    gfx::Matrix view;
    gfx::Matrix projection;
    device.GetTransform(gfx::TransformType::View, &view);
    device.GetTransform(gfx::TransformType::Projection, &projection);
    return view * projection;
}

uint32_t StateOf(const gfx::Device& device, RenderState state) {
    uint32_t value = 0;
    device.GetRenderState(state, &value);
    return value;
}

// Where the eye stands in the world.
gfx::Vector3 EyeOf(const gfx::Matrix& view) {
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(view);
    // A singular view matrix places the eye at the origin.
    return inverse ? gfx::Vector3{inverse->m[3][0], inverse->m[3][1], inverse->m[3][2]}
                   : gfx::Vector3{};
}

// Gives 0 for a point inside the box; otherwise it is the squared gap to the nearest face.
float DistanceSquared(const gfx::Vector3& p, const gfx::AxisBox& box) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    const float dz = std::max({box.min.z - p.z, 0.0f, p.z - box.max.z});
    return dx * dx + dy * dy + dz * dz;
}

// Whether what the merged buffers draw now replaces every sample it covers
// and leaves its depth there: only then can their triangles hide others.
bool DrawsOpaqueWithDepth(const gfx::Device& device) {
    auto is = [&device](RenderState state, uint32_t value) {
        return StateOf(device, state) == value;
    };
    const uint32_t depthTest = StateOf(device, RenderState::ZFunc);
    // Counts as opaque when blending is off, set to standard source-alpha over, or set to one and
    // zero; CanMerge already keeps out parts with diffuse alpha below 1.
    const bool blendKeepsOpaque =
        is(RenderState::AlphaBlendEnable, 0) ||
        (is(RenderState::SrcBlend, gfx::kBlendSrcAlpha) &&
         is(RenderState::DestBlend, gfx::kBlendInvSrcAlpha)) ||
        (is(RenderState::SrcBlend, gfx::kBlendOne) && is(RenderState::DestBlend, gfx::kBlendZero));
    // Depth test and depth write, a less or less-equal compare, solid fill, all four colour
    // channels and a full sample mask must all hold; stencil, alpha test and clip planes must be
    // off.
    return is(RenderState::ZEnable, 1) && is(RenderState::ZWriteEnable, 1) &&
           (depthTest == gfx::kCmpLess || depthTest == gfx::kCmpLessEqual) &&
           is(RenderState::FillMode, gfx::kFillSolid) && is(RenderState::StencilEnable, 0) &&
           is(RenderState::AlphaTestEnable, 0) && is(RenderState::ClipPlaneEnable, 0) &&
           is(RenderState::ColorWriteEnable, 0xF) &&
           is(RenderState::MultisampleMask, 0xFFFFFFFFu) && blendKeepsOpaque;
}

}  // namespace

// Only untouched opaque parts qualify: selected, translucent, blended, mapped, mirrored or
// camera-attached objects stay on the ordinary path.
bool CMergedSurfaces::CanMerge(const C3DObject& object, bool showTexture) {
    const gfx::Mesh* mesh = object.GetMesh();
    if (mesh == nullptr || object.IsSelected() != 0 || object.IsTranslucent() != 0 ||
        object.GetBlend() != 0 || object.GetMapKind() != 0 || object.IsMirror() != 0 ||
        object.IsCameraAttached() != 0 || object.GetMaterialCount() <= 0) {
        return false;
    }
    const gfx::VertexLayout& layout = mesh->GetLayout();
    // The mesh needs normals, at least one texture coordinate set and no vertex colour, because
    // PlacedVertex carries only those fields; out-of-range indices are refused before Rebuild
    // reads vertices.
    if (layout.normalOffset < 0 || layout.diffuseOffset >= 0 || layout.texCoordSets < 1 ||
        !mesh->IndicesInRange()) {
        return false;
    }
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        // A bump map counts only while textures are shown, so hiding textures can make such a part
        // mergeable.
        const bool bump =
            object.IsBumpMapped(i) && object.GetBumpTexture(i) != nullptr && showTexture;
        if (object.GetMaterial(i).diffuse.a < 1.0f || bump) {
            return false;
        }
    }
    return true;
}

// Groups not refreshed after this are skipped by MapOcclusion and Draw, so a type and level left
// out of this frame draws nothing.
void CMergedSurfaces::BeginFrame() {
    for (auto& [key, group] : m_groups) {
        group.refreshed = false;
    }
    m_occlusionMapped = false;
}

void CMergedSurfaces::Refresh(gfx::Device& device, int type, int level,
                              const std::vector<const C3DObject*>& parts, bool showTexture,
                              bool occludes) {
    // Groups are keyed by type and level; the first Refresh for a key creates an empty one.
    Group& group = m_groups[{type, level}];
    group.refreshed = true;
    SourceRecord source(&group.source);
    // The device address, the texture switch and the occludes flag are recorded ahead of the
    // parts, so a change in any of them forces a rebuild.
    source.Add(&device);
    source.Add(showTexture);
    source.Add(occludes);
    for (const C3DObject* object : parts) {
        AddSource(*object, showTexture, &source);
    }
    const bool changed = source.Close();
    // A device made again may take the address of the one the buffers were
    // made on; buffers left without their device are made afresh.
    const bool orphaned = std::any_of(
        group.batches.begin(), group.batches.end(),
        [&device](const Batch& batch) { return batch.buffer.Get()->GetDevice() != &device; });
    if (orphaned || changed) {
        group.occludes = occludes;
        Rebuild(device, parts, showTexture, &group);
    }
}

// The map is cleared first, so if the render states do not allow occlusion, or nothing gets drawn
// into the map, no culling uses an old map.
void CMergedSurfaces::MapOcclusion(gfx::Device& device) {
    m_occlusionMapped = false;
    if (!DrawsOpaqueWithDepth(device)) {
        return;
    }
    m_occlusionViewProjection = ViewProjection(device);
    device.GetViewport(&m_occlusionViewport);
    uint32_t cullMode = gfx::kCullNone;
    // Defaults to no culling if the state is not returned.
    device.GetRenderState(RenderState::CullMode, &cullMode);
    m_occlusion.Reset(m_occlusionViewProjection, m_occlusionViewport, cullMode);
    const gfx::ViewFrustum frustum(m_occlusionViewProjection);
    gfx::Matrix view;
    device.GetTransform(gfx::TransformType::View, &view);
    const gfx::Vector3 eye = EyeOf(view);
    m_occluders.clear();
    for (const auto& [key, group] : m_groups) {
        if (!group.refreshed || !group.occludes) {
            continue;
        }
        for (const Batch& batch : group.batches) {
            // Textured batches take part only when the texture is opaque, since see-through texels
            // would not hide anything.
            if (batch.texture && !batch.texture.Get()->IsOpaque()) {
                continue;
            }
            for (const Run& run : batch.runs) {
                // A run placed at no finite point cannot be put in order.
                const float distance = DistanceSquared(eye, run.bounds);
                if (std::isfinite(distance) && frustum.Meets(run.bounds)) {
                    m_occluders.push_back({distance, &batch, &run});
                }
            }
        }
    }
    // Nearest first: what lies behind the near surfaces is then passed
    // over whole.
    std::sort(m_occluders.begin(), m_occluders.end(),
              [](const Occluder& a, const Occluder& b) { return a.distance < b.distance; });
    // A run already hidden by nearer ones adds nothing and is skipped; filling stops once the map
    // reports it is full.
    for (const Occluder& occluder : m_occluders) {
        if (m_occlusion.IsFull()) {
            break;
        }
        if (m_occlusion.Hides(occluder.run->bounds)) {
            continue;
        }
        // The corners copied in Rebuild hold three positions per triangle, starting at the run's
        // first vertex.
        m_occlusion.AddTriangles(
            std::span(occluder.batch->corners)
                .subspan(occluder.run->firstVertex, 3 * size_t{occluder.run->triangles}));
    }
    m_occlusionMapped = !m_occlusion.IsEmpty();
}

bool CMergedSurfaces::OcclusionHolds(const gfx::Device& device,
                                     const gfx::Matrix& viewProjection) const {
    // The matrix and viewport are compared as raw bytes, so any change in view, projection or
    // viewport turns occlusion off until MapOcclusion runs again.
    if (!m_occlusionMapped ||
        std::memcmp(&viewProjection, &m_occlusionViewProjection, sizeof(gfx::Matrix)) != 0) {
        return false;
    }
    gfx::Viewport viewport;
    device.GetViewport(&viewport);
    return std::memcmp(&viewport, &m_occlusionViewport, sizeof(gfx::Viewport)) == 0;
}

bool CMergedSurfaces::IsOutOfSight(const gfx::Device& device, const gfx::AxisBox& box) const {
    const gfx::Matrix viewProjection = ViewProjection(device);
    // The frustum test always applies; the occlusion test applies only while the map still matches
    // the device.
    return !gfx::ViewFrustum(viewProjection).Meets(box) ||
           (OcclusionHolds(device, viewProjection) && m_occlusion.Hides(box));
}

void CMergedSurfaces::Draw(gfx::Device& device, int type, int level) {
    const auto found = m_groups.find({type, level});
    // Does nothing for unknown keys, for groups not refreshed this frame, and for groups that
    // ended up with no batch.
    if (found == m_groups.end() || !found->second.refreshed || found->second.batches.empty()) {
        return;
    }
    const Group& group = found->second;
    // The states an opaque subset of an ordinary object is drawn with.
    device.SetTransform(gfx::TransformType::World, gfx::MatrixIdentity());
    device.SetTextureStageState(0, TextureStageState::TexCoordIndex, 0);
    device.SetTextureStageState(0, TextureStageState::ColorArg1, gfx::kTaTexture);
    device.SetTextureStageState(0, TextureStageState::ColorOp, gfx::kTopModulate);
    device.SetTextureStageState(0, TextureStageState::AlphaArg1, gfx::kTaTexture);
    device.SetTextureStageState(0, TextureStageState::AlphaOp, gfx::kTopModulate);
    device.SetTextureStageState(1, TextureStageState::ColorOp, gfx::kTopDisable);
    device.SetTextureStageState(1, TextureStageState::AlphaOp, gfx::kTopDisable);
    device.SetFVF(kPlacedFvf);
    const gfx::Matrix viewProjection = ViewProjection(device);
    const gfx::ViewFrustum frustum(viewProjection);
    const bool occluding = OcclusionHolds(device, viewProjection);
    // Joins a stretch to the previous one when it starts right where that one ends. For example, 4
    // triangles from vertex 0 followed by a stretch at vertex 12 become one draw of 8 or more
    // triangles.
    auto see = [this](const Stretch& stretch) {
        if (!m_seen.empty() &&
            m_seen.back().firstVertex + 3 * m_seen.back().triangles == stretch.firstVertex) {
            m_seen.back().triangles += stretch.triangles;
        } else {
            m_seen.push_back(stretch);
        }
    };
    for (const Batch& batch : group.batches) {
        m_seen.clear();
        for (const Run& run : batch.runs) {
            if (!frustum.Meets(run.bounds) || (occluding && m_occlusion.Hides(run.bounds))) {
                continue;
            }
            // Without occlusion the whole run is drawn once it meets the frustum; per-piece tests
            // are done only when occlusion can drop part of it.
            if (!occluding || run.pieceCount < 2) {
                see(run);
                continue;
            }
            for (uint32_t k = 0; k < run.pieceCount; ++k) {
                const Stretch& piece = batch.pieces[run.firstPiece + k];
                if (frustum.Meets(piece.bounds) && !m_occlusion.Hides(piece.bounds)) {
                    see(piece);
                }
            }
        }
        if (m_seen.empty()) {
            continue;
        }
        // Material, texture and buffer are set only for batches with something visible.
        device.SetMaterial(batch.material);
        device.SetTexture(0, batch.texture.Get());
        device.SetStreamSource(0, batch.buffer.Get(), 0, sizeof(PlacedVertex));
        for (const Stretch& run : m_seen) {
            device.DrawPrimitive(gfx::PrimitiveType::TriangleList, run.firstVertex, run.triangles);
        }
    }
    // The stream is unbound, standard alpha blending is set, and stage 0 is disabled on the way
    // out.
    device.SetStreamSource(0, nullptr, 0, 0);
    device.SetRenderState(RenderState::SrcBlend, gfx::kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend, gfx::kBlendInvSrcAlpha);
    device.SetTextureStageState(0, TextureStageState::ColorOp, gfx::kTopDisable);
    device.SetTextureStageState(0, TextureStageState::AlphaOp, gfx::kTopDisable);
}

void CMergedSurfaces::Rebuild(gfx::Device& device, const std::vector<const C3DObject*>& parts,
                              bool showTexture, Group* group) {
    // Batches are rebuilt from nothing; vertices[b], runCells[b] and pieceOwners[b] stay aligned
    // with group->batches[b] until the erase below.
    group->batches.clear();
    std::vector<std::vector<PlacedVertex>> vertices;
    // The cell each batch's last run holds, and whose its last piece is.
    std::vector<int64_t> runCells;
    std::vector<const C3DObject*> pieceOwners;
    for (const CellPart& placing : PartsCellByCell(parts)) {
        const C3DObject* object = parts[placing.part];
        const gfx::Mesh& mesh = *object->GetMesh();
        const gfx::VertexLayout& layout = mesh.GetLayout();
        const gfx::Matrix& world = object->GetWorldMatrix();
        const gfx::Matrix normalMatrix = NormalMatrix(world);
        const uint8_t* bytes = mesh.Vertices().data();
        const std::span<const uint32_t> attributes = mesh.Attributes();
        std::vector<size_t> batchOfSubset(static_cast<size_t>(object->GetMaterialCount()));
        for (int i = 0; i < object->GetMaterialCount(); ++i) {
            const gfx::Material& material = object->GetMaterial(i);
            gfx::Texture* texture = SubsetTexture(*object, i, showTexture);
            // Subsets that look the same, in this object or earlier ones, share one batch, so a
            // batch can mix objects.
            auto found =
                std::find_if(group->batches.begin(), group->batches.end(), [&](const Batch& batch) {
                    return SameLook(batch.material, batch.texture.Get(), material, texture);
                });
            if (found == group->batches.end()) {
                group->batches.push_back(
                    {material, gfx::ResourceRef<gfx::Texture>::Share(texture), {}, {}, {}, {}});
                vertices.emplace_back();
                runCells.push_back(-1);
                pieceOwners.push_back(nullptr);
                found = group->batches.end() - 1;
            }
            batchOfSubset[static_cast<size_t>(i)] =
                static_cast<size_t>(found - group->batches.begin());
        }
        // Subset by subset, faces in their order, as the object draws them.
        for (size_t subset = 0; subset < batchOfSubset.size(); ++subset) {
            const size_t b = batchOfSubset[subset];
            std::vector<Run>& runs = group->batches[b].runs;
            std::vector<PlacedVertex>& out = vertices[b];
            // Each face adds three corners in its index order, unindexed, placed in the world
            // along with its normal.
            for (uint32_t face = 0; face < mesh.GetNumFaces(); ++face) {
                if (attributes[face] != subset) {
                    continue;
                }
                for (const uint32_t index : mesh.GetFace(face)) {
                    const uint8_t* vertex = bytes + size_t{index} * layout.size;
                    PlacedVertex placed;
                    std::memcpy(&placed.position, vertex, sizeof(gfx::Vector3));
                    std::memcpy(&placed.normal, vertex + layout.normalOffset, sizeof(gfx::Vector3));
                    std::memcpy(&placed.u, vertex + layout.texCoordOffsets[0], 2 * sizeof(float));
                    placed.position = gfx::Vec3TransformCoord(placed.position, world);
                    placed.normal = gfx::Vec3TransformNormal(placed.normal, normalMatrix);
                    out.push_back(placed);
                }
                std::vector<Stretch>& pieces = group->batches[b].pieces;
                // The face just added begins three corners back.
                const auto first = static_cast<uint32_t>(out.size() - 3);
                const gfx::Vector3& p = out.back().position;
                // A batch starts a new run whenever the cell changes, and parts come cell by cell,
                // so each run covers one cell of one batch.
                if (runs.empty() || runCells[b] != placing.cell) {
                    runCells[b] = placing.cell;
                    // The owner is cleared here so a new run always opens a new piece, even for
                    // the same object.
                    pieceOwners[b] = nullptr;
                    runs.emplace_back().firstPiece = static_cast<uint32_t>(pieces.size());
                }
                if (pieceOwners[b] != object) {
                    pieceOwners[b] = object;
                    // The box starts at the face's last corner and then grows over all three
                    // corners.
                    pieces.push_back({first, 0, {p, p}});
                    ++runs.back().pieceCount;
                }
                Stretch& piece = pieces.back();
                ++piece.triangles;
                for (size_t corner = out.size() - 3; corner < out.size(); ++corner) {
                    Extend(out[corner].position, &piece.bounds);
                }
            }
        }
    }
    for (size_t i = 0; i < group->batches.size(); ++i) {
        Batch& batch = group->batches[i];
        // A batch with no vertices has no runs either and is removed by the erase below.
        if (vertices[i].empty()) {
            continue;
        }
        // A run's triangles and box are those of its pieces, which follow
        // each other in the buffer.
        for (Run& run : batch.runs) {
            const std::span<const Stretch> pieces(&batch.pieces[run.firstPiece], run.pieceCount);
            // Pieces of a run were appended one after another into the same vertex list, so the
            // run starts at its first piece and its triangle count is the sum of the pieces'.
            run.firstVertex = pieces.front().firstVertex;
            run.bounds = pieces.front().bounds;
            for (const Stretch& piece : pieces) {
                run.triangles += piece.triangles;
                Extend(piece.bounds.min, &run.bounds);
                Extend(piece.bounds.max, &run.bounds);
            }
        }
        // Corner positions are kept on the CPU only for occluding groups, because MapOcclusion
        // reads them.
        if (group->occludes) {
            batch.corners.reserve(vertices[i].size());
            for (const PlacedVertex& vertex : vertices[i]) {
                batch.corners.push_back(vertex.position);
            }
        }
        const auto length = static_cast<uint32_t>(vertices[i].size() * sizeof(PlacedVertex));
        gfx::VertexBuffer* buffer = nullptr;
        if (gfx::Failed(
                device.CreateVertexBuffer(length, 0, kPlacedFvf, gfx::Pool::Managed, &buffer))) {
            // With no buffer the batch loses its runs and is removed below; the rest of the group
            // still draws.
            batch.runs.clear();
            continue;
        }
        batch.buffer = gfx::ResourceRef<gfx::VertexBuffer>::Adopt(buffer);
        void* data = nullptr;
        buffer->Lock(0, 0, &data, 0);
        std::memcpy(data, vertices[i].data(), length);
        buffer->Unlock();
    }
    // Every batch left now has a buffer and at least one run.
    std::erase_if(group->batches, [](const Batch& batch) { return batch.runs.empty(); });
    // Texture changes cost the driver most: the buffers of one texture
    // follow each other, textures in the order the objects first use them.
    std::vector<const gfx::Texture*> textureOrder;
    for (const Batch& batch : group->batches) {
        if (std::find(textureOrder.begin(), textureOrder.end(), batch.texture.Get()) ==
            textureOrder.end()) {
            textureOrder.push_back(batch.texture.Get());
        }
    }
    // The rank is a texture's position in first-use order; null textures are ranked too.
    auto rank = [&textureOrder](const Batch& batch) {
        return std::find(textureOrder.begin(), textureOrder.end(), batch.texture.Get()) -
               textureOrder.begin();
    };
    // The stable sort keeps batches that share a texture in the order they were built.
    std::stable_sort(group->batches.begin(), group->batches.end(),
                     [&rank](const Batch& a, const Batch& b) { return rank(a) < rank(b); });
}
