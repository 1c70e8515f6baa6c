#include "plan2d/faceedit/openings/WallObjectFaceSurface.h"

#include <list>
#include <memory>

#include "objects/WallObject.h"

CVector2F CWallObjectFaceSurface::GetFaceSize(int face) const {
    return m_surface.GetFaceSize(face);
}

CVector2F CWallObjectFaceSurface::GetFaceOrigin(int face) const {
    return m_surface.GetFaceOrigin(face);
}

std::vector<CVector2F> CWallObjectFaceSurface::GetOutline() const {
    return m_surface.GetOutline();
}

std::vector<WallFaceItem> CWallObjectFaceSurface::CopyFaceItems(int face) const {
    std::vector<WallFaceItem> copies;
    for (const WallFaceItem* item : m_surface.GetFaceItemsOf(face)) {
        copies.push_back(*item);
    }
    return copies;
}

void CWallObjectFaceSurface::ReplaceFaceItems(int face, const std::vector<WallFaceItem>& items) {
    std::list<std::unique_ptr<WallFaceItem>>& list = m_surface.EditFaceItems();
    list.remove_if(
        [face](const std::unique_ptr<WallFaceItem>& item) { return item->face == face; });
    for (const WallFaceItem& item : items) {
        list.push_back(std::make_unique<WallFaceItem>(item));
    }
}

bool CWallObjectFaceSurface::TwinMeetsItem(const WallFaceItem& hole) const {
    return m_surface.TwinMeetsItem(hole);
}

bool CWallObjectFaceSurface::HoleGoesThrough(const WallFaceItem& hole) const {
    return m_surface.HoleGoesThrough(hole);
}

std::optional<WallFaceItem> CWallObjectFaceSurface::CopyHoleOfTwin(const WallFaceItem& twin) const {
    if (const WallFaceItem* hole = m_surface.FindHoleOfTwin(twin)) {
        return *hole;
    }
    return std::nullopt;
}
