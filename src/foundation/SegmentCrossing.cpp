/*
 * Gives the meeting point of two float segments' lines and whether the segments touch, using the
 * same exact side test as SegmentsCross.
 */
#include "foundation/SegmentCrossing.h"

bool IntersectFloatSegments(const CSegment2F& a, const CSegment2F& b, CVector2F& out) {
    const CVector2F d1 = a.end - a.start;
    const CVector2F d2 = b.end - b.start;
    const float denominator = d1.Cross(d2);
    // Only an exact zero counts as parallel, so nearly parallel segments go on and can give a
    // far-off point.
    if (denominator == 0.0f) {
        return false;
    }
    out = a.start + d1 * ((b.start - a.start).Cross(d2) / denominator);
    if (StrictlyOnOneSide(d1.Cross(b.end - a.start), d1.Cross(b.start - a.start))) {
        return false;
    }
    return !StrictlyOnOneSide(d2.Cross(a.end - b.start), d2.Cross(a.start - b.start));
}
