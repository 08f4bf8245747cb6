/*
 * Fills a light from a template and holds its settings within their limits. The reader registered
 * here sends raw template values through the public setters, so data and code meet the same
 * limits. Each numeric or colour field passes the light's present value as its fallback, while a
 * missing enabled counts as true.
 */
#include "platform/lights/Light.h"

#include "platform/bundles/GameObjectTemplate.h"

#include <algorithm>
#include <cmath>

namespace platform {

const lang::TypeInfo& Light::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Light",
        .baseType = &Behaviour::StaticType() });
    return type;
}

std::optional<LightType> LightTypeFromName(std::u16string_view name)
{
    if (name == u"Spot")
        return LightType::Spot;
    if (name == u"Directional")
        return LightType::Directional;
    if (name == u"Point")
        return LightType::Point;
    if (name == u"Area")
        return LightType::Area;
    return std::nullopt;
}

void Light::SetRange(float range)
{
    // The finite test has to come first: std::max(NaN, 0.0f) gives back NaN. A range of -3 is
    // stored as 0.
    if (std::isfinite(range))
        m_range = std::max(range, 0.0f);
}

void Light::SetSpotAngle(float degrees)
{
    if (std::isfinite(degrees))
        m_spotAngle = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::SetIntensity(float intensity)
{
    if (std::isfinite(intensity))
        m_intensity = std::max(intensity, 0.0f);
}

void Light::SetShadowStrength(float strength)
{
    if (std::isfinite(strength))
        m_shadowStrength = std::clamp(strength, 0.0f, 1.0f);
}

void Light::RegisterTemplateReader()
{
    TemplateReaders::Register<Light>([](Light& light, const TemplateFields& f) {
        // The type has no fallback text, so its presence is tested first; without the field the
        // light keeps the type it has.
        if (f.Has("type")) {
            auto type = LightTypeFromName(f.GetString("type"));
            // The code below dereferences the result, so it relies on Fail not returning.
            if (!type)
                f.Fail("type", "is not Spot, Directional, Point or Area");
            light.SetType(*type);
        }
        light.SetEnabled(f.GetBool("enabled", true));
        light.SetRange(f.GetFloat("range", light.range()));
        light.SetSpotAngle(f.GetFloat("spotAngle", light.spotAngle()));
        light.SetIntensity(f.GetFloat("intensity", light.intensity()));
        light.SetColor(f.GetColor("color", light.color()));
        light.SetCullingMask(f.GetInt("cullingMask", light.cullingMask()));
        light.SetShadowStrength(f.GetFloat("shadowStrength", light.shadowStrength()));
    });
}

} // namespace platform
