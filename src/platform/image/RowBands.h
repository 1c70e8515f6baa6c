#pragma once

#include <cstddef>
#include <functional>

namespace image {

// Runs work(begin, end) over the rows [0, rows), split into bands done on
// several threads at once when the rows hold enough bytes to pay for the
// threads; small pictures stay on the calling thread. Each row is in exactly
// one band, so work that writes only its own rows gives the same result
// either way.
void ForEachRowBand(int rows, std::size_t bytesPerRow,
                    const std::function<void(int begin, int end)>& work);

// How many bands ForEachRowBand makes of such rows.
int RowBandCount(int rows, std::size_t bytesPerRow);

}  // namespace image
