// A 4D vector of four floats (x, y, z, w), a plain value: trivially copyable, standard
// layout, in the engine's field order. == compares exactly (as hashing does); ApproxEquals
// is the engine's tolerant comparison. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Vector4 Zero() { return { 0.0f, 0.0f, 0.0f, 0.0f }; }
    static constexpr Vector4 One() { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
    // w is 0 (a direction); pass 1 for a point.
    static constexpr Vector4 FromVector3(Vector3 v, float w = 0.0f) { return { v.x, v.y, v.z, w }; }
    constexpr Vector3 ToVector3() const { return { x, y, z }; }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const;
    // The unit vector in the same direction; zero when the magnitude is below 1e-5.
    Vector4 Normalized() const;

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Scale(Vector4 a, Vector4 b) { return { a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w }; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    // Equal when the difference is shorter than 1e-5.
    static bool ApproxEquals(Vector4 a, Vector4 b);

    int32_t GetHashCode() const;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return { a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w }; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return { a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w }; }
    friend constexpr Vector4 operator-(Vector4 a) { return { -a.x, -a.y, -a.z, -a.w }; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return { a.x * d, a.y * d, a.z * d, a.w * d }; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return { a.x / d, a.y / d, a.z / d, a.w / d }; }
    Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

} // namespace platform
