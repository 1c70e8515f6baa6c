#pragma once

#include <cstddef>
#include <list>

#include "objects/DxfLineSegment.h"

// The plan view's network of merged plan line segments, built on demand by
// the grow-structure tool and dropped whenever a plan line may have changed.
// Crossings point at other segments of the list, so the list never moves
// its elements.
class CLineSegmentCache {
public:
    // Lines (7), rectangles (8), circles and arcs (9), curves (10) and the
    // base drawing (19) feed the network.
    static bool DependsOnType(int type);

    // Empties the cache when the type feeds it.
    void Invalidate(int type);

    bool IsEmpty() const { return m_segments.empty(); }
    std::list<DxfLineSegment>& Segments() { return m_segments; }
    const std::list<DxfLineSegment>& Segments() const { return m_segments; }

    // The network only holds the lines of one storey: a walk or a floor
    // switch leaves the cache for another one.
    bool IsBuiltFor(int storey) const { return !m_segments.empty() && m_storey == storey; }
    // The segments now in the list are those of the storey.
    void SetBuilt(int storey, std::size_t crossings) {
        m_storey = storey;
        m_crossings = crossings;
    }
    // Crossing entries over all segments when it was built: the longest
    // walk around a region.
    std::size_t GetCrossingCount() const { return m_crossings; }

private:
    std::list<DxfLineSegment> m_segments;
    int m_storey = 0;
    std::size_t m_crossings = 0;
};
