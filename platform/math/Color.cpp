/*
 * Registers the colour type, blends colours and hashes them; the clamped blend only limits t and
 * hands over to the unclamped one.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <type_traits>

namespace platform {

// Stops the build if a change adds a field, padding or a non-trivial copy.
static_assert(std::is_trivially_copyable_v<Color> && std::is_standard_layout_v<Color> && sizeof(Color) == 16);

const lang::TypeInfo& Color::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "Color" });
    return type;
}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

int32_t Color::GetHashCode() const
{
    // Channels are chained in order, so their position affects the hash.
    int32_t h = Mathf::CombineHash(Mathf::HashFloat(r), g);
    return Mathf::CombineHash(Mathf::CombineHash(h, b), a);
}

} // namespace platform
