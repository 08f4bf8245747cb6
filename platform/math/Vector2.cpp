/*
 * Supplies the 2D vector operations that need square roots, clamping or hashing; the simple
 * arithmetic is inline in the header.
 */
#include "platform/math/Vector2.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Vector2> && std::is_standard_layout_v<Vector2> && sizeof(Vector2) == 8);

const lang::TypeInfo& Vector2::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Vector2" });
    return type;
}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const
{
    float m = Magnitude();
    // The length test comes before the division, so a zero vector yields zero, not NaN.
    return m > Mathf::kEpsilon ? *this / m : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// Clamping t keeps the result between a and b; LerpUnclamped with t = 2 goes as far again beyond
// b.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

bool Vector2::ApproxEquals(Vector2 a, Vector2 b)
{
    // Comparing squares saves the square root.
    return (a - b).SqrMagnitude() < Mathf::kEpsilon * Mathf::kEpsilon;
}

int32_t Vector2::GetHashCode() const { return Mathf::CombineHash(Mathf::HashFloat(x), y); }

} // namespace platform
