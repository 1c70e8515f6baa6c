#pragma once

#include <vector>

#include "foundation/WallFaceItem.h"
#include "objects/WallObject.h"

// The holes cut in one face of a wall and not deleted, in the wall's order.
inline std::vector<const WallFaceItem*> HolesOnFace(const CWallObject& wall, int face) {
    std::vector<const WallFaceItem*> holes;
    for (const auto& item : wall.GetFaceItems()) {
        if (item->face == face && item->cutOut == 1 && item->deleted == 0) {
            holes.push_back(item.get());
        }
    }
    return holes;
}
