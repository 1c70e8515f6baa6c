#pragma once

#include "plan2d/faceedit/WallFaceSurface.h"

class CWallObject;

// The face editor's surface: a real wall, floor or ceiling. Replacing the
// items leaves the design's modified mark to the scene, which sets it once
// the face has been cut with them (a cut the face cannot take changes
// nothing).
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
    CWallObject& m_surface;
};
