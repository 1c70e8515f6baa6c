#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FaceEditorSeam.h"
#include "objects/DocumentServices.h"
#include "objects/HistoryRecord.h"
#include "objects/SceneServices.h"
#include "objects/WallObjectCutState.h"

namespace {

// The path the scene's texture cache gives the texture, found again under
// folder when that path leads to no file; the name of none when no scene
// holds the texture.
std::string SceneTexturePath(const gfx::Texture* texture, const std::string& folder) {
    if (g_pCurrentScene == nullptr) {
        return C3DObject::kNoTextureName;
    }
    const std::string name = g_pCurrentScene->GetTextureCache().GetName(texture);
    return GetDocumentServices().LocateFile(name, folder).value_or(name);
}

}  // namespace

void CWallObject::TakeUnappliedItems(std::list<std::unique_ptr<WallFaceItem>>& waiting) {
    for (auto it = m_faceItems.begin(); it != m_faceItems.end();) {
        if ((*it)->applied == 0) {
            waiting.splice(waiting.end(), m_faceItems, it++);
        } else {
            ++it;
        }
    }
}

void CWallObject::ReturnNextItem(std::list<std::unique_ptr<WallFaceItem>>& waiting) {
    if (waiting.empty()) {
        return;
    }
    const WallFaceItem* next = waiting.front().get();
    m_faceItems.splice(m_faceItems.end(), waiting, waiting.begin());
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if ((*it)->face == next->twinFace && (*it)->anchor == next->firstCorner &&
            next->twinFace >= 0) {
            m_faceItems.splice(m_faceItems.end(), waiting, it);
            break;
        }
    }
}

gfx::Texture* CWallObject::FindTextureByCentre(const std::vector<CellTexture>& records,
                                               int part) const {
    const std::array<float, 3> centre = GetPartCentre(part);
    for (const CellTexture& record : records) {
        if (record.centre == centre) {
            return record.texture.Get();
        }
    }
    return nullptr;
}

int CWallObject::EditFaceOpenings(int triangle) {
    const int part = GetFaceMaterialIndex(triangle);
    if (part < 0) {
        return 0;
    }
    const int face = GetOwningFace(part);
    // What the editor found, for an edit the face cannot take.
    const std::unique_ptr<CutState> unedited = SaveCutState();
    if (RunFaceEditor(*this, face) == FaceEditorAnswer::Cancel) {
        return 0;
    }
    HoldUndoRecords();
    if (!ApplyFaceEdit(face)) {
        RestoreCutState(*unedited, face);
        MarkOpeningsApplied();
        // The face may have been un-refined for the cut.
        RebuildD3DMesh();
        RestoreTextureCoords();
        ReleaseUndoRecords(false);
        UpdateOpeningModels();
        return 0;
    }
    ReleaseUndoRecords(true);
    UpdateOpeningModels();
    return 1;
}

bool CWallObject::ApplyFaceEdit(int face) {
    const auto f = static_cast<std::size_t>(face);
    // The face is cut from its plain triangles, so a refined face goes back
    // to them first.
    if (f < m_refineRecords.size() && m_refineRecords[f].flag != 0) {
        ToggleRefinement(face, 1, 1);
    }

    // Undo brings every texture slot back as it was.
    for (int i = 0; i < m_materialCount; ++i) {
        std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryMaterialTexture, i);
        record->before = m_textures[i];
        record->after = m_textures[i];
        PushUndo(std::move(record));
    }
    PushMappingUndo();

    // While no split line changes, every part's mapping is taken off before
    // the cut and put back after it, the split pieces found by their centres.
    const bool linesSettled = HasPendingSplitLines() == 0;
    std::vector<TextureMappingRecord> keptMappings;
    std::vector<std::array<float, 3>> keptCentres;
    if (linesSettled) {
        keptMappings.assign(m_mappingRecords.begin(), m_mappingRecords.begin() + m_materialCount);
        for (int i = m_basePartCount; i < m_materialCount; ++i) {
            keptCentres.push_back(GetPartCentre(i));
        }
        for (int i = 0; i < m_materialCount; ++i) {
            TextureMappingRecord plain;
            const TextureMappingRecord& now = m_mappingRecords[static_cast<std::size_t>(i)];
            plain.tileWidth = now.tileWidth;
            plain.tileHeight = now.tileHeight;
            plain.tileFlag = now.tileFlag;
            plain.bumpFlag = now.bumpFlag;
            plain.bumpAmplitude = now.bumpAmplitude;
            plain.seam = now.seam;
            ApplyTextureMapping(i, plain, true);
        }
    }
    std::vector<CellTexture> cellTextures;
    if (linesSettled && HasSplitLines() != 0) {
        for (const int cell : m_cellParts[f]) {
            cellTextures.push_back(
                {m_textures[static_cast<std::size_t>(cell)], GetPartCentre(cell)});
        }
    }

    // New items are cut in one at a time, each with its twin.
    std::list<std::unique_ptr<WallFaceItem>> waiting;
    TakeUnappliedItems(waiting);
    if (!waiting.empty()) {
        const TextureMappingRecord keptFace = m_mappingRecords[f];
        ApplyTextureMapping(face, TextureMappingRecord(), false);
        while (!waiting.empty()) {
            ReturnNextItem(waiting);
            const std::size_t held = m_heldUndo.size();
            PushRemovedOpeningUndo(face);
            if (ReCutFace(face) != 0) {
                PushOpeningUndo(face);
            } else {
                // An item that could not be cut stays unapplied, unrecorded.
                m_heldUndo.resize(held);
            }
            MarkOpeningsApplied();
        }
        if (RebuildD3DMesh() == 0) {
            return false;
        }
        RestoreTextureCoords();
        // The cells were cut while the face had no mapping: they take the
        // face's as well, as when the face alone is cut again.
        ApplyTextureMapping(face, keptFace, false);
        for (const int cell : std::vector<int>(m_cellParts[f])) {
            ApplyTextureMapping(cell, keptFace, false);
        }
    } else {
        PushRemovedOpeningUndo(face);
        if (RebuildFace(face) == 0) {
            return false;
        }
        PushOpeningUndo(face);
        MarkOpeningsApplied();
    }

    if (!cellTextures.empty()) {
        for (const int cell : std::vector<int>(m_cellParts[f])) {
            MaterialSnapshot before = TakeMaterialSnapshot(cell);
            gfx::Texture* texture = FindTextureByCentre(cellTextures, cell);
            SetTexture(cell, texture);
            m_textureNames[static_cast<std::size_t>(cell)] =
                texture != nullptr ? SceneTexturePath(texture, GetTextureFolder())
                                   : std::string(kNoTextureName);
            PushPartMaterialUndo(cell, std::move(before));
        }
    }
    if (!keptMappings.empty()) {
        for (int i = 0; i < m_materialCount; ++i) {
            std::size_t from = static_cast<std::size_t>(i);
            if (i >= m_basePartCount) {
                const std::array<float, 3> centre = GetPartCentre(i);
                for (std::size_t k = 0; k < keptCentres.size(); ++k) {
                    if (keptCentres[k] == centre) {
                        from = static_cast<std::size_t>(m_basePartCount) + k;
                        break;
                    }
                }
            }
            if (from < keptMappings.size()) {
                ApplyTextureMapping(i, keptMappings[from], true);
            }
        }
    }

    // The pieces of the face show as translucent as the face.
    const gfx::Material& faceMaterial = m_materials[f];
    std::vector<int> pieces = m_cellParts[f];
    for (const SplitRecord& record : m_splitRecords[f]) {
        pieces.insert(pieces.end(), record.parts.begin(), record.parts.end());
    }
    for (const int piece : pieces) {
        if (piece >= 0 && piece < m_materialCount) {
            gfx::Material& material = m_materials[static_cast<std::size_t>(piece)];
            material.diffuse.a = faceMaterial.diffuse.a;
            material.ambient.a = faceMaterial.ambient.a;
            material.specular.a = faceMaterial.specular.a;
            material.emissive.a = faceMaterial.emissive.a;
        }
    }
    PushMappingUndo();
    return true;
}
