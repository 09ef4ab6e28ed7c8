#include "platform/headless/StartTimes.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace headless {

void StartTimes::mark(const char* step) const {
    if (!on_) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    // One call a line, so lines from two threads never mix.
    std::fprintf(stderr, "[start] %s %.3f %ld\n", step, ms, usage.ru_minflt + usage.ru_majflt);
}

void StartTimes::markOnce(const char* step) {
    if (marked_) return;
    marked_ = true;
    mark(step);
}

}  // namespace headless
