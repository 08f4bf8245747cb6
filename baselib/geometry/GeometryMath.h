// Small arithmetic helpers of the geometry types: 32-bit integer sums that wrap around
// (written without signed overflow) and float-to-integer truncation that is defined for
// every input. Pure functions; any thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace baselib::geometry {

constexpr int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t WrapNeg(int32_t a)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// Truncating division; the one overflowing case (most negative value / -1) wraps to
// itself instead of trapping.
constexpr int32_t WrapDiv(int32_t a, int32_t b)
{
    if (b == -1)
        return WrapNeg(a);
    return a / b;
}

// Truncation toward zero. NaN and values outside the 32-bit range give the most negative
// value, as the processor's own conversion does, instead of undefined behaviour.
inline int32_t TruncToInt32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The engine's minimum and maximum: on a tie (or a NaN) GetMax answers the first argument
// and GetMin the second.
template <class T>
constexpr T MaxOf(T a, T b) { return a < b ? b : a; }
template <class T>
constexpr T MinOf(T a, T b) { return a < b ? a : b; }

} // namespace baselib::geometry
