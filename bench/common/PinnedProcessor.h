#pragma once

// Keeps the calling thread on the processor it runs on now. A short
// benchmark moved between processors mid-run starts again with cold caches,
// and the side with the larger working set pays more for it, so its ratio
// drifts from run to run with the scheduler rather than with the code.

#include <sched.h>

namespace bench {

inline void PinToCurrentProcessor() {
    const int processor = sched_getcpu();
    if (processor < 0) {
        return;
    }
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    sched_setaffinity(0, sizeof only, &only);
}

}  // namespace bench
