#include "platform/math/Random.h"

namespace platform {

namespace {

struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    Random::Source* source = nullptr;
};

State Seeded(int32_t seed)
{
    State s;
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State& TheState()
{
    static State s = Seeded(0);
    return s;
}

uint32_t Next()
{
    State& s = TheState();
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

} // namespace

void Random::InitState(int32_t seed)
{
    Source* source = TheState().source;
    TheState() = Seeded(seed);
    TheState().source = source;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive)
{
    if (Source* s = TheState().source)
        return s->Range(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + Next() % span);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (Source* s = TheState().source)
        return s->Range(minInclusive, maxInclusive);
    // 23 random bits over 2^23 - 1 steps: 0 and 1 are both reachable.
    const float t = static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
    if (t >= 1.0f)
        return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::SetSource(Source* source) { TheState().source = source; }

} // namespace platform
