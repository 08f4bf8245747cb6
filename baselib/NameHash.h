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

} // namespace detail

// Four units per step on little-endian machines: the folding is done for all four at once,
// which keeps the work per unit (and so a lookup's instruction count) small.
constexpr uint32_t NameHash(std::u16string_view name)
{
    uint32_t h = kEmptyNameHash;
    size_t i = 0;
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
