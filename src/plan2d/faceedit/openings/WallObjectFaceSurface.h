#pragma once

#include "plan2d/faceedit/WallFaceSurface.h"

class CWallObject;

// The face editor's surface: a real wall, floor or ceiling. Replacing the
// items leaves the design's modified mark to the scene, which sets it once
// the face has been cut with them (a cut the face cannot take changes
// nothing).
//
// The editor measures the face as the surface is drawn, its scale applied;
// the surface keeps its items in its outline's units, so that they grow
// with it when it is resized. Each item crosses over in the measure of its
// side.
class CWallObjectFaceSurface : public IWallFaceSurface {
public:
    explicit CWallObjectFaceSurface(CWallObject& surface) : m_surface(surface) {}

    [[nodiscard]] CVector2F GetFaceSize(int face) const override;
    [[nodiscard]] CVector2F GetFaceOrigin(int face) const override;
    [[nodiscard]] std::vector<CVector2F> GetOutline() const override;
    [[nodiscard]] std::vector<WallFaceItem> CopyFaceItems(int face) const override;
    void ReplaceFaceItems(int face, const std::vector<WallFaceItem>& items) override;
    [[nodiscard]] bool TwinMeetsItem(const WallFaceItem& hole) const override;
    [[nodiscard]] bool HoleGoesThrough(const WallFaceItem& hole) const override;
    [[nodiscard]] std::optional<WallFaceItem> CopyHoleOfTwin(
        const WallFaceItem& twin) const override;

    [[nodiscard]] CWallObject& GetSurface() const { return m_surface; }

private:
    [[nodiscard]] WallFaceItem ToDrawn(const WallFaceItem& item) const;
    [[nodiscard]] WallFaceItem ToFrame(const WallFaceItem& item) const;

    CWallObject& m_surface;
};
