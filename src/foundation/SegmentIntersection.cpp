/*
 * Finds where plan lines meet and classifies how segments meet, in doubles. IntersectLines and
 * IntersectSegments share the 0.01 parallel threshold, while ClassifySegmentIntersection uses
 * exact sign tests.
 */
#include "foundation/SegmentIntersection.h"

#include <cmath>

namespace {

constexpr double kParallelCross = 0.01;

}  // namespace

CVector2D IntersectLines(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                         const CVector2D& p3) {
    const CVector2D d1 = p1 - p0;
    const CVector2D d2 = p3 - p2;
    const double den = d1.Cross(d2);
    if (std::fabs(den) <= kParallelCross) {
        return p1;
    }
    // The determinant form gives the same point whichever sign convention Cross has. For
    // (0,0)-(2,2) and (0,2)-(2,0): den -8, c1 0, c2 4, so the result is (1,1).
    const double c1 = d1.Cross(p0);
    const double c2 = d2.Cross(p2);
    return {(c1 * d2.x - c2 * d1.x) / den, (c1 * d2.y - c2 * d1.y) / den};
}

int IntersectSegments(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                      const CVector2D& p3, CVector2D& out) {
    if (std::fabs((p1 - p0).Cross(p3 - p2)) <= kParallelCross) {
        return 0;
    }
    out = IntersectLines(p0, p1, p2, p3);
    // A point on the line lies between a segment's ends exactly when it is within the segment's
    // length of both ends, so no line parameter is needed.
    const double first = (p1 - p0).GetLength();
    const double second = (p3 - p2).GetLength();
    return IsWithinDistance(out, p0, first) && IsWithinDistance(out, p1, first) &&
                   IsWithinDistance(out, p2, second) && IsWithinDistance(out, p3, second)
               ? 1
               : 0;
}

int ClassifySegmentIntersection(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                                const CVector2D& p3) {
    const CVector2D d1 = p1 - p0;
    // A positive product means p2 and p3 are strictly on one side; an end lying on the line gives
    // zero and goes on.
    if ((p2 - p0).Cross(d1) * (p3 - p0).Cross(d1) > 0.0) {
        return 0;
    }
    const CVector2D d2 = p3 - p2;
    if ((p0 - p2).Cross(d2) * (p1 - p2).Cross(d2) > 0.0) {
        return 0;
    }
    if (d1.Cross(d2) != 0.0) {
        return 1;
    }
    // On one line: compare the midpoints' distance with the half lengths.
    const double apart = ((p0 + p1) * 0.5 - (p2 + p3) * 0.5).GetLength();
    const double reach = (d1.GetLength() + d2.GetLength()) / 2.0;
    if (apart > reach) {
        return 0;
    }
    // Equal values mean the segments meet end to end: 0-2 and 2-5 on one line give midpoints 1 and
    // 3.5, apart 2.5, reach (2 + 3) / 2 = 2.5, result 1.
    return apart == reach ? 1 : 2;
}
