// A light of the stand-in: a behaviour of one kind (spot, directional, point or area) with the
// settings the world's light tiles and render settings drive: enabled, range, spot angle,
// intensity, colour with alpha, culling mask (the layers it lights) and shadow strength.
// Nothing is lit by the headless stand-in: the settings are what a test reads. The engine's
// limits hold: the spot angle stays within 1..179 degrees, intensity and range at 0 or more,
// shadow strength within 0..1; a value that is not finite leaves the setting as it was.
// Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The engine's numbering.
enum class LightType : int32_t {
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};

// "Spot", "Directional", "Point", "Area"; nothing for another text.
std::optional<LightType> LightTypeFromName(std::u16string_view name);

class Light final : public Behaviour {
    MORVANE_OBJECT_TYPE(Light)
    MORVANE_DECLARED_FIELDS(Light, m_type, m_range, m_spotAngle, m_intensity, m_color, m_cullingMask, m_shadowStrength)
public:
    Light() = default;
    Light(const Light& other) = default;
    MORVANE_COMPONENT_CLONE(Light)

    LightType type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    float range() const { return m_range; }
    void SetRange(float range);
    float spotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees);
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity);
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Bit n set: the light reaches objects on layer n. Every layer at first.
    int32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int32_t mask) { m_cullingMask = mask; }
    float shadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength);

    // Whether the light reaches an object on that layer (0..31).
    bool Lights(int32_t layer) const { return layer >= 0 && layer < 32 && (static_cast<uint32_t>(m_cullingMask) >> layer & 1u) != 0; }

    // Reads "type" (a name of LightType), "enabled", "range", "spotAngle", "intensity",
    // "color", "cullingMask" and "shadowStrength" from a template.
    static void RegisterTemplateReader();

private:
    LightType m_type = LightType::Point;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    float m_intensity = 1.0f;
    Color m_color = Color::White();
    int32_t m_cullingMask = -1;
    float m_shadowStrength = 1.0f;
};

} // namespace platform
