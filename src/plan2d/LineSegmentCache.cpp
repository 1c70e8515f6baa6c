/*
 * Drops the segment network and its crossing count when the changed type feeds plan lines.
 */
#include "plan2d/LineSegmentCache.h"

bool CLineSegmentCache::DependsOnType(int type) {
    return (type >= 7 && type <= 10) || type == 19;
}

void CLineSegmentCache::Invalidate(int type) {
    if (DependsOnType(type)) {
        m_segments.clear();
        m_crossings = 0;
    }
}
