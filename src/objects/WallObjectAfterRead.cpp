#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "objects/WallObjectCutState.h"

void CWallObject::ReCutAllFaces(std::unique_ptr<CutState>& uncut) {
    if (m_faceItems.empty()) {
        return;
    }
    // Only faces with items are cut: a long outline has thousands of faces.
    std::vector<bool> hasItems(static_cast<std::size_t>(std::max(m_basePartCount, 0)), false);
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face >= 0 && item->face < m_basePartCount) {
            hasItems[static_cast<std::size_t>(item->face)] = true;
        }
    }
    bool first = true;
    for (int face = 0; face < m_basePartCount; ++face) {
        if (!hasItems[static_cast<std::size_t>(face)]) {
            continue;
        }
        // Nothing has changed before the first cut: the uncut state serves as
        // its undo state, and is taken again should the cut use it up.
        if (first) {
            first = false;
            if (ReCutFaceFrom(face, *uncut) == 0) {
                uncut = SaveCutState();
            }
            continue;
        }
        ReCutFace(face);
    }
    MarkOpeningsApplied();
}

void CWallObject::RestorePartOrder() {
    constexpr float kTolerance = 0.01f;
    for (std::size_t j = 0; j < m_storedPartCentres.size(); ++j) {
        const int part = m_basePartCount + static_cast<int>(j);
        if (part >= m_materialCount) {
            break;
        }
        const std::array<float, 3>& stored = m_storedPartCentres[j];
        const std::array<float, 3> centre = GetPartCentre(part);
        bool differs = false;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            differs = differs || !(std::fabs(centre[axis] - stored[axis]) <= kTolerance);
        }
        if (!differs) {
            continue;
        }
        const int found = FindPartByCentre(stored[0], stored[1], stored[2]);
        if (found > 0) {
            SwapParts(part, found, 0);
        }
    }
}

int CWallObject::RebuildAfterRead() {
    if (m_faceItems.empty()) {
        return 0;
    }
    std::unique_ptr<CutState> uncut = SaveCutState();
    ReCutAllFaces(uncut);
    RestorePartOrder();
    if (RebuildD3DMesh() == 0) {
        // The faces stay as built and the items as read, to be written back;
        // the plain mesh is drawn.
        RestoreCutState(*uncut, -1);
        if (!m_mesh) {
            m_mesh = CloneMesh(m_secondMesh.get());
        }
        for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
            item->leftUncut = false;
        }
        return 1;
    }
    RestoreTextureCoords();
    return 0;
}
