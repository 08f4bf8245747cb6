// The 32-bit name hash by which the base library names objects: start 5381; for each UTF-16
// unit, with 'A'..'Z' folded to lower case, h = h * 17 XOR unit (wrapping). A null name
// hashes like the empty one. Folding ASCII case lets one hash serve exact and ignore-case
// lookups. Pure; any thread.
#pragma once

#include "baselib/TextRules.h"

#include <cstdint>

namespace baselib {

class StringReference;

inline constexpr uint32_t kEmptyNameHash = 5381;

constexpr uint32_t NameHash(std::u16string_view name)
{
    uint32_t h = kEmptyNameHash;
    for (char16_t c : name)
        h = (h * 17u) ^ static_cast<uint32_t>(FoldAscii(c));
    return h;
}

inline uint32_t NameHashOf(const NullableText& name) { return name ? NameHash(*name) : kEmptyNameHash; }
// 5381 for a null reference.
uint32_t NameHash(const StringReference& name);

} // namespace baselib
