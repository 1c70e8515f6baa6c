/*
 * Recuts wall faces by the items placed on them and reports whether any split lines exist or still
 * wait to be applied. CutFace clips the face's triangles by its items, drops the parts and entries
 * of deleted items, splits the rest by lines into cells and builds the new geometry. ReCutFaceFrom
 * also cuts the twin faces that CreateTwinItems returns, restores a saved cut state if any cut
 * fails, and builds the hole tunnels once all succeed. RebuildFace wraps this with a mesh rebuild
 * and keeps the face's texture mapping across it. MarkOpeningsApplied records which items the last
 * cutting pass applied.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/ReserveMore.h"
#include "objects/WallObjectCutState.h"
#include "platform/gfx/MeshTypes.h"

namespace {

bool IsDeletedSplitLineOf(const WallFaceItem* item, int face) {
    return item->face == face && item->deleted != 0 && item->IsSplitLine();
}

// Total point count over all lists, used to weigh the area polygons against the 16-bit vertex
// limit.
std::size_t CountPoints(const std::vector<std::vector<CVector2F>>& lists) {
    std::size_t count = 0;
    for (const std::vector<CVector2F>& list : lists) {
        count += list.size();
    }
    return count;
}

}  // namespace

// The pointers stay owned by m_faceItems and are good only while their items remain in it.
std::vector<WallFaceItem*> CWallObject::GetFaceItemsOf(int face) const {
    std::vector<WallFaceItem*> items;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face == face) {
            items.push_back(item.get());
        }
    }
    return items;
}

// Items of other faces, and undeleted ones, stay in items; parts shared by several deleted items
// are appended once per item.
void CWallObject::CollectDeletedItemParts(int face, std::vector<WallFaceItem*>& items,
                                          std::vector<int>& removed) {
    std::erase_if(items, [&](const WallFaceItem* item) {
        if (item->face != face || item->deleted == 0) {
            return false;
        }
        removed.insert(removed.end(), item->parts.begin(), item->parts.end());
        return true;
    });
}

// Returns 1 both after a cut and when there is nothing to cut (face out of range, or no item on
// it); returns 0 after a warning, leaving the caller to restore a saved state, as ReCutFaceFrom
// does.
int CWallObject::CutFace(int face) {
    if (face < 0 || face >= m_basePartCount ||
        static_cast<std::size_t>(face) >= m_splitRecords.size() ||
        static_cast<std::size_t>(face) >= m_cellParts.size()) {
        return 1;
    }
    // Items of every face are gathered; the clip and area steps pick out this face's items
    // themselves.
    std::vector<WallFaceItem*> items;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        items.push_back(item.get());
    }
    if (std::none_of(items.begin(), items.end(),
                     [face](const WallFaceItem* item) { return item->face == face; })) {
        return 1;
    }
    std::vector<int> removed;
    CollectDeletedItemParts(face, items, removed);
    std::vector<CVector2F> triangles;
    const WallFaceItem* failed = nullptr;
    if (!ClipFaceByItems(items, triangles, face, &failed)) {
        ShowMessage(
            FormatString("無法切割「%s」的開口或分割區域, 該面維持原狀.", GetName().c_str()),
            PromptButtons::Ok, PromptIcon::Warning);
        return 0;
    }
    const std::vector<std::vector<CVector2F>> areas = BuildItemAreaPolygons(face, items);

    std::vector<int>& cells = m_cellParts[static_cast<std::size_t>(face)];
    CompactPartsAndRemap(std::vector<int>(cells), removed);
    ResizePartArrays(m_materialCount);
    for (const int part : std::vector<int>(cells)) {
        RemovePartGeometry(part);
    }
    // Emptied so that AssignCellParts fills the face's cells afresh.
    m_cellParts[static_cast<std::size_t>(face)].clear();

    std::vector<int> cellOfTriangle;
    // A negative result fails the cut; above zero, the triangles are handed out to cells.
    const int emptiest = SplitByLines(items, triangles, face, cellOfTriangle);
    // Every new point becomes a vertex numbered in 16 bits.
    if (emptiest < 0 ||
        m_meshVertices.size() + triangles.size() + CountPoints(areas) > gfx::kMax16BitVertices) {
        ShowMessage("模型的點或面太多無法產生", PromptButtons::Ok);
        return 0;
    }

    // The deleted items and the deleted split lines go from the object.
    std::erase_if(m_faceItems, [&](const std::unique_ptr<WallFaceItem>& item) {
        return item->face == face && item->deleted != 0;
    });
    std::erase_if(items,
                  [face](const WallFaceItem* item) { return IsDeletedSplitLineOf(item, face); });
    BuildFaceGeometry(face, triangles, areas, removed, items);
    if (emptiest > 0) {
        AssignCellParts(face, cellOfTriangle);
        // The part arrays are grown to the new m_materialCount before the new cell parts index
        // m_mappingRecords.
        ResizePartArrays(m_materialCount);
        for (const int part : m_cellParts[static_cast<std::size_t>(face)]) {
            m_mappingRecords[static_cast<std::size_t>(part)] =
                m_mappingRecords[static_cast<std::size_t>(face)];
        }
    }
    return 1;
}

// The state is saved before cutting, so that a failed cut can be taken back.
int CWallObject::ReCutFace(int face) {
    const std::unique_ptr<CutState> before = SaveCutState();
    return ReCutFaceFrom(face, *before);
}

// Worked case: the first cut grew 40 vertices, there are 2 twins and 1 uncut tunnel opening:
// 40*2+16 = 96 vertices, indices grow by twice their growth plus 24, attributes by twice theirs
// plus 8.
void CWallObject::ReserveForTwinCuts(int face, const std::array<std::size_t, 4>& grown,
                                     std::size_t twins) {
    // A tunnel side is a quad of four corners and two triangles; a
    // rectangle's four sides are counted for each opening.
    constexpr std::size_t kTunnelCorners = 16;
    const auto tunnels = static_cast<std::size_t>(std::count_if(
        m_faceItems.begin(), m_faceItems.end(), [face](const std::unique_ptr<WallFaceItem>& item) {
            return item->face == face && item->cutOut == 1 && item->applied == 0 &&
                   item->twinCreated == 0;
        }));
    const std::size_t corners = tunnels * kTunnelCorners;
    ReserveMore(m_meshVertices, grown[0] * twins + corners);
    ReserveMore(m_vertexTextureRecords, grown[1] * twins + corners);
    ReserveMore(m_meshIndices, grown[2] * twins + corners * 3 / 2);
    ReserveMore(m_meshAttributes, grown[3] * twins + corners / 2);
}

// Twin items are made first, so that their faces are known before the face's own cut is measured.
int CWallObject::ReCutFaceFrom(int face, CutState& before) {
    const std::vector<int> twinFaces = CreateTwinItems(face);
    const auto sizes = [this] {
        return std::array<std::size_t, 4>{m_meshVertices.size(), m_vertexTextureRecords.size(),
                                          m_meshIndices.size(), m_meshAttributes.size()};
    };
    const std::array<std::size_t, 4> uncut = sizes();
    int ok = CutFace(face);
    if (ok != 0) {
        std::array<std::size_t, 4> grown = sizes();
        for (std::size_t k = 0; k < grown.size(); ++k) {
            // The min keeps a shrinking list at growth 0: 100 after 120 before gives 0, not a
            // wrapped-around size.
            grown[k] -= std::min(grown[k], uncut[k]);
        }
        ReserveForTwinCuts(face, grown, twinFaces.size());
    }
    // Twins are cut only while every earlier cut succeeded; the first failure restores the whole
    // state.
    for (std::size_t i = 0; ok != 0 && i < twinFaces.size(); ++i) {
        ok = CutFace(twinFaces[i]);
    }
    if (ok == 0) {
        RestoreCutState(before, face);
        return 0;
    }
    BuildHoleTunnels(face);
    return 1;
}

// The mapping is cleared to a default record for the cut and put back on every exit, whether the
// cut or the mesh rebuild fails.
int CWallObject::RebuildFace(int face) {
    if (face < 0 || face >= m_materialCount) {
        return 0;
    }
    const auto f = static_cast<std::size_t>(face);
    const TextureMappingRecord kept = m_mappingRecords[f];
    ApplyTextureMapping(face, TextureMappingRecord(), false);
    // The cut's own undo state serves the mesh rebuild as well: a failed
    // cut has used it up, but then there is no rebuild.
    const std::unique_ptr<CutState> before = SaveCutState();
    if (ReCutFaceFrom(face, *before) == 0) {
        ApplyTextureMapping(face, kept, false);
        return 0;
    }
    if (RebuildD3DMesh() == 0) {
        RestoreCutState(*before, face);
        ApplyTextureMapping(face, kept, false);
        return 0;
    }
    RestoreTextureCoords();
    ApplyTextureMapping(face, kept, false);
    // The cells were cut while the face had no mapping: they take the
    // face's as well.
    for (const int cell : std::vector<int>(m_cellParts[f])) {
        ApplyTextureMapping(cell, kept, false);
    }
    return 1;
}

// leftUncut holds only for one pass: every item's flag is reset here, while only items not left
// uncut are marked applied.
void CWallObject::MarkOpeningsApplied() {
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (!item->leftUncut) {
            item->applied = 1;
        }
        item->leftUncut = false;
    }
}

int CWallObject::HasSplitLines() const {
    return std::any_of(
               m_faceItems.begin(), m_faceItems.end(),
               [](const std::unique_ptr<WallFaceItem>& item) { return item->IsSplitLine(); })
               ? 1
               : 0;
}

// A split line is pending when it is not yet applied or is marked deleted, since either needs
// another cut.
int CWallObject::HasPendingSplitLines() const {
    return std::any_of(m_faceItems.begin(), m_faceItems.end(),
                       [](const std::unique_ptr<WallFaceItem>& item) {
                           return item->IsSplitLine() && (item->applied == 0 || item->deleted != 0);
                       })
               ? 1
               : 0;
}
