/*
 * Builds and queries a prism surface raised from a plan outline: construction and copying, outline
 * set-up, per-part array sizing and the frame of each face. Parts from the base part count up are
 * pieces cut from faces, and GetOwningFace maps them back to a face through the split records and
 * cell parts. The origin, size, scale and heading queries all go through GetOwningFace, framing
 * faces 0 and 1 by the mesh box and faces 2 and up by an outline edge. Every per-part array is
 * sized through ForEachPartArray, so the arrays keep one length.
 */
#include "objects/WallObject.h"

#include <algorithm>
#include <cmath>

#include "foundation/MaterialPresets.h"
#include "objects/DocumentServices.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Side face f of an outline of n points runs from P[(f - 2) mod n] to
// P[(f - 1) mod n].
const CVector2F& EdgeStart(const std::vector<CVector2F>& outline, int face) {
    // Callers here pass side faces only (face >= 2). With 4 points, face 5 runs from P[3] to P[4
    // mod 4] = P[0], the closing edge.
    return outline[static_cast<std::size_t>(face - 2) % outline.size()];
}

const CVector2F& EdgeEnd(const std::vector<CVector2F>& outline, int face) {
    return outline[static_cast<std::size_t>(face - 1) % outline.size()];
}

bool Contains(const std::vector<int>& parts, int part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

}  // namespace

CWallObject::CWallObject() {
    m_type = kWallObjectType;
    m_color = GetDocumentServices().GetPlanColor(PlanColorSetting::Wall);
}

// Every per-part array is copied whole: the copy's mesh holds the same
// vertices, so the refinement and cut records stay valid and the copy can be
// un-refined and re-cut like its source. Parts a file cut that are not cut
// here go along, so that the copy writes them back too.
CWallObject::CWallObject(const CWallObject& other)
    : C3DObject(other),
      m_refinementTriangles(other.m_refinementTriangles),
      m_refinementVertexRanges(other.m_refinementVertexRanges),
      m_cutVertexRanges(other.m_cutVertexRanges),
      m_allocatedPartCount(other.m_allocatedPartCount),
      m_baseVertices(other.m_baseVertices),
      m_meshVertices(other.m_meshVertices),
      m_baseIndices(other.m_baseIndices),
      m_meshIndices(other.m_meshIndices),
      m_baseAttributes(other.m_baseAttributes),
      m_meshAttributes(other.m_meshAttributes),
      m_vertexTextureRecords(other.m_vertexTextureRecords),
      m_fillMode(other.m_fillMode),
      m_hatchStyle(other.m_hatchStyle),
      m_hatchColour(other.m_hatchColour),
      m_fillColour(other.m_fillColour),
      m_mirror(other.m_mirror),
      m_reflective(other.m_reflective),
      m_outline(other.m_outline),
      m_refineRecords(other.m_refineRecords),
      m_splitRecords(other.m_splitRecords),
      m_cellParts(other.m_cellParts),
      m_storedSpecularPower(other.m_storedSpecularPower),
      m_storedMaterials(other.m_storedMaterials),
      m_storedPartCentres(other.m_storedPartCentres) {
    m_mesh = CloneMesh(other.m_mesh.get());
    SetSecondMesh(CloneMesh(other.m_secondMesh.get()));
    for (const std::unique_ptr<WallFaceItem>& item : other.m_faceItems) {
        // Each item copy starts unapplied and undeleted, with no model links, so no copy points at
        // the source's opening models.
        auto copy = std::make_unique<WallFaceItem>(*item);
        copy->applied = 0;
        copy->deleted = 0;
        copy->model1 = nullptr;
        copy->model2 = nullptr;
        m_faceItems.push_back(std::move(copy));
    }
}

CWallObject::~CWallObject() = default;

std::unique_ptr<CDesignObject> CWallObject::Clone() const {
    return std::make_unique<CWallObject>(*this);
}

void CWallObject::SetOutline(const std::vector<CVector2D>& points) {
    // Empty input leaves the outline as it was; points are appended, not put in place of earlier
    // ones. Example: (10, 20), (13, 24) become (0, 0), (3, -4).
    if (points.empty()) {
        return;
    }
    const CVector2D& first = points.front();
    for (const CVector2D& p : points) {
        m_outline.emplace_back(static_cast<float>(p.x - first.x),
                               static_cast<float>(-(p.y - first.y)));
    }
}

// Every per-part array, with the value its new entries take when one is
// given: the one list that resizing and making room both go through.
template <typename Visit>
void CWallObject::ForEachPartArray(const Visit& visit) {
    // Arrays given a fill take it for new entries; the rest get value-initialised entries.
    visit(m_materials, *GetDefaultMaterial());
    visit(m_sourceMaterials, *GetDefaultMaterial());
    visit(m_textureNames, kNoTextureName);
    visit(m_sourceTextureNames, kNoTextureName);
    visit(m_textures);
    visit(m_sourceTextures);
    visit(m_bumpTextures);
    visit(m_mappingRecords);
    visit(m_refinementVertexRanges);
    visit(m_cutVertexRanges);
    visit(m_refineRecords);
    visit(m_refinementTriangles);
}

void CWallObject::ResizePartArrays(int count) {
    // The part count is set even when the arrays already have that size. Shrinking drops the
    // trailing parts' entries.
    m_materialCount = count;
    if (m_allocatedPartCount == count) {
        return;
    }
    const auto size = static_cast<std::size_t>(count);
    // The fill pack is empty or one value, so this calls resize(size) or resize(size, fill).
    ForEachPartArray([size](auto& array, const auto&... fill) { array.resize(size, fill...); });
    m_allocatedPartCount = count;
}

void CWallObject::ReservePartArrays(int count) {
    // A negative count reserves nothing.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    ForEachPartArray([size](auto& array, const auto&...) { array.reserve(size); });
}

int CWallObject::GetOwningFace(int part) const {
    // Parts below the base count are faces and own themselves.
    if (part < m_basePartCount) {
        return part;
    }
    int owner = part;
    // Bounded by all three sizes, so a short record array is never indexed past its end.
    const std::size_t faces = std::min(
        {static_cast<std::size_t>(m_basePartCount), m_splitRecords.size(), m_cellParts.size()});
    for (std::size_t face = 0; face < faces; ++face) {
        const bool split =
            std::any_of(m_splitRecords[face].begin(), m_splitRecords[face].end(),
                        [part](const SplitRecord& record) { return Contains(record.parts, part); });
        // There is no break: when several faces list the part, the last one wins, and a part
        // listed nowhere stays its own owner. Example: with 6 faces, part 9 found in
        // m_cellParts[3] gives 3.
        if (split || Contains(m_cellParts[face], part)) {
            owner = static_cast<int>(face);
        }
    }
    return owner;
}

CVector2F CWallObject::GetFaceOrigin(int part) const {
    if (m_outline.empty()) {
        return {};
    }
    const int face = GetOwningFace(part);
    // Side faces start at their edge's end point. Caps start at the box's minimum, its z negated
    // to match the outline's y, which SetOutline negates.
    if (face >= 2) {
        return EdgeEnd(m_outline, face);
    }
    return {m_boxMin.x, -m_boxMin.z};
}

CVector2F CWallObject::GetFaceSize(int part) const {
    if (m_outline.empty()) {
        return {};
    }
    const int face = GetOwningFace(part);
    if (face >= 2) {
        // Width is the edge length and height is the mesh's y extent: an edge from (0, 0) to (3,
        // 4) gives width 5.
        return {(EdgeEnd(m_outline, face) - EdgeStart(m_outline, face)).GetLength(),
                m_boxMax.y - m_boxMin.y};
    }
    return {m_realSize[0], m_realSize[1]};
}

CVector2F CWallObject::GetFaceFrameSize(int part) const {
    if (m_outline.empty()) {
        return {};
    }
    if (GetOwningFace(part) >= 2) {
        return GetFaceSize(part);
    }
    // Caps take the extent; sides take the same size as GetFaceSize.
    return {m_extent[0], m_extent[1]};
}

CVector2F CWallObject::GetFaceScale(int part) const {
    // A wall drawn without extent on an axis has no measure to take there:
    // its frame's own stands.
    const auto usable = [](float scale) {
        return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    };
    const int face = GetOwningFace(part);
    if (m_outline.empty() || face < 2) {
        return {usable(m_scale[0]), usable(m_scale[2])};
    }
    // The outline's y is the mesh's depth, which the scale's z stretches.
    const CVector2F edge = EdgeEnd(m_outline, face) - EdgeStart(m_outline, face);
    const float length = edge.GetLength();
    // The edge is stretched by the x and z scales and measured again. Example: edge (3, 4) with x
    // scale 2 and z scale 1 gives (6, 4), length about 7.21, which over 5 is about 1.44.
    const float drawn = edge.Scale(m_scale[0], m_scale[2]).GetLength();
    // A zero-length edge has no direction, so the x scale stands in; the face's height takes the y
    // scale.
    return {length > 0.0f ? usable(drawn / length) : usable(m_scale[0]), usable(m_scale[1])};
}

float CWallObject::GetFaceHeading(int part) const {
    if (m_outline.empty()) {
        return 0.0f;
    }
    const int face = GetOwningFace(part);
    if (face < 2) {
        return 0.0f;
    }
    // Measured from the end point back to the start.
    return (EdgeStart(m_outline, face) - EdgeEnd(m_outline, face)).GetPolarAngle();
}

int CWallObject::GetFaceMaterialIndex(int triangle) const {
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= m_meshAttributes.size()) {
        return -1;
    }
    return static_cast<int>(m_meshAttributes[static_cast<std::size_t>(triangle)]);
}

std::array<float, 3> CWallObject::GetPartCentre(int part) const {
    bool any = false;
    std::array<float, 3> low{};
    std::array<float, 3> high{};
    // Only triangles with both an attribute and three indices are read; an index past the vertex
    // array is skipped below.
    const std::size_t triangles = std::min(m_meshAttributes.size(), m_meshIndices.size() / 3);
    for (std::size_t t = 0; t < triangles; ++t) {
        if (m_meshAttributes[t] != static_cast<uint32_t>(part)) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t index = m_meshIndices[t * 3 + k];
            if (index >= m_meshVertices.size()) {
                continue;
            }
            const MeshVertex& v = m_meshVertices[index];
            const std::array<float, 3> p = {v.x, v.y, v.z};
            for (std::size_t axis = 0; axis < 3; ++axis) {
                // The first vertex seen seeds both corners.
                low[axis] = any ? std::min(low[axis], p[axis]) : p[axis];
                high[axis] = any ? std::max(high[axis], p[axis]) : p[axis];
            }
            any = true;
        }
    }
    // The centre of the part's bounding box; a part with no triangles gives (0, 0, 0).
    return {(low[0] + high[0]) * 0.5f, (low[1] + high[1]) * 0.5f, (low[2] + high[2]) * 0.5f};
}

int CWallObject::FindPartByCentre(float x, float y, float z) const {
    constexpr float kTolerance = 0.01f;
    // Only cut parts are searched, from the base part count up to the part count. The tolerance
    // applies per axis, so it is a box around the point.
    for (int part = m_basePartCount; part < m_materialCount; ++part) {
        const std::array<float, 3> centre = GetPartCentre(part);
        if (std::fabs(centre[0] - x) <= kTolerance && std::fabs(centre[1] - y) <= kTolerance &&
            std::fabs(centre[2] - z) <= kTolerance) {
            return part;
        }
    }
    return -1;
}

int CWallObject::HasCutOutItems() const {
    // 1 as soon as one item has cutOut 1; 0 when there are no items.
    return std::any_of(m_faceItems.begin(), m_faceItems.end(),
                       [](const std::unique_ptr<WallFaceItem>& item) { return item->cutOut == 1; })
               ? 1
               : 0;
}

const gfx::Mesh* CWallObject::GetMirrorSurfaceMesh() const {
    return HasCutOutItems() != 0 ? m_mesh.get() : m_secondMesh.get();
}
