// The heap during a host's start: large blocks from the heap and its top kept
// while the start lasts; afterwards the steady settings again (every large
// block a mapping of its own, returned whole) and the unused part given back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common/StartHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the sanitizers their allocator stands in for glibc's heap.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define GLIBC_HEAP 1
#else
#define GLIBC_HEAP 0
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef GLIBC_HEAP
#define GLIBC_HEAP 0
#endif
#endif

using hostcommon::StartHeap;

namespace {

#if GLIBC_HEAP
// Bytes in blocks that have a mapping of their own.
size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

// Bytes at the top of the heap that could be given back.
size_t keptTop() {
    return mallinfo2().keepcost;
}

// Whether a block of `bytes` got a mapping of its own.
bool mappedAlone(size_t bytes) {
    const size_t before = mappedBytes();
    void* volatile block = std::malloc(bytes);
    const bool alone = mappedBytes() > before;
    std::free(block);
    return alone;
}

TEST(StartHeap, LargeBlocksComeFromTheHeapOnlyWhileTheStartLasts) {
    StartHeap heap(size_t(8) << 20);
    ASSERT_GT(heap.grown(), 0u);
    EXPECT_GE(keptTop(), heap.grown() / 2) << "the grown part stays the heap's";
    struct Case {
        const char* what;
        size_t bytes;
    };
    const Case cases[] = {
        {"a texture", size_t(4) << 20}, {"a screen", 640 * 960 * 4}, {"a picture", 256 * 1024}};
    for (const Case& c : cases) EXPECT_FALSE(mappedAlone(c.bytes)) << c.what << " during the start";
    heap.end();
    for (const Case& c : cases) EXPECT_TRUE(mappedAlone(c.bytes)) << c.what << " after the start";
    EXPECT_LT(keptTop(), size_t(1) << 20) << "what the start did not use is given back";
}

TEST(StartHeap, EndsOnceAndWhenGone) {
    {
        StartHeap heap(size_t(4) << 20);
        ASSERT_GT(heap.grown(), 0u);
    }
    EXPECT_TRUE(mappedAlone(size_t(1) << 20));
    StartHeap heap(size_t(4) << 20);
    heap.end();
    heap.end();
    EXPECT_TRUE(mappedAlone(size_t(1) << 20));
}
#endif

}  // namespace
