#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/draw/DrawTypes.h"

// Device points worked out from stored points, which a design file can put
// anywhere in the int range: the sums are taken in 64 bits and held to the
// int range instead of overflowing.

inline draw::Point SaturatedDrawPoint(int64_t x, int64_t y) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return {static_cast<int32_t>(std::clamp(x, low, high)),
            static_cast<int32_t>(std::clamp(y, low, high))};
}

// p - (dx, dy).
inline draw::Point OffsetDrawPoint(draw::Point p, int32_t dx, int32_t dy) {
    return SaturatedDrawPoint(int64_t{p.x} - dx, int64_t{p.y} - dy);
}

// The handle mirrored through its anchor: 2 anchor - handle.
inline draw::Point MirroredDrawPoint(draw::Point anchor, draw::Point handle) {
    return SaturatedDrawPoint(2 * int64_t{anchor.x} - handle.x, 2 * int64_t{anchor.y} - handle.y);
}
