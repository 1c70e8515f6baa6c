/*
 * Implements the point list's bounds-checked access, its deduplicating append and its shape tests.
 * Index access gives null or nothing outside the list. IsSimplePolygon compares pairs of sides
 * that are not neighbours with ClassifySegmentIntersection, and CanAppendPoint runs it on a copy
 * that has the new point added.
 */
#include "foundation/PointList.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "foundation/NoPoint.h"
#include "foundation/SegmentIntersection.h"

namespace {

// An absolute bound on the cross product, not scaled by the lengths of the sides.
constexpr double kCollinearCross = 1e-6;

bool SamePoint(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

// Neighbouring sides share a corner and are never compared.
bool IsSimplePolygon(std::span<const CVector2D> p) {
    const std::size_t n = p.size();
    if (n <= 3) {
        return true;
    }
    // The closing side from p[n-1] to p[0] against sides 1 to n-3; sides 0 and n-2 are its
    // neighbours. With n = 5 this tests sides 1 and 2.
    for (std::size_t i = 1; i + 3 <= n; ++i) {
        if (ClassifySegmentIntersection(p[i], p[i + 1], p[0], p[n - 1]) != 0) {
            return false;
        }
    }
    // Every other pair j < k with k ≥ j + 2, the closing side left out because k + 1 stays at most
    // n - 1.
    for (std::size_t j = 0; j + 4 <= n; ++j) {
        for (std::size_t k = j + 2; k + 2 <= n; ++k) {
            if (ClassifySegmentIntersection(p[j], p[j + 1], p[k], p[k + 1]) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

CPointList& CPointList::Copy(const CPointList& other) {
    if (&other != this) {
        m_points = other.m_points;
    }
    return *this;
}

CVector2D* CPointList::GetAt(int i) {
    return i >= 0 && i < GetCount() ? &m_points[static_cast<std::size_t>(i)] : nullptr;
}

const CVector2D* CPointList::GetAt(int i) const {
    return i >= 0 && i < GetCount() ? &m_points[static_cast<std::size_t>(i)] : nullptr;
}

const CVector2D* CPointList::GetTail() const {
    return m_points.empty() ? nullptr : &m_points.back();
}

std::optional<CVector2D> CPointList::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) {
        return std::nullopt;
    }
    const auto at = m_points.begin() + i;
    const CVector2D point = *at;
    m_points.erase(at);
    return point;
}

void CPointList::AppendDistinctPoints(const std::vector<CVector2D>& points) {
    POINT previous = m_points.empty() ? kNoPoint : m_points.back().ToPoint();
    for (const CVector2D& point : points) {
        const POINT rounded = point.ToPoint();
        if (!SamePoint(rounded, previous)) {
            m_points.push_back(point);
        }
        // Updated even for a skipped point, so it always rounds as the list's last point does.
        previous = rounded;
    }
    // previous rounds as the last point, so this compares the last point with the first.
    if (m_points.size() >= 2 && SamePoint(previous, m_points.front().ToPoint())) {
        m_points.pop_back();
    }
}

bool CPointList::SpansArea() const {
    if (m_points.size() <= 2) {
        return false;
    }
    const CVector2D side = m_points[1] - m_points[0];
    for (std::size_t k = 2; k < m_points.size(); ++k) {
        if (std::fabs((m_points[k] - m_points[0]).Cross(side)) > kCollinearCross) {
            return true;
        }
    }
    return false;
}

bool CPointList::IsSimple() const {
    return IsSimplePolygon(m_points);
}

bool CPointList::CanAppendPoint(const CVector2D& point) const {
    if (!m_points.empty() && (point == m_points.front() || point == m_points.back())) {
        return true;
    }
    std::vector<CVector2D> extended;
    extended.reserve(m_points.size() + 1);
    extended = m_points;
    extended.push_back(point);
    return IsSimplePolygon(extended);
}
