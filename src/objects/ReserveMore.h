#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Room for extra more values in one allocation, growing at least twofold so
// that repeated cuts of one surface keep amortised growth.
template <typename T>
void ReserveMore(std::vector<T>& values, std::size_t extra) {
    if (values.size() + extra > values.capacity()) {
        values.reserve(std::max(values.size() + extra, 2 * values.capacity()));
    }
}
