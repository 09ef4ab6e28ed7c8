/*
 * Grows the heap by allocating and freeing one block, then measures the growth from the program
 * break before and after. The constructor's settings must come first, since they keep that block
 * on the heap and its pages there once freed; end(), which the destructor also calls, undoes this
 * once.
 */
#include "platform/common/StartHeap.h"

#include <cstdint>
#include <cstdlib>

#include "platform/common/SteadyHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace hostcommon {

namespace {

#if defined(__GLIBC__)
// glibc's own default, in force once the start is over.
constexpr int kSteadyTrimThreshold = 128 * 1024;

uintptr_t pageSize() {
    static const uintptr_t size = uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}
#endif

}  // namespace

StartHeap::StartHeap(size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, int(kLargestHeapBlock));
    // Four times 32 MiB is 128 MiB, more than the block below can be, so freeing it does not trim
    // the heap again.
    mallopt(M_TRIM_THRESHOLD, int(kLargestHeapBlock) * 4);
    // A block this large would get a mapping of its own and leave the heap as it was.
    if (bytes == 0 || bytes >= kLargestHeapBlock) return;
    char* before = static_cast<char*>(sbrk(0));
    // volatile: a block freed unused is otherwise never asked for at all.
    void* volatile block = std::malloc(bytes);
    if (!block) return;
    *static_cast<volatile char*>(block) = 0;
    std::free(block);
    char* after = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1) || after <= before) return;
    // Only whole pages count: with 4096-byte pages, a break moving from 0x1234 to 0x9800 gives
    // 0x2000 to 0x9000, so 0x7000 bytes.
    const uintptr_t first =
        (reinterpret_cast<uintptr_t>(before) + pageSize() - 1) & ~(pageSize() - 1);
    const uintptr_t last = reinterpret_cast<uintptr_t>(after) & ~(pageSize() - 1);
    if (last <= first) return;
    grown_ = size_t(last - first);
#else
    (void)bytes;
#endif
}

StartHeap::~StartHeap() {
    end();
}

void StartHeap::end() {
    if (ended_) return;
    ended_ = true;
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kSteadyTrimThreshold);
    steadyHeap();
    trimHeap();
#endif
}

}  // namespace hostcommon
