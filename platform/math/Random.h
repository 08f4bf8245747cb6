// The engine's shared random generator: a xorshift128 state seeded with InitState (seed 0 at
// start, so runs are repeatable), integer ranges with the upper end excluded, float ranges
// with both ends included. Tests may put a source of their own in its place to script and
// count the draws. Main thread only: plain static state.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    // A replacement of the generator (tests).
    class Source {
    public:
        virtual ~Source() = default;
        virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
        virtual float Range(float minInclusive, float maxInclusive) = 0;
    };

    static void InitState(int32_t seed);
    // A number in [min, max); min when max <= min.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A number in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Range(0.0f, 1.0f).
    static float value() { return Range(0.0f, 1.0f); }

    // Null puts the generator back. The source must outlive its use.
    static void SetSource(Source* source);
    // The sequence a fresh test starts from.
    static void ResetForTests() { InitState(1); }
};

} // namespace platform
