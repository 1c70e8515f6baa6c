#pragma once

// Keeps freed memory in the heap. Otherwise glibc hands a large array back
// to the system when it is freed and the next call pays page faults for it
// again, or not, depending on sizes crossing its adaptive thresholds: a
// benchmark whose sizes fall on either side of them measures the allocator's
// heuristics instead of the code. With the freed memory kept, every size
// and both sides run on warm memory.

#include <malloc.h>

namespace bench {

inline void KeepFreedMemoryInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace bench
