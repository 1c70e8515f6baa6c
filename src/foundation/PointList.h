#pragma once

#include <optional>
#include <vector>

#include "foundation/Vector2D.h"

// The points a plan tool has collected, in click order (plan coordinates):
// an outline being drawn, or the corners of a shape about to be made.
class CPointList {
public:
    CPointList() = default;
    explicit CPointList(std::vector<CVector2D> points) : m_points(std::move(points)) {}

    // Replaces the contents by the other list's points, in order.
    CPointList& Copy(const CPointList& other);
    void RemoveAll() { m_points.clear(); }
    void AddTail(const CVector2D& point) { m_points.push_back(point); }

    int GetCount() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    const std::vector<CVector2D>& Points() const { return m_points; }

    // The i-th point from 0; null outside the list.
    CVector2D* GetAt(int i);
    const CVector2D* GetAt(int i) const;
    // Null when the list is empty.
    const CVector2D* GetTail() const;
    // Takes the i-th point out of the list; nothing outside the list.
    std::optional<CVector2D> RemoveAt(int i);

    // Appends the points, skipping each that rounds to the same integer
    // point as the one before it (the first is compared with the list's last
    // point). A last point that rounds to the first one closes the figure on
    // its own and goes.
    void AppendDistinctPoints(const std::vector<CVector2D>& points);

    // More than two points, and one from the third on lies off the line
    // through the first two.
    bool SpansArea() const;

    // The closed polygon of the points touches itself nowhere but where
    // neighbouring sides meet. Three points or fewer are simple untested.
    bool IsSimple() const;

    // The polygon stays simple with the point appended; the first or last
    // point itself, exactly, may always be appended (it adds no side). The
    // list is left as it was.
    bool CanAppendPoint(const CVector2D& point) const;

private:
    std::vector<CVector2D> m_points;
};
