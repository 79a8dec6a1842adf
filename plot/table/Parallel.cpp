/*
 * Counts the cores in the calling thread's affinity mask, or else the hardware's, and gives at
 * least 1.
 */
#include "plot/table/Parallel.h"

#include <sched.h>

std::size_t usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}
