// Scalar helpers shared by the math value types: angle constants, clamping, interpolation,
// the approximate float comparison the engine uses, powers of two and a float hash that
// agrees with ==. Pure functions: any thread may call them.
#pragma once

#include <cstdint>

namespace platform {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Tolerance of the vector comparisons (ApproxEquals) and of normalisation.
    static constexpr float kEpsilon = 0.00001f;

    static float Clamp(float value, float min, float max);
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    // t is clamped to 0..1.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal within a tolerance scaled by the operands' magnitude (at least 8 float epsilons).
    static bool Approximately(float a, float b);
    // Rounds half to even, as the engine's Round does.
    static float Round(float value);
    static int32_t RoundToInt(float value);

    // The smallest power of two not below value, by bit smearing on 32 bits: 0 for 0 and
    // negative values, INT_MIN above 2^30 and for INT_MIN itself.
    static int32_t NextPowerOfTwo(int32_t value);
    static bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

    // Hash of a float that agrees with ==: -0 and +0 hash alike.
    static int32_t HashFloat(float value);
    static int32_t CombineHash(int32_t seed, float value);
};

} // namespace platform
