/*
 * Holds a face's triangles while items are cut from it, with a linked waiting list of triangles
 * for each item. Add appends triangles and passes each usable one to the first item it reaches
 * from firstItem on. The cutter takes an item's candidates, removes or passes on each one, and
 * finally collects Remaining.
 */
#include "objects/FaceCutTriangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "objects/ReserveMore.h"

namespace {

bool UsableCutPoint(const CVector2F& p) {
    constexpr float kLargest = 1.0e6f;
    // NaN fails both comparisons and infinities exceed the bound, so both make a point unusable.
    return std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest;
}

}  // namespace

bool UsableCutPoints(std::span<const CVector2F> points) {
    return std::all_of(points.begin(), points.end(), UsableCutPoint);
}

float CutReachMargin(float extent) {
    // The margin grows with the extent and is capped at 1: an extent of 1000 gives 0.052, and an
    // extent of 500000 gives 1.0.
    return std::min(1.0f, 0.05f + extent * 2.0e-6f);
}

CFaceCutTriangles::CFaceCutTriangles(const CItemReachTree& reach, std::size_t itemCount)
    : m_reach(reach), m_firstWaiting(itemCount, kNoTriangle) {}

void CFaceCutTriangles::Add(std::span<const CVector2F> points, std::size_t firstItem) {
    // Whole triangles only, into arrays sized once.
    const std::size_t count = points.size() / 3;
    const auto first = static_cast<uint32_t>(m_removed.size());
    ReserveMore(m_points, 3 * count);
    ReserveMore(m_removed, count);
    ReserveMore(m_nextWaiting, count);
    m_points.insert(m_points.end(), points.begin(), points.begin() + static_cast<long>(3 * count));
    m_removed.resize(first + count, 0);
    m_nextWaiting.resize(first + count, kNoTriangle);
    for (std::size_t t = 0; t < count; ++t) {
        const auto index = static_cast<uint32_t>(first + t);
        const CVector2F* v = Points(index);
        if (!UsableCutPoint(v[0]) || !UsableCutPoint(v[1]) || !UsableCutPoint(v[2])) {
            // Such a triangle stops the next cut, and so every later one: no
            // item needs to meet it.
            m_holdsUnusable = true;
            continue;
        }
        PassOn(index, firstItem);
    }
}

void CFaceCutTriangles::PassOn(uint32_t triangle, std::size_t firstItem) {
    const std::size_t item = m_reach.FirstTouched(Points(triangle), firstItem);
    if (item != CItemReachTree::kNone) {
        // The triangle is pushed onto the front of the item's list and its link is overwritten, so
        // it must not already be waiting; a triangle that reaches no item waits for none and stays
        // held.
        m_nextWaiting[triangle] = m_firstWaiting[item];
        m_firstWaiting[item] = triangle;
    }
}

std::span<const uint32_t> CFaceCutTriangles::TakeCandidatesOf(std::size_t item) {
    m_candidates.clear();
    for (uint32_t t = m_firstWaiting[item]; t != kNoTriangle; t = m_nextWaiting[t]) {
        m_candidates.push_back(t);
    }
    m_firstWaiting[item] = kNoTriangle;
    // Indices grow in add order, so sorting undoes the front insertion of PassOn.
    std::sort(m_candidates.begin(), m_candidates.end());
    return m_candidates;
}

std::vector<CVector2F> CFaceCutTriangles::Remaining() const {
    const auto count = static_cast<std::size_t>(std::count(m_removed.begin(), m_removed.end(), 0));
    std::vector<CVector2F> points;
    points.reserve(3 * count);
    for (uint32_t t = 0; t < m_removed.size(); ++t) {
        if (m_removed[t] == 0) {
            points.insert(points.end(), Points(t), Points(t) + 3);
        }
    }
    return points;
}
