/*
 * Produces pseudo-random integers from one shared 64-bit state: seeding sets it, and each draw
 * advances it by shifts and xors.
 */
#include "platform/math/Random.h"

namespace platform {

void Random::InitState(int32_t seed)
{
    // Any seed, zero included, gives a non-zero state.
    s_state = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 1 | 1u) * 0x9E3779B97F4A7C15ull;
}

uint64_t Random::Next()
{
    s_state ^= s_state >> 12;
    s_state ^= s_state << 25;
    s_state ^= s_state >> 27;
    return s_state * 0x2545F4914F6CDD1Dull;
}

// An empty range uses up no draw. The span is taken in 64 bits because the full int32_t range
// would overflow. For 5 to 8 the span is 3, and a draw of 10 gives 5 + 1 = 6.
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

} // namespace platform
