#include "platform/common/StartHeap.h"

#include <cstdint>
#include <cstdlib>

#include "platform/common/SteadyHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace hostcommon {

namespace {

#if defined(__GLIBC__)
// Linux 5.14: faults pages in as a write would, without writing, so memory
// other threads already use is left as it is.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// glibc's own default, in force once the start is over.
constexpr int kSteadyTrimThreshold = 128 * 1024;
// Short enough that a thread mapping a library waits little for the lock the
// kernel holds while it faults in a chunk.
constexpr size_t kWarmChunk = 16 * 1024;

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
    mallopt(M_TRIM_THRESHOLD, int(kLargestHeapBlock) * 4);
    if (bytes == 0 || bytes >= kLargestHeapBlock) return;
    char* before = static_cast<char*>(sbrk(0));
    // volatile: a block freed unused is otherwise never asked for at all.
    void* volatile block = std::malloc(bytes);
    if (!block) return;
    *static_cast<volatile char*>(block) = 0;
    std::free(block);
    char* after = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1) || after <= before) return;
    const uintptr_t first =
        (reinterpret_cast<uintptr_t>(before) + pageSize() - 1) & ~(pageSize() - 1);
    const uintptr_t last = reinterpret_cast<uintptr_t>(after) & ~(pageSize() - 1);
    if (last <= first) return;
    start_ = reinterpret_cast<char*>(first);
    grown_ = size_t(last - first);
#else
    (void)bytes;
#endif
}

StartHeap::~StartHeap() {
    end();
}

void StartHeap::warm() {
#if defined(__GLIBC__)
    if (ended_ || warmer_.joinable() || grown_ == 0) return;
    char* start = start_;
    const size_t bytes = grown_;
    warmer_ = std::thread([start, bytes] {
        for (size_t done = 0; done < bytes; done += kWarmChunk) {
            const size_t n = bytes - done < kWarmChunk ? bytes - done : kWarmChunk;
            // An older kernel refuses: those pages fault in when first used, as before.
            if (madvise(start + done, n, MADV_POPULATE_WRITE) != 0) return;
        }
    });
#endif
}

void StartHeap::end() {
    if (ended_) return;
    ended_ = true;
    if (warmer_.joinable()) warmer_.join();
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kSteadyTrimThreshold);
    steadyHeap();
    trimHeap();
#endif
}

}  // namespace hostcommon
