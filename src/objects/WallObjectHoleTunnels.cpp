#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

#include "objects/HoleTunnelGeometry.h"
#include "objects/ReserveMore.h"
#include "objects/TwinItemIndex.h"
#include "objects/WallObject.h"
#include "platform/gfx/MeshTypes.h"

namespace {

// The lists a hole's outlines are matched in, kept from hole to hole so
// that each reuses their room, and the placing of each face met, which
// holes on one face share.
struct MatchedOutlines {
    std::vector<CVector2F> polygon;
    std::vector<TunnelPoint> nearOutline;
    std::vector<TunnelPoint> farOutline;
    std::vector<CWallObject::FacePlacing> placings;
};

void PlaceOnFace(const CWallObject& wall, const WallFaceItem& item, MatchedOutlines& lists,
                 std::vector<TunnelPoint>& placed) {
    auto placing = std::find_if(lists.placings.begin(), lists.placings.end(),
                                [&item](const auto& known) { return known.face == item.face; });
    if (placing == lists.placings.end()) {
        placing = lists.placings.insert(placing, wall.GetFacePlacing(item.face));
    }
    CWallObject::GetItemPolygon(item, lists.polygon);
    placed.clear();
    for (const CVector2F& p : lists.polygon) {
        placed.push_back(placing->Place(p));
    }
}

// The hole's outline on its face and its twin's across the wall, point by
// point; both empty without a twin.
void MatchTwinOutlines(const CWallObject& wall, const WallFaceItem& item, const WallFaceItem* twin,
                       MatchedOutlines& outlines) {
    outlines.nearOutline.clear();
    outlines.farOutline.clear();
    if (twin == nullptr) {
        return;
    }
    PlaceOnFace(wall, item, outlines, outlines.nearOutline);
    if (outlines.nearOutline.empty()) {
        return;
    }
    PlaceOnFace(wall, *twin, outlines, outlines.farOutline);
    MatchFarOutline(outlines.farOutline, outlines.nearOutline.front(),
                    item.kind == WallFaceItem::kCircle);
}

}  // namespace

void CWallObject::BuildHoleTunnels(int face) {
    if (face < 0 || face >= static_cast<int>(m_splitRecords.size())) {
        return;
    }
    // The tunnels are worked out first, so that the part arrays and the
    // mesh arrays grow once for all of them.
    // Each tunnel's quads run from its first on to the next tunnel's first.
    struct Tunnel {
        WallFaceItem* item = nullptr;
        std::size_t firstQuad = 0;
        int partCount = 0;
    };
    std::vector<Tunnel> tunnels;
    std::vector<TunnelQuad> allQuads;
    MatchedOutlines outlines;
    const CTwinItemIndex twins(m_faceItems);
    int totalParts = 0;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face != face || item->cutOut != 1 || item->applied != 0 ||
            item->twinCreated != 0) {
            continue;
        }
        MatchTwinOutlines(*this, *item, twins.FindTwin(*item), outlines);
        const bool round = item->kind == WallFaceItem::kCircle;
        const std::size_t firstQuad = allQuads.size();
        AddTunnelQuads(outlines.nearOutline, outlines.farOutline, round, allQuads);
        const std::size_t quadCount = allQuads.size() - firstQuad;
        if (quadCount == 0) {
            continue;
        }
        const int partCount = round ? 1 : static_cast<int>(quadCount);
        totalParts += partCount;
        tunnels.push_back({item.get(), firstQuad, partCount});
    }
    if (tunnels.empty()) {
        return;
    }
    const std::size_t totalQuads = allQuads.size();
    // The first hole's parts take the arrays to their count, dropping any
    // entries beyond; the rest are new entries, for which the arrays make
    // room at once.
    const int firstOfAll = m_materialCount;
    ReservePartArrays(firstOfAll + totalParts);
    ResizePartArrays(firstOfAll + tunnels.front().partCount);
    ResizePartArrays(firstOfAll + totalParts);
    ReserveMore(m_meshVertices, 4 * totalQuads);
    ReserveMore(m_vertexTextureRecords, 4 * totalQuads);
    ReserveMore(m_meshIndices, 6 * totalQuads);
    ReserveMore(m_meshAttributes, 2 * totalQuads);
    ReserveMore(m_splitRecords[static_cast<std::size_t>(face)], tunnels.size());
    int firstPart = firstOfAll;
    for (std::size_t t = 0; t < tunnels.size(); ++t) {
        const Tunnel& tunnel = tunnels[t];
        WallFaceItem* item = tunnel.item;
        const std::size_t endQuad = t + 1 < tunnels.size() ? tunnels[t + 1].firstQuad : totalQuads;
        const std::span<const TunnelQuad> quads(allQuads.data() + tunnel.firstQuad,
                                                endQuad - tunnel.firstQuad);
        const bool round = item->kind == WallFaceItem::kCircle;
        const int partCount = tunnel.partCount;
        std::vector<int> parts(static_cast<std::size_t>(partCount));
        std::iota(parts.begin(), parts.end(), firstPart);
        // Indices of vertices past what 16 bits number are never stored:
        // the vertices alone go in, and the mesh rebuild refuses the face.
        const bool indexable = m_meshVertices.size() + 4 * quads.size() <= gfx::kMax16BitVertices;
        // The tunnel's entries are sized at once and written in place; so is
        // each list of six indices, which built aside first would stall on
        // its own stores.
        const CutVertexRoom room =
            MakeCutVertexRoom(4 * quads.size(), indexable ? 6 * quads.size() : 0);
        const std::size_t firstAttribute = m_meshAttributes.size();
        if (indexable) {
            m_meshAttributes.resize(firstAttribute + 2 * quads.size());
        }
        const std::size_t firstVertex = room.firstVertex;
        MeshVertex* vertex = room.vertices;
        VertexTextureRecord* record = room.records;
        uint16_t* index = room.indices;
        uint32_t* attribute = m_meshAttributes.data() + firstAttribute;
        for (std::size_t k = 0; k < quads.size(); ++k) {
            const TunnelQuad& quad = quads[k];
            const int part = round ? firstPart : firstPart + static_cast<int>(k);
            const auto base = static_cast<int>(firstVertex + 4 * k);
            if (!round || k == 0) {
                m_cutVertexRanges[static_cast<std::size_t>(part)].first = base;
            }
            const auto set = [&](std::size_t at, const TunnelPoint& p, float u, float v) {
                WriteCutVertex(vertex[at], record[at], p.data(), u, v, part);
            };
            set(4 * k, quad.m, quad.u0, 0.0f);
            set(4 * k + 1, quad.o, quad.u1, 0.0f);
            set(4 * k + 2, quad.q, quad.u0, quad.vq);
            set(4 * k + 3, quad.r, quad.u1, quad.vr);
            m_cutVertexRanges[static_cast<std::size_t>(part)].last = base + 3;
            if (indexable) {
                uint16_t* six = index + 6 * k;
                six[0] = static_cast<uint16_t>(base);
                six[1] = static_cast<uint16_t>(base + 2);
                six[2] = static_cast<uint16_t>(base + 1);
                six[3] = static_cast<uint16_t>(base + 2);
                six[4] = static_cast<uint16_t>(base + 3);
                six[5] = static_cast<uint16_t>(base + 1);
                attribute[2 * k] = static_cast<uint32_t>(part);
                attribute[2 * k + 1] = static_cast<uint32_t>(part);
            }
        }
        item->recordKind = 1;
        item->parts = parts;
        m_splitRecords[static_cast<std::size_t>(face)].push_back(SplitRecord{1, std::move(parts)});
        firstPart += partCount;
    }
}

float CWallObject::GetHoleThickness(const WallFaceItem& item) const {
    if (item.cutOut != 1) {
        return 0.0f;
    }
    MatchedOutlines outlines;
    MatchTwinOutlines(*this, item, FindTwinItem(item), outlines);
    if (outlines.farOutline.empty()) {
        return 0.0f;
    }
    // Measured straight across the face: a twin that is no face away adds
    // no depth, whatever lies between the two outlines along the face.
    const TunnelPoint& a = outlines.nearOutline.front();
    const TunnelPoint& b = outlines.farOutline.front();
    if (item.face < 2) {
        return std::fabs(a[1] - b[1]);
    }
    const float heading = GetFaceHeading(item.face);
    return std::fabs((a[0] - b[0]) * std::sin(heading) + (a[2] - b[2]) * std::cos(heading));
}
