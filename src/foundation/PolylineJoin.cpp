#include "foundation/PolylineJoin.h"

#include <algorithm>
#include <array>

void JoinPolylineAtNearestEnds(std::vector<CVector2D>& first,
                               const std::vector<CVector2D>& second) {
    if (second.empty() || &first == &second) {
        return;
    }
    if (first.empty()) {
        first = second;
        return;
    }
    const std::array<double, 4> distances{
        (first.back() - second.front()).GetLength(),
        (first.back() - second.back()).GetLength(),
        (first.front() - second.front()).GetLength(),
        (first.front() - second.back()).GetLength(),
    };
    // min_element keeps the earliest of equal distances.
    const auto choice = std::min_element(distances.begin(), distances.end()) - distances.begin();
    if (choice == 2 || choice == 3) {
        std::reverse(first.begin(), first.end());
    }
    if (choice == 1 || choice == 3) {
        first.insert(first.end(), second.rbegin(), second.rend());
    } else {
        first.insert(first.end(), second.begin(), second.end());
    }
}
