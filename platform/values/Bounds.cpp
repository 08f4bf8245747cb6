/*
 * Implements the box's overlap and growth operations through its corners, converting back to
 * centre and half extents after each growth, and defines its type descriptor.
 */
#include "platform/values/Bounds.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Bounds> && std::is_standard_layout_v<Bounds>);

const lang::TypeInfo& Bounds::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Bounds" });
    return type;
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough to cover the whole other box: growing 0..2 by 1..5 on an
    // axis gives 0..5.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

} // namespace platform
