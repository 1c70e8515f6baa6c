/*
 * Holds, by value, everything SaveCutState copies off a CWallObject and RestoreCutState moves
 * back, one field for each wall member.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/WallObject.h"

struct CWallObject::CutState {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> attributes;
    std::vector<VertexTextureRecord> textureRecords;
    int materialCount = 0;
    int allocatedPartCount = 0;
    std::vector<gfx::Material> materials;
    std::vector<gfx::Material> sourceMaterials;
    std::vector<std::string> textureNames;
    std::vector<std::string> sourceTextureNames;
    std::vector<gfx::ResourceRef<gfx::Texture>> textures;
    std::vector<gfx::ResourceRef<gfx::Texture>> sourceTextures;
    std::vector<gfx::ResourceRef<gfx::Texture>> bumpTextures;
    std::vector<TextureMappingRecord> mappingRecords;
    std::vector<VertexRange> refinementRanges;
    std::vector<VertexRange> cutRanges;
    std::vector<RefineRecord> refineRecords;
    std::vector<std::vector<int>> refinementTriangles;
    // Split records and cell parts are indexed by face, as the face edit reads them through
    // m_splitRecords[f] and m_cellParts[f].
    std::vector<std::vector<SplitRecord>> splitRecords;
    std::vector<std::vector<int>> cellParts;
    // The items by value, in order: one list to copy rather than an
    // allocation per item.
    std::vector<WallFaceItem> items;
};
