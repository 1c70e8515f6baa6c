/*
 * Combines the bounding boxes of a range of member pointers into one box, ignoring members whose
 * box is empty.
 */
#pragma once

#include <algorithm>

#include "objects/IntBoundingBox2D.h"

// The box around every member's non-empty box; empty when no member has one.
template <typename Members>
CIntBoundingBox2D UnionOfMemberBoxes(const Members& members) {
    CIntBoundingBox2D total;
    for (const auto* member : members) {
        const CIntBoundingBox2D box = member->GetBoundingBox();
        // A nonzero empty flag means the member has no box, so it neither starts nor widens the
        // total.
        if (box.empty != 0) {
            continue;
        }
        if (total.empty != 0) {
            // The first non-empty box is copied whole, so the default total's own coordinates
            // never enter the min and max.
            total = box;
            continue;
        }
        total.minX = std::min(total.minX, box.minX);
        total.minY = std::min(total.minY, box.minY);
        total.maxX = std::max(total.maxX, box.maxX);
        total.maxY = std::max(total.maxY, box.maxY);
    }
    return total;
}
