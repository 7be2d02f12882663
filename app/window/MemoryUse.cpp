#include "app/window/MemoryUse.h"

#include <malloc.h>

void returnLargeBuffersToTheSystem() {
    // A column of a million rows takes several megabytes; small blocks stay
    // in the heap, where they are cheap.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
}
