// An RGBA colour of four bytes (r, g, b, a), a plain value: trivially copyable, standard
// layout, in the engine's field order. Converts to and from Color: each channel is clamped
// to 0..1 and scaled to 0..255, rounding half to even. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Color.h"

#include <cstdint>

namespace platform {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static const lang::TypeInfo& StaticType();

    static Color32 FromColor(Color c);
    Color ToColor() const;
    // Channels interpolate and truncate towards zero; t is clamped to 0..1.
    static Color32 Lerp(Color32 a, Color32 b, float t);

    int32_t GetHashCode() const;

    friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

} // namespace platform
