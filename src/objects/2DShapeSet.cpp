/*
 * Manages a group of plan shapes by passing each call on to the member pointers it holds. Setters
 * and moves go to every member in order. Hit tests report 1 as soon as any member hits. Selection,
 * level height and geometry are read from the front member alone. The geometry round trip works by
 * translation: CopyGeometry returns the first member's record, and RestoreGeometry moves all
 * members so that the first member's first point lands on the record's. Members are added through
 * Add, which flags them; the set never owns or deletes them.
 */
#include "objects/2DShapeSet.h"

#include <algorithm>

#include "objects/MemberBoxUnion.h"

namespace {

// Where a geometry record starts, whatever kind of shape made it.
POINT FirstPointOf(const ShapeGeometryRecord& record) {
    return POINT{record.values[0], record.values[1]};
}

}  // namespace

void C2DShapeSet::SetSelected(int selected) {
    for (CDesignObject* member : m_members) {
        member->SetSelected(selected);
    }
    // IsSelected does not read this field; it asks the first member, so the two can differ once a
    // member is selected on its own.
    m_selected = selected;
}

int C2DShapeSet::IsSelected() const {
    return m_members.empty() ? 0 : m_members.front()->IsSelected();
}

void C2DShapeSet::SetColor(draw::COLORREF color) {
    for (CDesignObject* member : m_members) {
        member->SetColor(color);
    }
    m_color = color;
}

double C2DShapeSet::GetLevelHeight() const {
    return m_members.empty() ? 0.0 : m_members.front()->GetLevelHeight();
}

int C2DShapeSet::HitVertex(POINT& point, int tolerance) const {
    // std::any_of stops at the first hit, so only that member may adjust point, and later members
    // are never asked.
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const CDesignObject* member) {
                           return member->HitVertex(point, tolerance) != 0;
                       })
               ? 1
               : 0;
}

int C2DShapeSet::HitMidPoint(POINT& point, int tolerance) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const CDesignObject* member) {
                           return member->HitMidPoint(point, tolerance) != 0;
                       })
               ? 1
               : 0;
}

std::unique_ptr<ShapeGeometryRecord> C2DShapeSet::CopyGeometry() const {
    return m_members.empty() ? nullptr : m_members.front()->CopyGeometry();
}

void C2DShapeSet::RestoreGeometry(const ShapeGeometryRecord& record) {
    // A fresh snapshot of the first member supplies the current first point; with no members there
    // is nothing to move.
    const std::unique_ptr<ShapeGeometryRecord> current = CopyGeometry();
    if (!current) {
        return;
    }
    // For example, a record starting at (100, 50) with the first member now at (40, 80) moves
    // every member by (60, -30).
    const POINT to = FirstPointOf(record);
    const POINT from = FirstPointOf(*current);
    // In 64 bits: the two points may lie on opposite ends of the int range.
    MoveBy(static_cast<float>(int64_t{to.x} - from.x), static_cast<float>(int64_t{to.y} - from.y));
}

void C2DShapeSet::MoveBy(float dx, float dy) {
    for (CDesignObject* member : m_members) {
        member->MoveBy(dx, dy);
    }
}

CIntBoundingBox2D C2DShapeSet::GetBoundingBox() const {
    return UnionOfMemberBoxes(m_members);
}

int C2DShapeSet::HitTestRect(const CRect2D& planRect) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&planRect](const CDesignObject* member) {
                           return member->HitTestRect(planRect) != 0;
                       })
               ? 1
               : 0;
}

int C2DShapeSet::HitTestPoint(POINT point, int tolerance) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const CDesignObject* member) {
                           return member->HitTestPoint(point, tolerance) != 0;
                       })
               ? 1
               : 0;
}

void C2DShapeSet::Add(CDesignObject* shape) {
    // Adding the same shape twice stores it twice, so forwarded moves would then reach it twice.
    shape->SetInShapeSet(1);
    m_members.push_back(shape);
}

void C2DShapeSet::DrawMembers(draw::DrawContext& dc, int rop2, int selectedOnly) const {
    for (const CDesignObject* member : m_members) {
        if (selectedOnly == 0 || member->IsSelected() != 0) {
            member->Draw(dc, rop2);
        }
    }
}
