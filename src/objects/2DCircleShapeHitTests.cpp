/*
 * Hit tests for the circle shape, which by its kind is a full circle or ellipse, an arc, a pie or
 * a chord, and may carry a second ring at the ring offset. Each point test first rejects points
 * outside the shape's grown box, then measures distances in drawing coordinates. The rectangle
 * test works in plan coordinates, whose y is the drawing y negated. It samples the outline at
 * whole degrees and, for pies and chords, also tests their straight edges.
 */
#include <cmath>
#include <cstdlib>

#include "foundation/HitTests.h"
#include "objects/2DCircleShape.h"

namespace {

// The point lies within the tolerance of the ellipse of radii a and b around
// the origin, measured vertically and then horizontally.
bool IsNearEllipse(const CVector2D& d, double a, double b, int tolerance) {
    // Vertical measure: for |x| ≤ a the ellipse's height is b·sqrt(a²−x²)/a. Example: a = 10, b =
    // 5, d = (6, 3.5) gives u = 64 and height 4, so d is off by 0.5 and counts as a hit for
    // tolerance 1. Where the curve is steep, the horizontal measure below catches what this one
    // misses.
    const double u = a * a - d.x * d.x;
    if (u >= 0.0 && std::fabs(std::fabs(d.y) - b * std::sqrt(u) / a) <= tolerance) {
        return true;
    }
    const double v = b * b - d.y * d.y;
    return v >= 0.0 && std::fabs(std::fabs(d.x) - a * std::sqrt(v) / b) <= tolerance;
}

}  // namespace

// The stored corners may be in either order, and the margin adds the line thickness to the
// tolerance.
bool C2DCircleShape::IsNearBox(POINT point, int tolerance) const {
    const CRect2D box = CRect2D(m_left, m_top, m_right, m_bottom).GetNormalized();
    return box.GetInflated(tolerance + m_thickness).Contains(point.x, point.y);
}

int C2DCircleShape::HitFreeEndPoint(POINT& point, int tolerance) const {
    // A closed shape has no free ends. Only ends not flagged as joined count, and the start is
    // tried before the end.
    if (IsClosed() != 0) {
        return 0;
    }
    if ((m_joinedEnds & kStartJoined) == 0 &&
        SnapToPointWithin(point, CVector2D(GetStartPoint()), tolerance)) {
        return 1;
    }
    if ((m_joinedEnds & kEndJoined) == 0 &&
        SnapToPointWithin(point, CVector2D(GetEndPoint()), tolerance)) {
        return 1;
    }
    return 0;
}

int C2DCircleShape::HitVertex(POINT& point, int tolerance) const {
    // A full circle has no vertices. The arc ends are rebuilt from their angles at the x radius
    // and, when there is a ring, at the ring radius too.
    if (m_kind == kCircle || !IsNearBox(point, tolerance)) {
        return 0;
    }
    // The ends projected onto the circle: the stored ones are only rounded.
    const CVector2D c = GetCenter();
    const double aS = (CVector2D(GetStartPoint()) - c).GetPositiveAngleDegrees();
    const double aE = (CVector2D(GetEndPoint()) - c).GetPositiveAngleDegrees();
    const double r = GetRadiusX();
    if (SnapToPointWithin(point, c + GetPolarPoint(r, -aS), tolerance) ||
        SnapToPointWithin(point, c + GetPolarPoint(r, -aE), tolerance)) {
        return 1;
    }
    const double offset = GetRingOffset();
    if (offset != 0.0 &&
        (SnapToPointWithin(point, c + GetPolarPoint(r + offset, -aS), tolerance) ||
         SnapToPointWithin(point, c + GetPolarPoint(r + offset, -aE), tolerance))) {
        return 1;
    }
    return 0;
}

int C2DCircleShape::HitMidPoint(POINT& point, int tolerance) const {
    if (!IsNearBox(point, tolerance)) {
        return 0;
    }
    return SnapToPointWithin(point, GetCenter(), tolerance) ? 1 : 0;
}

int C2DCircleShape::HitTestPoint(POINT point, int tolerance) const {
    // Refusing a zero radius here also keeps the divisions by the radii in IsNearEllipse away from
    // zero.
    if (!IsNearBox(point, tolerance) || GetRadiusX() == 0.0 || GetRadiusY() == 0.0) {
        return 0;
    }
    const bool hit = m_kind == kCircle ? HitTestEllipsePoint(point, tolerance)
                                       : HitTestArcPoint(point, tolerance);
    return hit ? 1 : 0;
}

bool C2DCircleShape::HitTestEllipsePoint(POINT point, int tolerance) const {
    const double rx = GetRadiusX();
    const double ry = GetRadiusY();
    const double offset = GetRingOffset();
    const CVector2D d = CVector2D(point) - GetCenter();
    // Radii less than one unit apart are tested as a circle by distance from the centre. Example:
    // rx = 50, distance 52 and tolerance 3 give 2 ≤ 3, a hit.
    if (std::fabs(rx - ry) < 1.0) {
        const double distance = d.GetLength();
        return std::fabs(distance - rx) <= tolerance ||
               (offset != 0.0 && std::fabs(distance - (rx + offset)) <= tolerance);
    }
    if (IsNearEllipse(d, rx, ry, tolerance)) {
        return true;
    }
    return offset != 0.0 && rx + offset != 0.0 && ry + offset != 0.0 &&
           IsNearEllipse(d, rx + offset, ry + offset, tolerance);
}

bool C2DCircleShape::HitTestArcPoint(POINT point, int tolerance) const {
    const CVector2D c = GetCenter();
    const CVector2D p(point);
    const CVector2D s(GetStartPoint());
    const CVector2D e(GetEndPoint());
    double aS = (s - c).GetPositiveAngleDegrees();
    const double aE = (e - c).GetPositiveAngleDegrees();
    double aP = (p - c).GetPositiveAngleDegrees();
    // Angles from the end round to the start.
    if (aS < aE) {
        aS += 360.0;
    }
    if (aP < aE) {
        aP += 360.0;
    }
    // Lifting the start angle, and the point's angle, above the end angle makes the arc the range
    // aE..aS. Example: with aE = 300 and aS = 30, aS becomes 390. A point at 10° becomes 370 and
    // lies inside; one at 100° becomes 460 and lies outside.
    const bool withinArc = aP <= aS;
    const double distance = (p - c).GetLength();
    const double r = GetRadiusX();
    const CVector2D startOnCircle = c + GetPolarPoint(r, -aS);
    const CVector2D endOnCircle = c + GetPolarPoint(r, -aE);
    if (IsWithinDistance(p, endOnCircle, tolerance) ||
        IsWithinDistance(p, startOnCircle, tolerance) ||
        (withinArc && std::fabs(distance - r) <= tolerance)) {
        return true;
    }

    // Beyond the curve itself, a pie adds its two radii to the stored ends and a chord adds the
    // line between them. An arc with a ring adds the ring's curve, its ends and the two lines
    // joining the ring to the circle.
    switch (m_kind) {
        case kPie:
            return HitTestSegment(point, c, e, tolerance) || HitTestSegment(point, c, s, tolerance);
        case kChord:
            return HitTestSegment(point, e, s, tolerance);
        case kArc: {
            const double offset = GetRingOffset();
            if (offset == 0.0) {
                return false;
            }
            const double u = r + offset;
            const CVector2D ringStart = c + GetPolarPoint(u, -aS);
            const CVector2D ringEnd = c + GetPolarPoint(u, -aE);
            return IsWithinDistance(p, ringEnd, tolerance) ||
                   IsWithinDistance(p, ringStart, tolerance) ||
                   (withinArc && std::fabs(distance - u) <= tolerance) ||
                   HitTestSegment(point, ringEnd, endOnCircle, tolerance) ||
                   HitTestSegment(point, ringStart, startOnCircle, tolerance);
        }
        default:
            return false;
    }
}

int C2DCircleShape::HitTestRect(const CRect2D& planRect) const {
    const CRect2D box(m_left, -static_cast<double>(m_top), m_right, -static_cast<double>(m_bottom));
    if (!box.Overlaps(planRect)) {
        return 0;
    }
    const POINT centre = GetCenter().ToPoint();
    const CVector2D c(centre);
    // Whole units, as the sampling has always used.
    const double rx = static_cast<double>(std::llabs(int64_t{m_left} - m_right) / 2);
    const double ry = static_cast<double>(std::llabs(int64_t{m_top} - m_bottom) / 2);
    const CVector2D s(GetStartPoint());
    const CVector2D e(GetEndPoint());
    double from = 0.0;
    double to = 360.0;
    if (m_kind != kCircle) {
        // Clockwise on the screen from the start to the end.
        from = (s - c).Scale(1.0, -1.0).GetPositiveAngleDegrees();
        to = (e - c).Scale(1.0, -1.0).GetPositiveAngleDegrees();
        if (from > to) {
            from -= 360.0;
        }
    }
    // A full circle tests 361 samples, both 0 and 360. Each sample is turned back to plan y for
    // the test.
    for (double a = from; a <= to; a += 1.0) {
        const CVector2D q = c + GetEllipsePoint(rx, ry, a);
        if (planRect.Contains(q.x, -q.y)) {
            return 1;
        }
    }

    const CRect2D selection = planRect.GetNormalized();
    const CVector2D cPlan = c.Scale(1.0, -1.0);
    const CVector2D sPlan = s.Scale(1.0, -1.0);
    const CVector2D ePlan = e.Scale(1.0, -1.0);
    // When no sample fell inside, pies and chords may still cross the selection with their
    // straight edges; arcs and circles miss.
    switch (m_kind) {
        case kPie:
            return SegmentIntersectsRect(selection, cPlan, sPlan) ||
                           SegmentIntersectsRect(selection, cPlan, ePlan)
                       ? 1
                       : 0;
        case kChord:
            return SegmentIntersectsRect(selection, sPlan, ePlan) ? 1 : 0;
        default:
            return 0;
    }
}
