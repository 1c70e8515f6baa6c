#pragma once

#include <vector>

#include "foundation/Vector2F.h"
#include "foundation/WallFaceItem.h"

// Where other parts of a surface outline meet a side face: openings and holes
// must not span such a junction, since the cutter would split them across two
// wall pieces. Positions are face x, measured from the face's end point.

// Side faces (face >= 2) run along the outline edge from point face - 2 to
// point (face - 1) mod n. Every outline point on the inner side whose foot on
// that edge lies strictly inside it, and whose perpendicular reaches the edge
// without crossing the outline, gives one position, in outline order. Cap
// faces have none.
std::vector<float> ComputeDivisionPositions(const std::vector<CVector2F>& outline, int face);

// A division position lies between x1 and x2, both ends included.
bool SpanCrossesDivision(float x1, float x2, const std::vector<float>& divisions);

// The shape of kind (rectangle or polygon edge: first to second; circle:
// centre first, rim point second) covers a division position.
bool ShapeCrossesDivision(int kind, const CVector2F& first, const CVector2F& second,
                          const std::vector<float>& divisions);

// Rectangles and circles by their corners, polygons by every edge including
// the closing one; split lines never cross.
bool ItemCrossesDivision(const WallFaceItem& item, const std::vector<float>& divisions);
