// An RGBA colour of four floats (r, g, b, a), usually in 0..1; a plain value: trivially
// copyable, standard layout, in the engine's field order. == compares exactly (as hashing
// does). Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Color White() { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
    static constexpr Color Black() { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    static constexpr Color Red() { return { 1.0f, 0.0f, 0.0f, 1.0f }; }
    static constexpr Color Green() { return { 0.0f, 1.0f, 0.0f, 1.0f }; }
    static constexpr Color Blue() { return { 0.0f, 0.0f, 1.0f, 1.0f }; }
    static constexpr Color Cyan() { return { 0.0f, 1.0f, 1.0f, 1.0f }; }
    static constexpr Color Magenta() { return { 1.0f, 0.0f, 1.0f, 1.0f }; }
    static constexpr Color Yellow() { return { 1.0f, 0.921568632f, 0.0156862754f, 1.0f }; }
    static constexpr Color Gray() { return { 0.5f, 0.5f, 0.5f, 1.0f }; }
    static constexpr Color Clear() { return { 0.0f, 0.0f, 0.0f, 0.0f }; }

    // Perceived brightness (0.299 r + 0.587 g + 0.114 b).
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // t is clamped to 0..1.
    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);

    int32_t GetHashCode() const;

    friend constexpr Color operator+(Color a, Color b) { return { a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a }; }
    friend constexpr Color operator-(Color a, Color b) { return { a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a }; }
    friend constexpr Color operator*(Color a, Color b) { return { a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a }; }
    friend constexpr Color operator*(Color a, float d) { return { a.r * d, a.g * d, a.b * d, a.a * d }; }
    friend constexpr Color operator*(float d, Color a) { return a * d; }
    friend constexpr Color operator/(Color a, float d) { return { a.r / d, a.g / d, a.b / d, a.a / d }; }
    friend constexpr bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

} // namespace platform
