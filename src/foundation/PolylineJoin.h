#pragma once

#include <vector>

#include "foundation/Vector2D.h"

// Appends the second polyline to the first where their ends lie nearest,
// turning either round as needed; both meeting points stay. Of equally near
// pairs of ends the first in the order last-first, last-last, first-first,
// first-last wins. An empty first polyline takes a copy of the second.
void JoinPolylineAtNearestEnds(std::vector<CVector2D>& first, const std::vector<CVector2D>& second);
