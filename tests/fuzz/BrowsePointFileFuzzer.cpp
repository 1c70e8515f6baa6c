// A walk-through path file read into browse points: no more points than the
// bytes can hold, every value usable by playback, and a path that reads must
// write and read back with as many points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzInputFile.h"
#include "view3d/BrowsePointFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BrowsePointFileContent read =
        ReadBrowsePointFile(WriteFuzzInput("input.mmv", data, size));
    const int count = read.points.GetCount();
    if (static_cast<std::size_t>(count) * kMinBytesPerBrowsePoint > size) {
        std::abort();
    }
    for (int i = 0; i < count; ++i) {
        const BrowsePoint point = read.points.GetPoint(i);
        if (!(point.seconds >= kMinBrowseSeconds && point.seconds <= kMaxBrowseSeconds) ||
            !std::isfinite(point.pose.heading) || !std::isfinite(point.pose.x)) {
            std::abort();
        }
        if (PrepareSegment(read.points, i).frames < 1) {
            std::abort();
        }
    }
    if (count == 0) {
        return 0;
    }
    const auto copy = FuzzScratchFolder() / "copy.mmv";
    if (!WriteBrowsePointFile(copy, read.points) ||
        ReadBrowsePointFile(copy).points.GetCount() != count) {
        std::abort();
    }
    CountExportFrames(read.points);
    return 0;
}
