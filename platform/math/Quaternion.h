// A rotation as a unit quaternion (x, y, z, w), a plain value: trivially copyable, standard
// layout, in the engine's field order. Euler angles are in degrees and apply about z, then
// x, then y, as the engine's do. == compares exactly; ApproxEquals is the engine's tolerant
// comparison (the rotations nearly agree). Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Quaternion Identity() { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation by angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Looks along forward with up as near the y axis as possible; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Euler angles in degrees, each in [0, 360), that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static bool ApproxEquals(Quaternion a, Quaternion b);

    int32_t GetHashCode() const;

    // Rotation composition: (a * b) rotates by b first, then by a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

} // namespace platform
