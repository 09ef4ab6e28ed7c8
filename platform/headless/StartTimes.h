#pragma once
// When each step of the driver's start ended, for the benchmarks' breakdown of
// start to first frame. Each mark writes one line to standard error:
//
//   [start] STEP MS FAULTS
//
// MS is the steady clock in milliseconds (CLOCK_MONOTONIC, which the process
// that started the driver reads too, so it can add the time before main) and
// FAULTS the page faults the process has taken by then. Marks may come from any
// thread (the renderer starts on one of its own).

namespace headless {

class StartTimes {
public:
    // Off: marks write nothing.
    explicit StartTimes(bool on) : on_(on) {}
    void mark(const char* step) const;
    // Marks `step` the first time only.
    void markOnce(const char* step);

private:
    bool on_ = false;
    bool marked_ = false;
};

}  // namespace headless
