#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "foundation/WallFaceItem.h"

// The point a twin's anchor names: the first outline point of a polygon,
// else the first corner; null for a polygon without points.
const CVector2F* TwinAnchorPoint(const WallFaceItem& item);

// The items of a surface found by what their twins know of them (face,
// other face, kind and anchor), so that pairing every hole of a face with
// its twin does not walk the whole item list once per hole. Answers as
// CWallObject::FindTwinItem does while no item is added, removed or moved.
class CTwinItemIndex {
public:
    explicit CTwinItemIndex(const std::list<std::unique_ptr<WallFaceItem>>& items);

    // The first item in list order that is item's twin; null when none is.
    [[nodiscard]] WallFaceItem* FindTwin(const WallFaceItem& item) const;

private:
    struct Entry {
        uint64_t key = 0;
        std::size_t order = 0;
        WallFaceItem* item = nullptr;
    };
    std::vector<Entry> m_entries;
};
