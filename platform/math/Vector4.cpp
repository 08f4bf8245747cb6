/*
 * Supplies the vector operations that need a square root, a clamp, a hash or a type record,
 * building them on the inline operators of the header.
 */
#include "platform/math/Vector4.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Vector4> && std::is_standard_layout_v<Vector4> && sizeof(Vector4) == 16);

const lang::TypeInfo& Vector4::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "Vector4" });
    return type;
}

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const
{
    float m = Magnitude();
    // A NaN magnitude fails this comparison too, so it gives zero.
    return m > Mathf::kEpsilon ? *this / m : Zero();
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t)
{
    // Values of t outside 0..1 extrapolate: from 2 to 6 with t = 1.5 gives 8.
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t };
}

bool Vector4::ApproxEquals(Vector4 a, Vector4 b)
{
    // Comparing squares avoids the root; any NaN component makes the result false.
    return (a - b).SqrMagnitude() < Mathf::kEpsilon * Mathf::kEpsilon;
}

int32_t Vector4::GetHashCode() const
{
    int32_t h = Mathf::CombineHash(Mathf::HashFloat(x), y);
    return Mathf::CombineHash(Mathf::CombineHash(h, z), w);
}

} // namespace platform
