/*
 * Refines a wall object's mesh per material part by splitting each of the part's triangles into
 * four, and takes that back. ToggleRefinement is the hub: it saves the part's plain triangle
 * corners in m_refinementTriangles, notes where the new midpoint vertices land in
 * m_refinementVertexRanges, runs Subdivide, rebuilds the mesh and can push an undo record.
 * UndoRefinement uses both saved pieces to put the plain triangles back and erase those vertices.
 * m_refineRecords holds each part's flag and pass count. SetFaceRefineFlag and
 * RestoreFaceRefinement set it, then call ToggleRefinement without undo, while FinishRefinement
 * toggles the picked triangle's part with undo.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "foundation/MeshVertex.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "objects/DocumentServices.h"
#include "objects/HistoryRecord.h"
#include "objects/WallObject.h"
#include "platform/gfx/MeshTypes.h"

namespace {

// Ceiling on the index array's length, checked by Subdivide before each pass.
constexpr std::size_t kMaxMeshIndices = 0xFFFF;
// Refinement triangles keep their mesh index in the low 16 bits.
constexpr int kIndexBits = 0xFFFF;

// Drops every triangle of the part, keeping the others in order; their
// corners are handed to taken, three a triangle, when it is given.
void RemovePartTriangles(std::vector<uint16_t>& indices, std::vector<uint32_t>& attributes,
                         uint32_t part, std::vector<uint16_t>* taken) {
    // A triangle counts only if it has three indices and an attribute; trailing indices past the
    // attribute count are dropped by the resize below.
    const std::size_t triangles = std::min(indices.size() / 3, attributes.size());
    std::size_t kept = 0;
    for (std::size_t t = 0; t < triangles; ++t) {
        const uint16_t* corners = indices.data() + t * 3;
        if (attributes[t] == part) {
            if (taken != nullptr) {
                taken->insert(taken->end(), corners, corners + 3);
            }
            continue;
        }
        // Compaction in place: kept never passes t, so a forward copy never overwrites an unread
        // triangle. Attributes {0,2,0} with part 0 leave triangle 1 in slot 0, with sizes 3 and 1.
        if (kept != t) {
            std::copy_n(corners, 3, indices.data() + kept * 3);
            attributes[kept] = attributes[t];
        }
        ++kept;
    }
    indices.resize(kept * 3);
    attributes.resize(kept);
}

}  // namespace

void CWallObject::SetFaceRefineFlag(int part, int flag, int level) {
    if (part < 0 || part >= static_cast<int>(m_refineRecords.size())) {
        return;
    }
    const int old = m_refineRecords[part].flag;
    m_refineRecords[part] = RefineRecord{flag, level};
    // A design being read or a snapshot being restored refines here: neither
    // is an edit of its own, so nothing is recorded.
    if (flag != old && flag != 0) {
        // With toggle 0 the stored flag decides, so a flag of 1 refines at the stored level.
        ToggleRefinement(part, 0, 0);
    }
}

void CWallObject::SetRefineLevel(int part, int level) {
    if (part >= 0 && part < static_cast<int>(m_refineRecords.size())) {
        m_refineRecords[part].level = level;
    }
}

int CWallObject::ToggleRefinement(int part, int toggle, int recordUndo) {
    if (part < 0 || part >= static_cast<int>(m_refineRecords.size()) ||
        part >= static_cast<int>(m_refinementTriangles.size()) ||
        part >= static_cast<int>(m_refinementVertexRanges.size())) {
        return 0;
    }
    const RefineRecord before = m_refineRecords[part];
    // A nonzero toggle flips the current state: flag 0 refines, any other flag undoes. Toggle 0
    // applies the stored flag, refining only when it is 1.
    const bool refine = (toggle != 0 && before.flag == 0) || (toggle == 0 && before.flag == 1);
    if (!refine) {
        UndoRefinement(part);
        RebuildD3DMesh();
        RestoreTextureCoords();
        // Only a toggle changes the flag; with toggle 0 the caller has already set it.
        if (toggle != 0) {
            m_refineRecords[part].flag = 0;
        }
    } else {
        std::vector<int>& plain = m_refinementTriangles[part];
        // The part's plain corners are saved before Subdivide replaces them, so UndoRefinement can
        // restore them.
        plain.clear();
        const std::size_t triangles = std::min(m_meshIndices.size() / 3, m_meshAttributes.size());
        for (std::size_t t = 0; t < triangles; ++t) {
            if (m_meshAttributes[t] == static_cast<uint32_t>(part)) {
                const uint16_t* corners = m_meshIndices.data() + t * 3;
                plain.insert(plain.end(), corners, corners + 3);
            }
        }
        VertexRange& range = m_refinementVertexRanges[part];
        // Midpoints are only appended, so those of all passes fill first..last; with none added,
        // last is first - 1.
        range.first = static_cast<int>(m_meshVertices.size());
        int ok = Subdivide(part, before.level, 1);
        range.last = static_cast<int>(m_meshVertices.size()) - 1;
        // Subdivide fails when a pass would exceed the index or vertex limits; vertices of earlier
        // passes stay and are erased by the undo below through the saved range.
        if (ok == 0) {
            ShowMessage("模型的點或面太多無法產生", PromptButtons::Ok);
        } else {
            ok = RebuildD3DMesh();
        }
        if (ok == 0) {
            // The mesh keeps the plain geometry, and so do the arrays.
            const std::unique_ptr<IOperationProgress> progress =
                OpenProgressWindow({"解除建構中, 請稍候 ...", 1, 1, false});
            UndoRefinement(part);
            RebuildD3DMesh();
            RestoreTextureCoords();
            progress->StepIt();
            // A failed refinement leaves the flag alone and records no undo.
            return 0;
        }
        RestoreTextureCoords();
        if (toggle != 0) {
            m_refineRecords[part].flag = 1;
        }
    }
    // The record keeps flag and level from before and after the change.
    if (recordUndo != 0) {
        std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryFaceRefinement, part);
        record->before = RefinementRecord{before.flag, before.level};
        record->after = RefinementRecord{m_refineRecords[part].flag, m_refineRecords[part].level};
        PushUndo(std::move(record));
    }
    return 1;
}

int CWallObject::Subdivide(int part, int passes, int showProgress) {
    // A level of 0 or below still runs one pass; the progress window gets one step per planned
    // pass.
    const int planned = std::clamp(passes, 1, kMaxRefinePasses);
    std::unique_ptr<IOperationProgress> progress;
    if (showProgress != 0) {
        progress = OpenProgressWindow({"細化處理中,請稍待..." + GetName(), planned, 1, false});
    }
    const auto partId = static_cast<uint32_t>(part);
    std::vector<uint16_t> corners;
    for (int pass = 0; pass < planned; ++pass) {
        corners.clear();
        RemovePartTriangles(m_meshIndices, m_meshAttributes, partId, &corners);
        const std::size_t count = corners.size() / 3;
        const std::size_t vertices = m_meshVertices.size();
        // Each triangle becomes four (12 indices) and gets three midpoint vertices of its own,
        // shared with no neighbour. Texture records must run parallel to vertices, and every
        // corner must name an existing vertex.
        const bool fits = m_meshIndices.size() + count * 12 <= kMaxMeshIndices &&
                          vertices + count * 3 <= gfx::kMax16BitVertices &&
                          m_vertexTextureRecords.size() == vertices &&
                          std::all_of(corners.begin(), corners.end(),
                                      [vertices](uint16_t index) { return index < vertices; });
        if (!fits) {
            // The part's triangles go back where a finished pass puts them.
            m_meshIndices.insert(m_meshIndices.end(), corners.begin(), corners.end());
            m_meshAttributes.insert(m_meshAttributes.end(), count, partId);
            return 0;
        }
        // A part with no triangles ends the passes with success.
        if (count == 0) {
            break;
        }
        m_meshVertices.reserve(vertices + count * 3);
        m_vertexTextureRecords.reserve(vertices + count * 3);
        m_meshIndices.reserve(m_meshIndices.size() + count * 12);
        for (std::size_t t = 0; t < count; ++t) {
            const std::array<uint16_t, 3> abc = {corners[t * 3], corners[t * 3 + 1],
                                                 corners[t * 3 + 2]};
            // s is the first of this triangle's three midpoints: ab at s, bc at s+1, ca at s+2.
            const auto s = static_cast<uint16_t>(m_meshVertices.size());
            for (std::size_t k = 0; k < 3; ++k) {
                const uint16_t from = abc[k];
                const uint16_t to = abc[(k + 1) % 3];
                m_meshVertices.push_back(GetMidVertex(m_meshVertices[from], m_meshVertices[to]));
                const VertexTextureRecord& p = m_vertexTextureRecords[from];
                const VertexTextureRecord& q = m_vertexTextureRecords[to];
                m_vertexTextureRecords.push_back({part, (p.u + q.u) / 2.0f, (p.v + q.v) / 2.0f});
            }
            const uint16_t ab = s;
            const auto bc = static_cast<uint16_t>(s + 1);
            const auto ca = static_cast<uint16_t>(s + 2);
            // Three corner triangles plus the middle one, each in a, b, c order, so the original
            // winding is kept. One triangle over 2 passes gives 4 then 16 triangles and 3 then 12
            // new vertices.
            m_meshIndices.insert(m_meshIndices.end(),
                                 {abc[0], ab, ca, abc[1], bc, ab, abc[2], ca, bc, ab, bc, ca});
        }
        // Four attributes per split triangle, matching the indices appended at the end.
        m_meshAttributes.insert(m_meshAttributes.end(), count * 4, partId);
        if (progress) {
            progress->StepIt();
        }
    }
    return 1;
}

void CWallObject::UndoRefinement(int part) {
    if (part < 0 || part >= static_cast<int>(m_refinementTriangles.size()) ||
        part >= static_cast<int>(m_refinementVertexRanges.size())) {
        return;
    }
    const std::vector<int>& plain = m_refinementTriangles[part];
    // A part never refined has nothing to go back to: its triangles are
    // its plain ones.
    if (!plain.empty()) {
        const auto partId = static_cast<uint32_t>(part);
        // Refined triangles are dropped and the plain ones appended, so the part's triangles move
        // to the end of the arrays.
        RemovePartTriangles(m_meshIndices, m_meshAttributes, partId, nullptr);
        for (int value : plain) {
            m_meshIndices.push_back(static_cast<uint16_t>(value & kIndexBits));
        }
        m_meshAttributes.insert(m_meshAttributes.end(), plain.size() / 3, partId);
    }
    VertexRange& range = m_refinementVertexRanges[part];
    const int first = range.first;
    const int last = range.last;
    // A range with first or last 0, or one reaching past the vertex array, erases nothing.
    if (first != 0 && last != 0 && last >= first &&
        static_cast<std::size_t>(last) < m_meshVertices.size()) {
        m_meshVertices.erase(m_meshVertices.begin() + first, m_meshVertices.begin() + last + 1);
        if (static_cast<std::size_t>(last) < m_vertexTextureRecords.size()) {
            m_vertexTextureRecords.erase(m_vertexTextureRecords.begin() + first,
                                         m_vertexTextureRecords.begin() + last + 1);
        }
        // Called with the first removed vertex and the count removed, after both arrays have
        // shrunk.
        ShiftIndicesAfter(first, last - first + 1);
    }
    // Resetting the range makes a repeated call erase no vertices.
    range = VertexRange{};
}

int CWallObject::FinishRefinement(int /*type*/, int triangle) {
    // The part is the material of the picked triangle and must be below m_materialCount.
    const int part = GetFaceMaterialIndex(triangle);
    if (part < 0 || part >= m_materialCount) {
        return 0;
    }
    if (ToggleRefinement(part, 1, 1) == 0) {
        return 0;
    }
    // The picked face numbers changed with the mesh.
    IDocumentServices& services = GetDocumentServices();
    services.PickObjectAtCursor();
    SetSelected(0);
    services.Repaint3DView();
    ShowMessage("細化處理完成!", PromptButtons::Ok);
    return 1;
}

void CWallObject::RestoreFaceRefinement(int part, const RefinementRecord& record) {
    if (part < 0 || part >= static_cast<int>(m_refineRecords.size())) {
        return;
    }
    // The flag is stored inverted because ToggleRefinement with toggle 1 flips it. A record.flag
    // of 1 stores 0, and the toggle refines and sets 1. A record.flag of 0 stores 1, and the
    // toggle undoes and sets 0.
    m_refineRecords[part] = RefineRecord{record.flag == 0 ? 1 : 0, record.value};
    ToggleRefinement(part, 1, 0);
}
