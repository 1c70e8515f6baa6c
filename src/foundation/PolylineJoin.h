#pragma once

#include <vector>

#include "foundation/Vector2D.h"

// Appends the second polyline to the first so that their nearest ends meet:
// of the distances last-first, last-last, first-first and first-last (in
// that order, an earlier one winning a tie) the smallest decides whether the
// second and/or the first list is reversed before the append. Both meeting
// points are kept. An empty first list receives a copy of the second.
void JoinPolylineAtNearestEnds(std::vector<CVector2D>& first, const std::vector<CVector2D>& second);
