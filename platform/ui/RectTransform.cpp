/*
 * Registers the UI types and maps screen points into the rectangle's local space for hit tests.
 * ContainsScreenPoint relies on the mapping, so a point that cannot be mapped counts as outside.
 */
#include "platform/ui/RectTransform.h"

#include "lang/TypeInfo.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace platform {

const lang::TypeInfo& RectTransform::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "RectTransform",
        .baseType = &Component::StaticType() });
    return type;
}

const lang::TypeInfo& Canvas::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Canvas",
        .baseType = &Behaviour::StaticType() });
    return type;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(Vector2 screenPoint, const lang::Ref<Camera>& /*camera*/, Vector2& localPoint) const
{
    const auto t = transform();
    if (!t)
        return false;
    const Vector3 local = t->InverseTransformPoint({ screenPoint.x, screenPoint.y, t->position().z });
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return false;
    // Written after the checks, so a false result leaves the caller's value untouched.
    localPoint = { local.x, local.y };
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(screenPoint, nullptr, local))
        return false;
    const Rect r = rect();
    // With the default size and pivot both axes run from -50 to 50, so (50, -50) is inside and
    // (50.5, 0) is not.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

} // namespace platform
