// A 3D vector of three floats (x, y, z), a plain value: trivially copyable, standard layout,
// in the engine's field order. == compares exactly (as hashing does); ApproxEquals is the
// engine's tolerant comparison. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Vector3 Zero() { return { 0.0f, 0.0f, 0.0f }; }
    static constexpr Vector3 One() { return { 1.0f, 1.0f, 1.0f }; }
    static constexpr Vector3 Up() { return { 0.0f, 1.0f, 0.0f }; }
    static constexpr Vector3 Down() { return { 0.0f, -1.0f, 0.0f }; }
    static constexpr Vector3 Right() { return { 1.0f, 0.0f, 0.0f }; }
    static constexpr Vector3 Left() { return { -1.0f, 0.0f, 0.0f }; }
    static constexpr Vector3 Forward() { return { 0.0f, 0.0f, 1.0f }; }
    static constexpr Vector3 Back() { return { 0.0f, 0.0f, -1.0f }; }

    static constexpr Vector3 FromVector2(Vector2 v) { return { v.x, v.y, 0.0f }; }
    constexpr Vector2 ToVector2() const { return { x, y }; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const;
    // The unit vector in the same direction; zero when the magnitude is below 1e-5.
    Vector3 Normalized() const;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    // Angle between the two directions in degrees, 0 when either is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Equal when the difference is shorter than 1e-5.
    static bool ApproxEquals(Vector3 a, Vector3 b);

    int32_t GetHashCode() const;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend constexpr Vector3 operator-(Vector3 a) { return { -a.x, -a.y, -a.z }; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return { a.x * d, a.y * d, a.z * d }; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return { a.x * d, a.y * d, a.z * d }; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return { a.x / d, a.y / d, a.z / d }; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

} // namespace platform
