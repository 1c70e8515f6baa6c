#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Vector2D.h"

// The undo snapshot of a shape's geometry: each class fills the leading
// values with its points as integers; the rest stay 0. A curve has more
// points than eight values hold: it keeps its control points, in plan
// coordinates, in the point list instead.
struct ShapeGeometryRecord {
    std::array<int32_t, 8> values{};
    std::optional<std::vector<CVector2D>> points;
};
