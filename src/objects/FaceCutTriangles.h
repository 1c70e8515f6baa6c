#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vector2F.h"
#include "objects/ItemReachTree.h"

// The triangles of a face while its items are cut from it one after
// another. Each triangle waits as a candidate of the next item it reaches,
// so that an item looks only at the triangles near it rather than at the
// whole face. Removed triangles stay in place, marked, so that the rest
// keep the order in which a single list would hold them.
class CFaceCutTriangles {
public:
    CFaceCutTriangles(const CItemReachTree& reach, std::size_t itemCount);

    // Adds the triangles (three points each), to be met by the items from
    // `firstItem` on.
    void Add(std::span<const CVector2F> points, std::size_t firstItem);
    // The triangle waits for the next item from `firstItem` on that it
    // reaches.
    void PassOn(uint32_t triangle, std::size_t firstItem);
    void Remove(uint32_t triangle) { m_removed[triangle] = 1; }

    // The triangles waiting for the item, in the order they were added;
    // none waits for the item afterwards. Held until the next call.
    std::span<const uint32_t> TakeCandidatesOf(std::size_t item);
    const CVector2F* Points(uint32_t triangle) const { return &m_points[3 * triangle]; }
    // Whether a triangle held has a point no cut can work with.
    bool HoldsUnusablePoints() const { return m_holdsUnusable; }

    // The triangles still held, in order.
    std::vector<CVector2F> Remaining() const;

private:
    const CItemReachTree& m_reach;
    std::vector<CVector2F> m_points;
    std::vector<uint8_t> m_removed;
    bool m_holdsUnusable = false;
    // Each triangle waits for one item at most: the items' waiting lists
    // are linked through the triangles, so that no item holds a list of
    // its own.
    static constexpr uint32_t kNoTriangle = UINT32_MAX;
    std::vector<uint32_t> m_firstWaiting;
    std::vector<uint32_t> m_nextWaiting;
    std::vector<uint32_t> m_candidates;
};

// How far from an item's outline a triangle may lie and still be cut by
// it, on a face whose coordinates reach extent: the region test rounds
// points to hundredths, and the crossing tests in floats misjudge by a few
// float steps of the largest coordinate. Triangles beyond it are never
// offered to the item.
float CutReachMargin(float extent);

// Points a cut can work with: finite, and small enough to scale by 100
// into integers.
bool UsableCutPoints(std::span<const CVector2F> points);
