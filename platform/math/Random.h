// The engine's random numbers, seedable so that tests see one sequence: Range(min, max) picks
// an integer in [min, max) with equal chance (min when max <= min). A 64-bit xorshift* state,
// seeded with 1 at start. Main thread only.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(int32_t seed);
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static void ResetForTests() { InitState(1); }

private:
    static uint64_t Next();
    static inline uint64_t s_state = 0x9E3779B97F4A7C15ull;
};

} // namespace platform
