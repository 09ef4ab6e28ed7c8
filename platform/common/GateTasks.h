#pragma once
// The parental gate's tasks: a multiplication of two numbers from 3 to 9, a
// new one each time, never the one just shown. Drawn from a generator of the
// host's own, seeded from the system: the game's random draws (lrand48, never
// seeded) stay the platform's sequence whether or not a grown-up opened a
// store page.

#include <cstdint>
#include <random>

namespace hostui {

struct GateTask {
    int a = 0, b = 0;
    int answer() const { return a * b; }
    bool operator==(const GateTask& o) const { return a == o.a && b == o.b; }
};

class GateTasks {
public:
    static constexpr int kSmallest = 3;
    static constexpr int kLargest = 9;

    GateTasks();
    // Tests replay a known sequence, whatever was shown before.
    void seed(uint32_t seed) {
        generator_.seed(seed);
        last_ = GateTask();
    }
    GateTask next();

private:
    std::mt19937 generator_;
    GateTask last_;
};

}  // namespace hostui
