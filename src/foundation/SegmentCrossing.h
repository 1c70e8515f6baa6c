#pragma once

#include "foundation/Segment2F.h"
#include "foundation/Vector2F.h"

// Exact float tests of the surface cutting; they must agree with each other
// bit for bit on the same points, so nothing here uses a tolerance.

// Two points whose sides of a line (cross products with its direction) are
// these lie strictly on one side of it.
inline bool StrictlyOnOneSide(float sideOfFirst, float sideOfSecond) {
    return sideOfFirst * sideOfSecond > 0.0f;
}

// The segments a1-a2 and b1-b2 cross. Touching at an interior point counts;
// a shared endpoint and a collinear overlap do not, so that the edges of one
// outline never cross their neighbours.
// Inline: the cutting tests each triangle side against each outline edge.
inline bool SegmentsCross(const CVector2F& a1, const CVector2F& a2, const CVector2F& b1,
                          const CVector2F& b2) {
    // Strictly on one side, or both on the line.
    const auto apart = [](float first, float second) {
        return StrictlyOnOneSide(first, second) || (first == 0.0f && second == 0.0f);
    };
    if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) {
        return false;
    }
    const CVector2F da = a2 - a1;
    if (apart(da.Cross(b2 - a1), da.Cross(b1 - a1))) {
        return false;
    }
    const CVector2F db = b2 - b1;
    return !apart(db.Cross(a1 - b1), db.Cross(a2 - b1));
}

// Parallel segments (direction cross product exactly 0) never meet and leave
// `out` alone. Otherwise `out` takes the lines' intersection, even when the
// segments miss, and the result says whether neither segment has both ends
// strictly on one side of the other's line (touching counts).
bool IntersectFloatSegments(const CSegment2F& a, const CSegment2F& b, CVector2F& out);
