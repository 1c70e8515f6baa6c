#include "plan2d/faceedit/openings/WallObjectFaceSurface.h"

#include <list>
#include <memory>

#include "objects/WallObject.h"

namespace {

// The corners an item does not use are (-1, -1): no point, nothing to measure.
bool IsNoPoint(const CVector2F& p) {
    return p.x == -1.0f && p.y == -1.0f;
}

// The item with each point that places it, its corners and its outline,
// measured by the factors given.
WallFaceItem Measured(WallFaceItem item, CVector2F factors) {
    for (CVector2F* corner : {&item.firstCorner, &item.secondCorner}) {
        if (!IsNoPoint(*corner)) {
            *corner = corner->Scale(factors.x, factors.y);
        }
    }
    for (CVector2F& p : item.outline) {
        p = p.Scale(factors.x, factors.y);
    }
    return item;
}

bool SamePlace(const WallFaceItem& a, const WallFaceItem& b) {
    return a.kind == b.kind && a.firstCorner == b.firstCorner && a.secondCorner == b.secondCorner &&
           a.outline == b.outline;
}

}  // namespace

WallFaceItem CWallObjectFaceSurface::ToDrawn(const WallFaceItem& item) const {
    return Measured(item, m_surface.GetFaceScale(item.face));
}

WallFaceItem CWallObjectFaceSurface::ToFrame(const WallFaceItem& item) const {
    const CVector2F scale = m_surface.GetFaceScale(item.face);
    return Measured(item, {1.0f / scale.x, 1.0f / scale.y});
}

CVector2F CWallObjectFaceSurface::GetFaceSize(int face) const {
    const CVector2F scale = m_surface.GetFaceScale(face);
    return m_surface.GetFaceFrameSize(face).Scale(scale.x, scale.y);
}

CVector2F CWallObjectFaceSurface::GetFaceOrigin(int face) const {
    // A cap's scale is the plan's.
    const CVector2F scale = m_surface.GetFaceScale(0);
    return m_surface.GetFaceOrigin(face).Scale(scale.x, scale.y);
}

std::vector<CVector2F> CWallObjectFaceSurface::GetOutline() const {
    const CVector2F scale = m_surface.GetFaceScale(0);
    std::vector<CVector2F> outline = m_surface.GetOutline();
    for (CVector2F& p : outline) {
        p = p.Scale(scale.x, scale.y);
    }
    return outline;
}

std::vector<WallFaceItem> CWallObjectFaceSurface::CopyFaceItems(int face) const {
    std::vector<WallFaceItem> copies;
    for (const WallFaceItem* item : m_surface.GetFaceItemsOf(face)) {
        copies.push_back(ToDrawn(*item));
    }
    return copies;
}

void CWallObjectFaceSurface::ReplaceFaceItems(int face, const std::vector<WallFaceItem>& items) {
    // An item the editor left where it was goes back exactly as it was: a
    // twin still finds its hole by the hole's corner, and no item drifts by
    // a rounding each time the editor opens.
    const std::vector<WallFaceItem*> before = m_surface.GetFaceItemsOf(face);
    std::vector<WallFaceItem> back;
    back.reserve(items.size());
    for (const WallFaceItem& item : items) {
        WallFaceItem& placed = back.emplace_back(ToFrame(item));
        for (const WallFaceItem* old : before) {
            if (SamePlace(ToDrawn(*old), item)) {
                placed.firstCorner = old->firstCorner;
                placed.secondCorner = old->secondCorner;
                placed.outline = old->outline;
                break;
            }
        }
    }
    std::list<std::unique_ptr<WallFaceItem>>& list = m_surface.EditFaceItems();
    list.remove_if(
        [face](const std::unique_ptr<WallFaceItem>& item) { return item->face == face; });
    for (WallFaceItem& item : back) {
        list.push_back(std::make_unique<WallFaceItem>(std::move(item)));
    }
}

bool CWallObjectFaceSurface::TwinMeetsItem(const WallFaceItem& hole) const {
    return m_surface.TwinMeetsItem(ToFrame(hole));
}

bool CWallObjectFaceSurface::HoleGoesThrough(const WallFaceItem& hole) const {
    return m_surface.HoleGoesThrough(ToFrame(hole));
}

std::optional<WallFaceItem> CWallObjectFaceSurface::CopyHoleOfTwin(const WallFaceItem& twin) const {
    if (const WallFaceItem* hole = m_surface.FindHoleOfTwin(twin)) {
        return ToDrawn(*hole);
    }
    return std::nullopt;
}
