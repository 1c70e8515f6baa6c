/*
 * Indexes wall face items by a hash of face, other face, kind and anchor point, sorted so that a
 * twin lookup is a binary search and then a short scan over equal keys. The constructor keys each
 * item by its own faces. FindTwin keys the query with the faces swapped, so it lands on items
 * whose face is the query's twin face.
 */
#include "objects/TwinItemIndex.h"

#include <algorithm>
#include <bit>

namespace {

// Equal for the items FindTwin must compare; a collision only costs a
// comparison.
uint64_t TwinKey(int32_t face, int32_t otherFace, int32_t kind, const CVector2F& anchor) {
    // A running xor-then-multiply hash over the five 32-bit words.
    uint64_t key = 0xcbf29ce484222325ull;
    // Adding 0.0f turns -0.0f into +0.0f, so anchors that compare equal with == also hash equal.
    for (const uint32_t word :
         {static_cast<uint32_t>(face), static_cast<uint32_t>(otherFace),
          static_cast<uint32_t>(kind), std::bit_cast<uint32_t>(anchor.x + 0.0f),
          std::bit_cast<uint32_t>(anchor.y + 0.0f)}) {
        key = (key ^ word) * 0x100000001b3ull;
    }
    return key;
}

}  // namespace

const CVector2F* TwinAnchorPoint(const WallFaceItem& item) {
    if (item.kind == WallFaceItem::kPolygon) {
        return item.outline.empty() ? nullptr : &item.outline.front();
    }
    return &item.firstCorner;
}

CTwinItemIndex::CTwinItemIndex(const std::list<std::unique_ptr<WallFaceItem>>& items) {
    m_entries.reserve(items.size());
    std::size_t order = 0;
    for (const std::unique_ptr<WallFaceItem>& item : items) {
        // Polygons without outline points get no entry, so the dereference of TwinAnchorPoint in
        // FindTwin never meets null.
        if (const CVector2F* anchor = TwinAnchorPoint(*item)) {
            m_entries.push_back(
                {TwinKey(item->face, item->twinFace, item->kind, *anchor), order, item.get()});
        }
        ++order;
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        // Ties on the key keep list order, so the scan after lower_bound meets candidates in list
        // order.
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
}

WallFaceItem* CTwinItemIndex::FindTwin(const WallFaceItem& item) const {
    if (item.cutOut != 1) {
        return nullptr;
    }
    // Swapping face and twinFace makes this key equal to the one the twin was indexed under.
    const uint64_t key = TwinKey(item.twinFace, item.face, item.kind, item.anchor);
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& entry, uint64_t k) { return entry.key < k; });
    for (; at != m_entries.end() && at->key == key; ++at) {
        const WallFaceItem& other = *at->item;
        // Keys can collide, so each candidate is checked field by field, and the item itself is
        // skipped.
        if (&other != &item && other.kind == item.kind && other.face == item.twinFace &&
            other.twinFace == item.face && *TwinAnchorPoint(other) == item.anchor) {
            return at->item;
        }
    }
    return nullptr;
}
