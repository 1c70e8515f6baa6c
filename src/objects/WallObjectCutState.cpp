/*
 * Snapshots a wall's cut-related state and puts it back. SaveCutState copies every mesh, material,
 * texture, mapping, refinement and split array, plus each face item, into a new CutState, and
 * RestoreCutState moves them all back into the wall. Restoring moves out of the saved state, so
 * one snapshot serves one restore.
 */
#include <memory>
#include <vector>

#include "objects/WallObjectCutState.h"

// Items go into the flat list in m_faceItems order, so a restore rebuilds them in the same order.
std::unique_ptr<CWallObject::CutState> CWallObject::SaveCutState() const {
    auto state = std::make_unique<CutState>();
    state->vertices = m_meshVertices;
    state->indices = m_meshIndices;
    state->attributes = m_meshAttributes;
    state->textureRecords = m_vertexTextureRecords;
    state->materialCount = m_materialCount;
    state->allocatedPartCount = m_allocatedPartCount;
    state->materials = m_materials;
    state->sourceMaterials = m_sourceMaterials;
    state->textureNames = m_textureNames;
    state->sourceTextureNames = m_sourceTextureNames;
    state->textures = m_textures;
    state->sourceTextures = m_sourceTextures;
    state->bumpTextures = m_bumpTextures;
    state->mappingRecords = m_mappingRecords;
    state->refinementRanges = m_refinementVertexRanges;
    state->cutRanges = m_cutVertexRanges;
    state->refineRecords = m_refineRecords;
    state->refinementTriangles = m_refinementTriangles;
    state->splitRecords = m_splitRecords;
    state->cellParts = m_cellParts;
    // Copies keep their model references.
    state->items.reserve(m_faceItems.size());
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        state->items.push_back(*item);
    }
    return state;
}

// The two counts are copied, while every array is moved; the state's arrays are left in a
// moved-from condition.
void CWallObject::RestoreCutState(CutState& state, int face) {
    m_meshVertices = std::move(state.vertices);
    m_meshIndices = std::move(state.indices);
    m_meshAttributes = std::move(state.attributes);
    m_vertexTextureRecords = std::move(state.textureRecords);
    m_materialCount = state.materialCount;
    m_allocatedPartCount = state.allocatedPartCount;
    m_materials = std::move(state.materials);
    m_sourceMaterials = std::move(state.sourceMaterials);
    m_textureNames = std::move(state.textureNames);
    m_sourceTextureNames = std::move(state.sourceTextureNames);
    m_textures = std::move(state.textures);
    m_sourceTextures = std::move(state.sourceTextures);
    m_bumpTextures = std::move(state.bumpTextures);
    m_mappingRecords = std::move(state.mappingRecords);
    m_refinementVertexRanges = std::move(state.refinementRanges);
    m_cutVertexRanges = std::move(state.cutRanges);
    m_refineRecords = std::move(state.refineRecords);
    m_refinementTriangles = std::move(state.refinementTriangles);
    m_splitRecords = std::move(state.splitRecords);
    m_cellParts = std::move(state.cellParts);
    // The wall's current items are destroyed here, so pointers to them do not survive a restore,
    // and each saved item comes back as a new allocation.
    m_faceItems.clear();
    for (WallFaceItem& item : state.items) {
        // Only items on the edited face that were never applied get the leftUncut flag; items on
        // other faces, or already applied, come back as they were saved.
        if (item.face == face && item.applied == 0) {
            item.leftUncut = true;
        }
        m_faceItems.push_back(std::make_unique<WallFaceItem>(std::move(item)));
    }
    // The moved-from item shells are dropped, so the state holds no items after a restore.
    state.items.clear();
}
