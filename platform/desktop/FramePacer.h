#pragma once
// Holds the loop to 60 frames a second of wall-clock time. How far the game
// advances is the frame clock's business (real time in 1/60 s steps), so pacing
// only decides when.

#include <cstdint>

namespace desktop {

class FramePacer {
public:
    // With vsync the swap already waits for the display; the pacer then only
    // holds back displays faster than 60 Hz.
    explicit FramePacer(bool vsync);
    // Sleeps until the next frame is due.
    void wait();

    static constexpr double kStep = 1.0 / 60.0;

private:
    bool vsync_;
    uint64_t frequency_;
    uint64_t due_;
};

}  // namespace desktop
