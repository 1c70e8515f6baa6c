/*
 * Polygon tests on outline point lists: the area, simplicity and append tests hand the list to
 * CPointList, while orientation and collinear points are worked out here. Outlines are taken as
 * closed, so indices wrap with % n.
 */
#include "plan2d/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "foundation/PointList.h"

namespace {

constexpr double kCollinearCross = 1e-6;

}  // namespace

bool SpansArea(const OutlinePoints& points) {
    return CPointList(points).SpansArea();
}

bool IsSimplePolygon(const OutlinePoints& points) {
    return points.size() >= 3 && CPointList(points).IsSimple();
}

bool CanAppendPoint(const OutlinePoints& points, const CVector2D& point) {
    if (points.empty() || point == points.front() || point == points.back()) {
        return false;
    }
    return CPointList(points).CanAppendPoint(point);
}

bool IsOutlineClockwise(const OutlinePoints& points) {
    const std::size_t n = points.size();
    if (n == 0) {
        return false;
    }
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2D& a = points[i];
        const CVector2D& b = points[(i + 1) % n];
        const CVector2D& c = points[(i + 2) % n];
        // Sums the signed turn at each corner; a simple closed outline turns a full circle, so the
        // sign gives its direction.
        turning += (b - a).GetAngleTo(c - b);
    }
    return turning > 0.0;
}

void OrientOutlineClockwise(OutlinePoints& points) {
    if (points.empty() || IsOutlineClockwise(points)) {
        return;
    }
    // Starting the reversal at the second point keeps the first: p0 p1 p2 p3 becomes p0 p3 p2 p1.
    std::reverse(points.begin() + 1, points.end());
}

void RemoveCollinearPoints(OutlinePoints& points) {
    const std::size_t n = points.size();
    if (n < 4) {
        return;
    }
    OutlinePoints kept;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2D& before = points[(i + n - 1) % n];
        const CVector2D& after = points[(i + 1) % n];
        // Neighbours come from the original list, so every point inside a straight run drops.
        // Example: (0,0) (5,0) (10,0) (10,10) (0,10) loses (5,0), whose cross product is 0.
        if (std::fabs((points[i] - before).Cross(after - before)) > kCollinearCross) {
            kept.push_back(points[i]);
        }
    }
    points = std::move(kept);
}
