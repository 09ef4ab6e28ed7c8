#pragma once
// The particles' own random numbers (PCG32). The game's draws come from the C
// library's lrand48, whose sequence must not be disturbed by the engine.

#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0x2545F4914F6CDD1DULL) { reseed(seed); }
    void reseed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Uniform in [-1, 1).
    float minusOneToOne() { return float(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint64_t state_ = 0;
};

}  // namespace engine
