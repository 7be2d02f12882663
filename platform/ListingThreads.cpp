/*
 * Counts the processors in the process's affinity mask, falling back to one thread.
 */
#include "platform/ListingThreads.h"

#include <algorithm>
#include <sched.h>

unsigned listingThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    return unsigned(std::max(1, CPU_COUNT(&allowed)));
}
