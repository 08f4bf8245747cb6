// A 2D vector of two floats (x, y), a plain value: trivially copyable, standard layout, in
// the engine's field order. == compares exactly (as hashing does); ApproxEquals is the
// engine's tolerant comparison. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Vector2 Zero() { return { 0.0f, 0.0f }; }
    static constexpr Vector2 One() { return { 1.0f, 1.0f }; }
    static constexpr Vector2 Up() { return { 0.0f, 1.0f }; }
    static constexpr Vector2 Right() { return { 1.0f, 0.0f }; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // The unit vector in the same direction; zero when the magnitude is below 1e-5.
    Vector2 Normalized() const;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Scale(Vector2 a, Vector2 b) { return { a.x * b.x, a.y * b.y }; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t }; }
    // Equal when the difference is shorter than 1e-5.
    static bool ApproxEquals(Vector2 a, Vector2 b);

    int32_t GetHashCode() const;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
    friend constexpr Vector2 operator-(Vector2 a) { return { -a.x, -a.y }; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return { a.x * d, a.y * d }; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return { a.x * d, a.y * d }; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return { a.x / d, a.y / d }; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

} // namespace platform
