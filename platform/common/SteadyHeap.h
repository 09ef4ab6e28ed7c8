#pragma once
// The C library's heap kept steady over a long play, on the hosts that run on
// glibc (desktop, headless); elsewhere (Android's libc, the browser) these do
// nothing.
//
// Without them the process's memory wanders upward round after round while
// what is in use stays flat: glibc raises its threshold for giving a large
// block a mapping of its own each time such a block is freed, so after the
// first screens the pictures (hundreds of KiB to MiB each, freed at every
// change of screen) come from the heap, and the holes they and the smaller
// blocks leave in it are kept by the process.

#include <cstddef>

namespace hostcommon {

// Call first thing in main: from then on every block of 128 KiB or more has a
// mapping of its own, returned whole when it is freed.
void steadyHeap();

// Gives the heap's free pages back to the system.
void trimHeap();

// Trims the heap once the pictures of a screen that has gone are gone too: the
// cache lets them go when a change of screen ends, their GPU copies go at the
// end of the frame after.
class HeapKeeper {
public:
    // Call at the end of every frame with the number of cached pictures.
    void frameEnded(size_t pictures);

private:
    size_t last_ = 0;
    bool due_ = false;
};

}  // namespace hostcommon
