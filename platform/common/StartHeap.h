#pragma once
// The C library's heap during a host's start, on glibc (elsewhere it does
// nothing).
//
// A page's first touch is a fault that costs microseconds (more on a virtual
// machine), and the start touches thousands: its large blocks (textures, the
// screen) each had a mapping of their own, and the heap was trimmed and grown
// again as the first pictures came and went. One arena serves every thread
// (the driver's too), for the whole run. From the start until end(): blocks
// below kLargestHeapBlock from the heap, the heap never trimmed, and grown at
// once by the bytes asked for; end() puts back steadyHeap()'s settings and
// gives what the start did not use back to the system. The grown pages are
// not touched ahead: faulting them in on a thread of its own while the GL
// driver maps its libraries held the driver's load back by more than it saved.

#include <cstddef>

namespace hostcommon {

class StartHeap {
public:
    // The most glibc takes from the heap rather than a mapping of its own.
    static constexpr size_t kLargestHeapBlock = size_t(32) << 20;
    // About what the headless start takes from the heap by its first frame.
    static constexpr size_t kStartBytes = size_t(31) << 20;

    // Call first thing in main, before any thread starts (a thread keeps the
    // arena it first allocates from), after steadyHeap().
    explicit StartHeap(size_t bytes = kStartBytes);
    ~StartHeap();
    StartHeap(const StartHeap&) = delete;
    StartHeap& operator=(const StartHeap&) = delete;

    // Back to steadyHeap()'s settings, the unused part given back. Once; later
    // calls do nothing.
    void end();

    // The bytes the heap grew by (0 where the heap cannot be grown so, as under
    // a sanitizer's allocator).
    size_t grown() const { return grown_; }

private:
    size_t grown_ = 0;
    bool ended_ = false;
};

}  // namespace hostcommon
