/*
 * Maintains the cut geometry of a wall object, where every triangle carries a part number that
 * indexes a family of per-part arrays and vertex ranges. RemovePartGeometry drops a part's
 * triangles and erases its vertex ranges, and ShiftIndicesAfter renumbers everything that pointed
 * past the erased vertices. SwapParts exchanges two part numbers everywhere they are stored, and
 * CompactPartsAndRemap uses it to move discarded parts to the end before shrinking the count.
 * BuildFaceGeometry ties these together: it clears a face and its stale split records, compacts,
 * then lifts 2D triangles onto the face with texture coordinates as new parts.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "objects/ObjectTypeCodes.h"
#include "objects/ReserveMore.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"

namespace {

// Swaps only when both positions exist; a negative position casts to a huge size_t and so also
// leaves the vector alone, which lets shorter per-part arrays be skipped.
template <typename T>
void SwapEntries(std::vector<T>& values, int a, int b) {
    const auto i = static_cast<std::size_t>(a);
    const auto j = static_cast<std::size_t>(b);
    if (i < values.size() && j < values.size()) {
        std::swap(values[i], values[j]);
    }
}

// Renames part numbers in place in both directions, e.g. {1,3,1} with a=1, b=3 becomes {3,1,3};
// other values are untouched.
void Exchange(std::vector<int>& parts, int a, int b) {
    for (int& part : parts) {
        if (part == a) {
            part = b;
        } else if (part == b) {
            part = a;
        }
    }
}

}  // namespace

// Grows the vertex, texture-record and index arrays together and returns pointers to the new tail
// of each. The record array grows from its own size, not from firstVertex. The pointers are
// invalidated by any later resize or reallocation of these vectors, so they must be filled before
// that.
CWallObject::CutVertexRoom CWallObject::MakeCutVertexRoom(std::size_t vertices,
                                                          std::size_t indices) {
    CutVertexRoom room;
    room.firstVertex = m_meshVertices.size();
    const std::size_t firstRecord = m_vertexTextureRecords.size();
    const std::size_t firstIndex = m_meshIndices.size();
    m_meshVertices.resize(room.firstVertex + vertices);
    m_vertexTextureRecords.resize(firstRecord + vertices);
    m_meshIndices.resize(firstIndex + indices);
    room.vertices = m_meshVertices.data() + room.firstVertex;
    room.records = m_vertexTextureRecords.data() + firstRecord;
    room.indices = m_meshIndices.data() + firstIndex;
    return room;
}

// Computes the cosine and sine of the face heading once so every point placed on this face reuses
// them.
CWallObject::FacePlacing CWallObject::GetFacePlacing(int face) const {
    const float heading = GetFaceHeading(face);
    return {face,        GetFaceOrigin(face), std::cos(heading), std::sin(heading),
            m_extent[2], m_extent[1]};
}

// Renumbers after erasing count vertices that started at first: indices, range bounds and
// refinement triangle entries above first drop by count, e.g. erasing 10..14 (count 5) moves 20 to
// 15. Triangles using the erased vertices must already be gone.
void CWallObject::ShiftIndicesAfter(int first, int count) {
    for (uint16_t& index : m_meshIndices) {
        if (index > first) {
            index = static_cast<uint16_t>(index - count);
        }
    }
    for (std::vector<VertexRange>* ranges : {&m_refinementVertexRanges, &m_cutVertexRanges}) {
        for (VertexRange& range : *ranges) {
            if (range.first > first) {
                range.first -= count;
                range.last -= count;
            }
        }
    }
    for (std::vector<int>& triangles : m_refinementTriangles) {
        for (int& value : triangles) {
            if (value > first) {
                value -= count;
            }
        }
    }
}

// Drops the part's triangles first, then its vertex ranges, so that no remaining index refers to
// erased vertices when ShiftIndicesAfter runs.
void CWallObject::RemovePartGeometry(int part) {
    std::size_t kept = 0;
    // Taking the smaller count keeps the loop inside both arrays; any unmatched tail is cut off by
    // the resizes below.
    const std::size_t triangles = std::min(m_meshAttributes.size(), m_meshIndices.size() / 3);
    for (std::size_t t = 0; t < triangles; ++t) {
        if (m_meshAttributes[t] == static_cast<uint32_t>(part)) {
            continue;
        }
        // Compacts in place, keeping the order of the surviving triangles.
        m_meshAttributes[kept] = m_meshAttributes[t];
        std::copy_n(m_meshIndices.begin() + static_cast<long>(3 * t), 3,
                    m_meshIndices.begin() + static_cast<long>(3 * kept));
        ++kept;
    }
    m_meshAttributes.resize(kept);
    m_meshIndices.resize(3 * kept);
    if (part < 0 || part >= m_materialCount) {
        return;
    }
    const auto p = static_cast<std::size_t>(part);
    // A refinement goes with the triangles it refined, its plain triangles
    // forgotten: un-refining the part later keeps what replaced them.
    if (p < m_refinementTriangles.size()) {
        m_refinementTriangles[p].clear();
    }
    for (std::vector<VertexRange>* ranges : {&m_cutVertexRanges, &m_refinementVertexRanges}) {
        if (p >= ranges->size()) {
            continue;
        }
        VertexRange& range = (*ranges)[p];
        // A {0,0} range is the mark for a part with no vertices of this kind.
        if (range.first == 0 && range.last == 0) {
            continue;
        }
        const int first = range.first;
        // Clamps the end to the last existing vertex so the erase stays inside the array.
        const int last = std::min(range.last, static_cast<int>(m_meshVertices.size()) - 1);
        // Cleared before shifting, so the part's own range stays {0,0} instead of being
        // renumbered.
        range = {};
        if (first < 0 || last < first) {
            continue;
        }
        m_meshVertices.erase(m_meshVertices.begin() + first, m_meshVertices.begin() + last + 1);
        if (static_cast<std::size_t>(last) < m_vertexTextureRecords.size()) {
            m_vertexTextureRecords.erase(m_vertexTextureRecords.begin() + first,
                                         m_vertexTextureRecords.begin() + last + 1);
        }
        // This also shifts the other range list, so the refinement range read on the next pass
        // already matches the erased vertices.
        ShiftIndicesAfter(first, last - first + 1);
    }
}

// Makes parts a and b trade places in every per-part store: triangle attributes, vertex records,
// indexed arrays, split records, cell lists and face items. Out-of-range or equal parts change
// nothing. A nonzero withOpenings also swaps the attributes of m_mesh.
void CWallObject::SwapParts(int a, int b, int withOpenings) {
    if (a < 0 || b < 0 || a >= m_materialCount || b >= m_materialCount || a == b) {
        return;
    }
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    for (uint32_t& attribute : m_meshAttributes) {
        attribute = attribute == ua ? ub : (attribute == ub ? ua : attribute);
    }
    for (VertexTextureRecord& record : m_vertexTextureRecords) {
        record.part = record.part == a ? b : (record.part == b ? a : record.part);
    }
    SwapEntries(m_materials, a, b);
    SwapEntries(m_sourceMaterials, a, b);
    SwapEntries(m_textures, a, b);
    SwapEntries(m_sourceTextures, a, b);
    SwapEntries(m_textureNames, a, b);
    SwapEntries(m_sourceTextureNames, a, b);
    SwapEntries(m_bumpTextures, a, b);
    SwapEntries(m_mappingRecords, a, b);
    SwapEntries(m_refinementVertexRanges, a, b);
    SwapEntries(m_cutVertexRanges, a, b);
    SwapEntries(m_refineRecords, a, b);
    SwapEntries(m_refinementTriangles, a, b);
    for (std::vector<SplitRecord>& records : m_splitRecords) {
        for (SplitRecord& record : records) {
            Exchange(record.parts, a, b);
        }
    }
    for (std::vector<int>& cells : m_cellParts) {
        Exchange(cells, a, b);
    }
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        Exchange(item->parts, a, b);
    }
    if (withOpenings != 0 && m_mesh) {
        for (uint32_t& attribute : m_mesh->EditAttributes()) {
            attribute = attribute == ua ? ub : (attribute == ub ? ua : attribute);
        }
    }
}

// Moves every unmarked part below the marked ones, then drops the marked tail. With 5 parts and
// parts={1,3}: part 2 moves to slot 1, part 4 to slot 2, and the count becomes 3. The same
// renaming is applied to other. A result of 0 leaves the count unchanged.
void CWallObject::CompactPartsAndRemap(const std::vector<int>& parts, std::vector<int>& other) {
    std::vector<bool> marked(static_cast<std::size_t>(std::max(m_materialCount, 0)), false);
    for (const int part : parts) {
        if (part >= 0 && part < m_materialCount) {
            marked[static_cast<std::size_t>(part)] = true;
        }
    }
    int i = 0;
    for (;;) {
        while (i < m_materialCount && !marked[static_cast<std::size_t>(i)]) {
            ++i;
        }
        // j looks for the next unmarked part above the first marked one; when none remains, all
        // marked parts sit at the end.
        int j = i + 1;
        while (j < m_materialCount && marked[static_cast<std::size_t>(j)]) {
            ++j;
        }
        if (j >= m_materialCount) {
            break;
        }
        SwapParts(j, i, 0);
        Exchange(other, i, j);
        // The marks follow the swapped parts so later passes see where the marked part went.
        std::vector<bool>::swap(marked[static_cast<std::size_t>(i)],
                                marked[static_cast<std::size_t>(j)]);
    }
    if (i > 0 && i < m_materialCount) {
        m_materialCount = i;
    }
}

void CWallObject::CompactParts(const std::vector<int>& parts) {
    std::vector<int> none;
    CompactPartsAndRemap(parts, none);
}

// Rebuilds one face: the face's own geometry is part number face, and each split area becomes a
// new part after the compacted count.
void CWallObject::BuildFaceGeometry(int face, const std::vector<CVector2F>& triangles,
                                    const std::vector<std::vector<CVector2F>>& areas,
                                    const std::vector<int>& removed,
                                    const std::vector<WallFaceItem*>& items) {
    const auto f = static_cast<std::size_t>(face);
    RemovePartGeometry(face);
    std::vector<SplitRecord>& records = m_splitRecords[f];
    // A split record that names any removed part is dropped along with the geometry of all its
    // parts.
    for (auto record = records.begin(); record != records.end();) {
        const bool gone = std::any_of(record->parts.begin(), record->parts.end(), [&](int part) {
            return std::find(removed.begin(), removed.end(), part) != removed.end();
        });
        if (!gone) {
            ++record;
            continue;
        }
        for (const int part : record->parts) {
            RemovePartGeometry(part);
        }
        record = records.erase(record);
    }
    // Compacting after the records are erased keeps the records that remain consistent with the
    // renumbered parts.
    CompactParts(removed);
    ResizePartArrays(m_materialCount);

    // Reserves once for the face triangles and all areas, so the additions below do not reallocate
    // repeatedly.
    std::size_t points = triangles.size();
    for (const std::vector<CVector2F>& area : areas) {
        points += area.size();
    }
    ReserveMore(m_meshVertices, points);
    ReserveMore(m_vertexTextureRecords, points);
    ReserveMore(m_meshIndices, points);
    ReserveMore(m_meshAttributes, points / 3);

    // Ceilings get the opposite winding, see the index order below.
    const bool ceiling = GetType() == kCeilingObjectType;
    const FacePlacing placing = GetFacePlacing(face);
    auto addTriangles = [&](const std::vector<CVector2F>& points, int part) {
        // The range starts at the current vertex count because new vertices are appended.
        VertexRange& range = m_cutVertexRanges[static_cast<std::size_t>(part)];
        const std::size_t first = m_meshVertices.size();
        range.first = static_cast<int>(first);
        // The vertices the mapping continues from come before those added
        // here, so that once they are there they stay the same.
        const std::optional<FaceUVFrame> frame = FindFaceUVFrame(face);
        // Whole triangles only.
        const std::size_t count = points.size() - points.size() % 3;
        const CutVertexRoom room = MakeCutVertexRoom(count, count);
        // One attribute per new triangle, each set to this part.
        m_meshAttributes.resize(m_meshAttributes.size() + count / 3, static_cast<uint32_t>(part));
        MeshVertex* vertex = room.vertices;
        VertexTextureRecord* record = room.records;
        uint16_t* index = room.indices;
        std::size_t k = 0;
#if defined(__SSE2__)
        // A wall face's points four at a time: each lane works the sums,
        // products, quotients and roots of Place and InterpolateInFrame in
        // their order, and so rounds as they do.
        if (face >= 2 && frame && !frame->cap) {
            const MeshVertex& vi = frame->first;
            const VertexTextureRecord& ti = frame->firstRecord;
            const __m128 cosine = _mm_set1_ps(placing.cosine);
            const __m128 sine = _mm_set1_ps(placing.sine);
            const __m128 originX = _mm_set1_ps(placing.origin.x);
            const __m128 minusOriginY = _mm_set1_ps(-placing.origin.y);
            for (; k + 4 <= count; k += 4) {
                const CVector2F* p = &points[k];
                const __m128 px = _mm_setr_ps(p[0].x, p[1].x, p[2].x, p[3].x);
                const __m128 y = _mm_setr_ps(p[0].y, p[1].y, p[2].y, p[3].y);
                // x = px·cos + origin.x and z = -origin.y - px·sin, lane by lane; y passes through
                // as the height.
                const __m128 x = _mm_add_ps(_mm_mul_ps(px, cosine), originX);
                const __m128 z = _mm_sub_ps(minusOriginY, _mm_mul_ps(px, sine));
                __m128 u = _mm_set1_ps(ti.u);
                __m128 v = _mm_set1_ps(ti.v);
                if (frame->uRuns) {
                    const __m128 dz = _mm_sub_ps(z, _mm_set1_ps(vi.z));
                    const __m128 dx = _mm_sub_ps(x, _mm_set1_ps(vi.x));
                    // u grows with the horizontal distance from the frame's first vertex, scaled
                    // by uRise/uRun; v below grows with the height difference scaled by
                    // vRise/vRun.
                    const __m128 along =
                        _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dz, dz), _mm_mul_ps(dx, dx)));
                    u = _mm_add_ps(u, _mm_div_ps(_mm_mul_ps(along, _mm_set1_ps(frame->uRise)),
                                                 _mm_set1_ps(frame->uRun)));
                }
                if (frame->vRuns) {
                    const __m128 dy = _mm_sub_ps(y, _mm_set1_ps(vi.y));
                    v = _mm_add_ps(v, _mm_div_ps(_mm_mul_ps(dy, _mm_set1_ps(frame->vRise)),
                                                 _mm_set1_ps(frame->vRun)));
                }
                alignas(16) float lanes[5][4];
                _mm_store_ps(lanes[0], x);
                _mm_store_ps(lanes[1], y);
                _mm_store_ps(lanes[2], z);
                _mm_store_ps(lanes[3], u);
                _mm_store_ps(lanes[4], v);
                for (std::size_t j = 0; j < 4; ++j) {
                    const float position[3] = {lanes[0][j], lanes[1][j], lanes[2][j]};
                    WriteCutVertex(vertex[k + j], record[k + j], position, lanes[3][j], lanes[4][j],
                                   part);
                }
            }
        }
#endif
        // Without a frame, the coordinates come from the face itself.
        for (; k < count; ++k) {
            const std::array<float, 3> lifted = placing.Place(points[k]);
            float u = 0.0f;
            float v = 0.0f;
            if (frame) {
                InterpolateInFrame(*frame, lifted.data(), &u, &v);
            } else {
                InterpolateFaceUV(face, lifted.data(), &u, &v);
            }
            WriteCutVertex(vertex[k], record[k], lifted.data(), u, v, part);
        }
        // Each triangle uses three consecutive new vertices; for a ceiling the last two are
        // swapped, e.g. base 12 gives 12,14,13 instead of 12,13,14.
        for (std::size_t k = 0; k < count; k += 3) {
            const auto b = static_cast<uint16_t>(first + k);
            index[k] = b;
            index[k + 1] = static_cast<uint16_t>(ceiling ? b + 2 : b + 1);
            index[k + 2] = static_cast<uint16_t>(ceiling ? b + 1 : b + 2);
        }
        range.last = static_cast<int>(m_meshVertices.size()) - 1;
    };
    addTriangles(triangles, face);

    // Area parts are numbered from the count left after compaction.
    const int firstArea = m_materialCount;
    ResizePartArrays(m_materialCount + static_cast<int>(areas.size()));
    std::size_t area = 0;
    for (WallFaceItem* item : items) {
        if (area >= areas.size()) {
            break;
        }
        // Items are taken in order, one area each, and only if they are unapplied split areas on
        // this face; once the areas run out, later items are ignored.
        if (item->face != face || !item->IsSplitArea() || item->applied != 0) {
            continue;
        }
        const int part = firstArea + static_cast<int>(area);
        addTriangles(areas[area], part);
        // A one-part record, so a later rebuild that removes this part also drops the record.
        m_splitRecords[f].push_back({0, {part}});
        item->recordKind = 0;
        item->parts = {part};
        // The new area takes on the texture mapping of its face.
        m_mappingRecords[static_cast<std::size_t>(part)] = m_mappingRecords[f];
        ++area;
    }
}
