#pragma once

#include <vector>

#include "objects/2DShape.h"

// Plan shapes handled as one object: the scene's base drawing and its
// title frame. The set only refers to its members, which stay in the
// scene's lists of their types; a member carries its membership flag, from
// which a design file rebuilds the set. A set has no record of its own.
class C2DShapeSet : public C2DShape {
public:
    C2DShapeSet() = default;
    C2DShapeSet(const C2DShapeSet&) = delete;

    void SetSelected(int selected) override;
    // The first member's; 0 when empty.
    int IsSelected() const override;
    void SetColor(draw::COLORREF color) override;
    // The first member's; 0 when empty.
    double GetLevelHeight() const override;
    // The first member that snaps the point.
    int HitVertex(POINT& point, int tolerance) const override;
    int HitMidPoint(POINT& point, int tolerance) const override;
    // The first member's; null when empty.
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override;
    // Moves every member by what takes the first member's first point to
    // the record's first point.
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    void MoveBy(float dx, float dy) override;
    CIntBoundingBox2D GetBoundingBox() const override;
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;

    // Flags the shape as a set member.
    void Add(CDesignObject* shape);
    // Empties the set; the shapes keep their flags and stay in the scene.
    void RemoveAll() { m_members.clear(); }
    // Draws every member, or only the selected ones.
    void DrawMembers(draw::DrawContext& dc, int rop2, int selectedOnly) const;

    const std::vector<CDesignObject*>& GetMembers() const { return m_members; }

private:
    std::vector<CDesignObject*> m_members;
};
