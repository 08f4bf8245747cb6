/*
 * Converts between byte and float colours, blends bytes and packs them into a hash. Conversion
 * rounds while blending truncates, so the two can differ by one for the same fraction.
 */
#include "platform/math/Color32.h"

#include "platform/math/Mathf.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Color32> && std::is_standard_layout_v<Color32> && sizeof(Color32) == 4);

const lang::TypeInfo& Color32::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Color32" });
    return type;
}

namespace {

// Clamping first keeps the result within a byte. 0.5 gives 127.5, which rounds to the even 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }

uint8_t LerpByte(uint8_t a, uint8_t b, float t)
{
    // The difference is an int and may be negative: 200 to 100 at 0.25 gives 175.
    return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

} // namespace

Color32 Color32::FromColor(Color c) { return { ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a) }; }

Color Color32::ToColor() const
{
    return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t)
{
    t = Mathf::Clamp01(t);
    return { LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t) };
}

int32_t Color32::GetHashCode() const
{
    // One byte per channel, so different colours never share a hash.
    return static_cast<int32_t>(static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a) << 24);
}

} // namespace platform
