/*
 * Wraps two glibc heap calls and decides when to trim.
 */
#include "platform/common/SteadyHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hostcommon {

void steadyHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void HeapKeeper::frameEnded(size_t pictures) {
    // Tested before it is set, so trimming waits one more frame.
    if (due_) {
        trimHeap();
        due_ = false;
    }
    if (pictures < last_) due_ = true;
    last_ = pictures;
}

}  // namespace hostcommon
