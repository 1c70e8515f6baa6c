#include "platform/image/RowBands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace image {

namespace {

// Below this a band costs less than starting a thread for it.
constexpr std::size_t kBytesPerBand = std::size_t{4} << 20;
constexpr unsigned kMaxBands = 8;

// Runs work(band) for each band in [0, bands) at once, the calling thread
// taking band 0.
void RunBands(int bands, const std::function<void(int band)>& work) {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(std::max(bands - 1, 0)));
    for (int band = 1; band < bands; ++band) {
        try {
            threads.emplace_back(work, band);
        } catch (const std::system_error&) {
            // No thread to be had: the band is done here instead.
            work(band);
        }
    }
    if (bands > 0) {
        work(0);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

int RowBandCount(int rows, std::size_t bytesPerRow) {
    if (rows <= 0) {
        return 0;
    }
    const std::size_t bytes = static_cast<std::size_t>(rows) * bytesPerRow;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<std::size_t>(
        {std::size_t{cores}, std::size_t{kMaxBands}, static_cast<std::size_t>(rows),
         std::max<std::size_t>(1, bytes / kBytesPerBand)}));
}

void ForEachRowBand(int rows, std::size_t bytesPerRow,
                    const std::function<void(int begin, int end)>& work) {
    const int bands = RowBandCount(rows, bytesPerRow);
    if (bands <= 1) {
        if (rows > 0) {
            work(0, rows);
        }
        return;
    }
    RunBands(bands, [&](int band) {
        work(static_cast<int>(static_cast<long long>(rows) * band / bands),
             static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands));
    });
}

}  // namespace image
