// The 32-bit name hash by which the base library names objects: start 5381; for each UTF-16
// unit, with 'A'..'Z' folded to lower case, h = h * 17 XOR unit (wrapping). A null name
// hashes like the empty one. Folding ASCII case lets one hash serve exact and ignore-case
// lookups. Pure; any thread.
#pragma once

#include "baselib/TextRules.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace baselib {

class StringReference;

inline constexpr uint32_t kEmptyNameHash = 5381;

namespace detail {

// Adds 32 to each of four 16-bit lanes that holds 'A'..'Z'; other lanes stay as they are.
constexpr uint64_t FoldAsciiLanes(uint64_t lanes)
{
    constexpr uint64_t kHigh = 0x8000800080008000ull;
    const uint64_t low = lanes & ~kHigh;
    const uint64_t atLeastA = low + 0x7FBF7FBF7FBF7FBFull;   // lane's high bit: low >= 65
    const uint64_t pastZ = low + 0x7FA57FA57FA57FA5ull;      // lane's high bit: low >= 91
    const uint64_t upper = atLeastA & ~pastZ & ~lanes & kHigh;
    return lanes + (upper >> 10);
}

#if defined(__SSE2__)
// The eight 16-bit lanes with 'A'..'Z' folded to lower case.
inline __m128i FoldAsciiUnits(__m128i units)
{
    const __m128i shifted = _mm_add_epi16(units, _mm_set1_epi16(static_cast<short>(0x8000 - 'A')));
    const __m128i upper = _mm_cmplt_epi16(shifted, _mm_set1_epi16(static_cast<short>(-0x8000 + 26)));
    return _mm_add_epi16(units, _mm_and_si128(upper, _mm_set1_epi16(32)));
}
#endif

} // namespace detail

// Names of eight units or more are folded eight units at a time (the last eight read again
// for the rest), so each unit costs one multiply and one XOR on the serial chain and few
// instructions besides: a lookup then leaves the processor room to overlap the next one.
// Shorter names, on little-endian machines, fold four units per step: the folding is done for all four at once,
// which keeps the work per unit (and so a lookup's instruction count) small.
constexpr uint32_t NameHash(std::u16string_view name)
{
    uint32_t h = kEmptyNameHash;
    size_t i = 0;
#if defined(__SSE2__)
    if (!std::is_constant_evaluated() && name.size() >= 8) {
        alignas(16) uint16_t folded[8];
        // A multiplier the compiler cannot see through stays one multiply instruction
        // instead of a shift and an add: fewer instructions per unit.
        uint32_t m17 = 17;
        asm("" : "+r"(m17));
        for (; i + 8 <= name.size(); i += 8) {
            _mm_store_si128(reinterpret_cast<__m128i*>(folded),
                detail::FoldAsciiUnits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + i))));
            for (size_t k = 0; k < 8; ++k)
                h = (h * m17) ^ folded[k];
        }
        if (i < name.size()) {
            _mm_store_si128(reinterpret_cast<__m128i*>(folded),
                detail::FoldAsciiUnits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + name.size() - 8))));
            for (size_t k = 8 - (name.size() - i); k < 8; ++k)
                h = (h * m17) ^ folded[k];
        }
        return h;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (!std::is_constant_evaluated()) {
            for (; i + 4 <= name.size(); i += 4) {
                uint64_t lanes = 0;
                std::memcpy(&lanes, name.data() + i, sizeof lanes);
                lanes = detail::FoldAsciiLanes(lanes);
                h = (h * 17u) ^ static_cast<uint32_t>(lanes & 0xFFFFu);
                h = (h * 17u) ^ static_cast<uint32_t>((lanes >> 16) & 0xFFFFu);
                h = (h * 17u) ^ static_cast<uint32_t>((lanes >> 32) & 0xFFFFu);
                h = (h * 17u) ^ static_cast<uint32_t>(lanes >> 48);
            }
        }
    }
    for (; i < name.size(); ++i)
        h = (h * 17u) ^ static_cast<uint32_t>(FoldAscii(name[i]));
    return h;
}

inline uint32_t NameHashOf(const NullableText& name) { return name ? NameHash(*name) : kEmptyNameHash; }
// 5381 for a null reference.
uint32_t NameHash(const StringReference& name);

} // namespace baselib
