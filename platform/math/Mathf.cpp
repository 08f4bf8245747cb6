/*
 * Implements the scalar helpers, with the bit work done on unsigned values so that it wraps
 * instead of overflowing.
 */
#include "platform/math/Mathf.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace platform {

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

bool Mathf::Approximately(float a, float b)
{
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    // Around 1000 the tolerance is about 0.001; near zero the fixed floor takes over.
    return std::fabs(b - a) < std::fmax(0.000001f * scale, FLT_EPSILON * 8.0f);
}

float Mathf::Round(float value)
{
    // Follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int32_t Mathf::RoundToInt(float value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

int32_t Mathf::NextPowerOfTwo(int32_t value)
{
    // Unsigned arithmetic gives the same bits as the signed original without overflow.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    // Copies the top set bit into all lower ones: 5 starts as 4, becomes 7 and returns 8. The
    // initial minus one lets 8 stay 8.
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return static_cast<int32_t>(v + 1u);
}

int32_t Mathf::HashFloat(float value)
{
    if (value == 0.0f)
        value = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<int32_t>(bits);
}

int32_t Mathf::CombineHash(int32_t seed, float value)
{
    uint32_t h = static_cast<uint32_t>(seed);
    h ^= static_cast<uint32_t>(HashFloat(value)) + 0x9e3779b9u + (h << 6) + (h >> 2);
    return static_cast<int32_t>(h);
}

} // namespace platform
