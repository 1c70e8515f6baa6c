#pragma once

#include "foundation/Vector2D.h"

// Line and segment meetings of the plan tools, in any one coordinate system.
// Directions whose cross product is at most 0.01 count as parallel.

// Where the lines through p0-p1 and p2-p3 meet; p1 when they are parallel.
CVector2D IntersectLines(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                         const CVector2D& p3);

// 1 when the lines meet at a point no farther from either end of each
// segment than that segment is long. `out` takes the lines' meeting point
// whenever they are not parallel, even when the result is 0.
int IntersectSegments(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                      const CVector2D& p3, CVector2D& out);

// 0 when the segments p0-p1 and p2-p3 cannot meet (either one has both ends
// strictly on one side of the other's line, or on one line they lie apart);
// 1 when they cross or touch, end to end included; 2 when they overlap on
// one line.
int ClassifySegmentIntersection(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                                const CVector2D& p3);
