/*
 * Supplies the 3D vector operations that need more than inline arithmetic: lengths, products,
 * angles, interpolation and hashing. Degenerate input is caught before the divisions, and the
 * quaternion code depends on Normalized returning exact zero for vectors that are too short.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Vector3> && std::is_standard_layout_v<Vector3> && sizeof(Vector3) == 12);

const lang::TypeInfo& Vector3::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "Vector3" });
    return type;
}

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const
{
    float m = Magnitude();
    return m > Mathf::kEpsilon ? *this / m : Zero();
}

// Right cross Up gives Forward. Swapping the arguments flips the sign, so their order matters to
// callers.
Vector3 Vector3::Cross(Vector3 a, Vector3 b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can take the quotient just past 1 for parallel vectors, and acos would then give
    // NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0).
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return { std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z) }; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return { std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z) }; }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t };
}

// From (0, 0, 0) towards (10, 0, 0) by 3 gives (3, 0, 0); by 12 it gives the target exactly. A
// negative step moves away from the target.
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    // The zero test also protects the division below when the step is negative.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta))
        return target;
    return current + delta / distance * maxDistanceDelta;
}

bool Vector3::ApproxEquals(Vector3 a, Vector3 b)
{
    return (a - b).SqrMagnitude() < Mathf::kEpsilon * Mathf::kEpsilon;
}

int32_t Vector3::GetHashCode() const
{
    return Mathf::CombineHash(Mathf::CombineHash(Mathf::HashFloat(x), y), z);
}

} // namespace platform
