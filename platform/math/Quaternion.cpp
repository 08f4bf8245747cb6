/*
 * Composes, converts and interpolates rotations held as four floats. The builders work with half
 * angles and, apart from the Euler product, normalise their axes or their result; most of the
 * other operations assume unit length and do not check it. A quaternion and its negation are the
 * same rotation, which is why the angle and both interpolations look at the sign of the dot
 * product. Euler and EulerAngles must keep the same axis order for the round trip to hold.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Quaternion> && std::is_standard_layout_v<Quaternion> && sizeof(Quaternion) == 16);

const lang::TypeInfo& Quaternion::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "Quaternion" });
    return type;
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

// Rotates without building a matrix: for a unit q this equals q * v * inverse(q), at the cost of
// two cross products.
Vector3 operator*(Quaternion q, Vector3 v)
{
    Vector3 u { q.x, q.y, q.z };
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    Quaternion qx { std::sin(hx), 0.0f, 0.0f, std::cos(hx) };
    Quaternion qy { 0.0f, std::sin(hy), 0.0f, std::cos(hy) };
    Quaternion qz { 0.0f, 0.0f, std::sin(hz), std::cos(hz) };
    // The right-hand factor acts first, so this turns about z, then x, then y. EulerAngles relies
    // on exactly this order.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 n = axis.Normalized();
    // Normalized returns exact zero for a too short axis, so the exact comparison is enough.
    if (n == Vector3::Zero())
        return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return { n.x * s, n.y * s, n.z * s, std::cos(half) };
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // A zero up vector also ends here, since its cross product is zero.
    if (r == Vector3::Zero()) {
        // up is parallel to forward: any perpendicular right will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f).Normalized();
    }
    // Already of unit length, because f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a component that is well away from zero to divide by; s is four times that
    // component. Using the first formula throughout would divide by almost zero for turns near 180
    // degrees. For the identity matrix the trace is 3, s is 4 and w is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = { (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s };
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = { 0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s };
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = { (m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s };
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = { (m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s };
    }
    return q.Normalized();
}

namespace {

// Brings an angle into [0, 360): fmod keeps the sign, so -90 becomes 270. A tiny negative angle
// plus 360 can round to 360 itself, which the last line turns into 0.
float WrapDegrees(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

// The x angle comes from an arcsine and so lies within 90 degrees of zero before wrapping. The
// angles may differ from those given to Euler while meaning the same rotation: (120, 0, 0) reads
// back as about (60, 180, 180).
Vector3 Quaternion::EulerAngles() const
{
    // The rotation matrix is Ry * Rx * Rz; read the angles back from its entries.
    float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // Beyond about 89.2 degrees of pitch the cosine shared by both atan2 arguments is nearly zero,
    // and y and z can no longer be told apart.
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: z folds into y.
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    return { WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg) };
}

Quaternion Quaternion::Normalized() const
{
    float m = std::sqrt(Dot(*this, *this));
    // A default-constructed quaternion is all zeros, and becomes the identity here.
    if (m < Mathf::kEpsilon)
        return Identity();
    return { x / m, y / m, z / m, w / m };
}

// Dividing the conjugate by the squared length makes this right for non-unit quaternions too. The
// zero quaternion comes back unchanged.
Quaternion Quaternion::Inverse(Quaternion q)
{
    float n = Dot(q, q);
    if (n == 0.0f)
        return q;
    return { -q.x / n, -q.y / n, -q.z / n, q.w / n };
}

// The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45, then 90
// degrees. Angles under about 0.16 degrees are reported as 0.
float Quaternion::Angle(Quaternion a, Quaternion b)
{
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 0.000001f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0.0f) {
        b = { -b.x, -b.y, -b.z, -b.w };
        d = -d;
    }
    // Near 1 the sine below approaches zero, so the division is avoided; over so small an arc Lerp
    // is very close.
    if (d > 0.9995f)
        return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion { a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb }.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    return Quaternion { a.x * u + b.x * t * sign, a.y * u + b.y * t * sign, a.z * u + b.z * t * sign, a.w * u + b.w * t * sign }.Normalized();
}

// The dot product keeps its sign, so q and -q do not match here although Angle gives 0 for them.
// Meant for unit quaternions.
bool Quaternion::ApproxEquals(Quaternion a, Quaternion b)
{
    return Dot(a, b) > 1.0f - 0.000001f;
}

int32_t Quaternion::GetHashCode() const
{
    int32_t h = Mathf::CombineHash(Mathf::HashFloat(x), y);
    return Mathf::CombineHash(Mathf::CombineHash(h, z), w);
}

} // namespace platform
