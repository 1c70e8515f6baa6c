#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "foundation/Vector2F.h"

// Ear clipping of the face outlines and cut regions. Polygons are closed
// implicitly: the last point joins the first.

// Some point of the polygon, other than one exactly equal to a corner, lies in
// the triangle or on its edges. A degenerate (collinear) triangle contains
// every such point, so it is an ear only when nothing else is left.
bool PolygonHasPointInTriangle(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3,
                               std::span<const CVector2F> polygon);

// The work of one triangulation, counted so that its growth with the length
// of the outline can be checked the same on any machine and in any build.
struct TriangulationSteps {
    // Triangles the walk tried as an ear.
    std::size_t earTries = 0;
    // Points tested for lying in such a triangle.
    std::size_t pointTests = 0;
};

// Appends the triangles of a simple counter-clockwise (y up) polygon to
// `triangles`, three points each: in the polygon's turning direction when
// `keepOrder` is set, the other way round otherwise. A clockwise polygon has
// no ear and fails at once; callers orient first (OrientPolygon). On failure
// the triangles found so far stay appended, which the cutting relies on.
// Repeated points are kept and collinear triples count as ears. Fewer than
// three points succeed with no triangle. Every ear is tested against every
// point left, as the rule has it, tangled outlines too; but the walk skips
// the triangles known to be no ear and looks only at the points near a
// triangle, so outlines of many points take time near n log n; needle-thin
// triangles are tested against every point. A long run asks `keepGoing` now
// and then, and stops with a failure when it says no. `steps`, when given,
// receives what the run did.
bool TriangulatePolygon(std::span<const CVector2F> polygon, std::vector<CVector2F>& triangles,
                        bool keepOrder, const std::function<bool()>& keepGoing = {},
                        TriangulationSteps* steps = nullptr);
