#pragma once

// The outline a person leaves by clicking round a room three times before
// closing a thick wall: the inner rectangle three times over, then the outer
// one three times back (26 points).

#include <vector>

#include "foundation/Vector2D.h"

inline std::vector<CVector2D> OutlineLaidOverItself(const std::vector<CVector2D>& inner,
                                                    const std::vector<CVector2D>& outer) {
    std::vector<CVector2D> outline;
    for (int lap = 0; lap < 3; ++lap) {
        outline.insert(outline.end(), inner.begin(), inner.end());
    }
    outline.push_back(inner.front());
    std::vector<CVector2D> back;
    for (int lap = 0; lap < 3; ++lap) {
        back.insert(back.end(), outer.begin(), outer.end());
    }
    back.push_back(outer.front());
    outline.insert(outline.end(), back.rbegin(), back.rend());
    return outline;
}
