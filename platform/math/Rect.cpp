/*
 * Tests float rectangles against points and each other, working from the edges rather than the
 * sizes, and hashes their four fields.
 */
#include "platform/math/Rect.h"

#include "platform/math/Mathf.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Rect> && std::is_standard_layout_v<Rect> && sizeof(Rect) == 16);

const lang::TypeInfo& Rect::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Rect" });
    return type;
}

// Half-open edges let rectangles that share an edge split it without both claiming a point: (0, 0,
// 10, 10) holds (0, 0) but not (10, 0).
bool Rect::Contains(Vector2 point) const
{
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

// The strict comparisons are what leave out rectangles that merely touch.
bool Rect::Overlaps(const Rect& other) const
{
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

int32_t Rect::GetHashCode() const
{
    int32_t h = Mathf::CombineHash(Mathf::HashFloat(x), y);
    return Mathf::CombineHash(Mathf::CombineHash(h, width), height);
}

} // namespace platform
