/*
 * Joins two point lists end to end: it measures the four distances between their ends, turns round
 * whichever lists put the nearest pair at the seam, and appends the second to the first, so the
 * first is changed in place.
 */
#include "foundation/PolylineJoin.h"

#include <algorithm>
#include <array>
#include <cstddef>

void JoinPolylineAtNearestEnds(std::vector<CVector2D>& first,
                               const std::vector<CVector2D>& second) {
    if (second.empty()) {
        return;
    }
    if (first.empty()) {
        first = second;
        return;
    }
    // A polyline joined to itself is joined to a copy of itself.
    std::vector<CVector2D> addition = second;
    const std::array<double, 4> distances = {
        (first.back() - addition.front()).GetLength(),
        (first.back() - addition.back()).GetLength(),
        (first.front() - addition.front()).GetLength(),
        (first.front() - addition.back()).GetLength(),
    };
    // Example: first (0,0)-(1,0) and second (5,0)-(2,0) give distances 4, 1, 5, 2; index 1 wins,
    // the copy becomes (2,0)-(5,0) and the result (0,0),(1,0),(2,0),(5,0).
    const auto nearest = static_cast<std::size_t>(
        std::min_element(distances.begin(), distances.end()) - distances.begin());
    // Odd indexes meet at the second's back and indexes 2 and 3 at the first's front, so index 3
    // turns both round.
    if (nearest == 1 || nearest == 3) {
        std::reverse(addition.begin(), addition.end());
    }
    if (nearest == 2 || nearest == 3) {
        std::reverse(first.begin(), first.end());
    }
    first.insert(first.end(), addition.begin(), addition.end());
}
