/*
 * Applies one intensity, range or enabled state to the scene's point lights, each method passing
 * its change to ForEachPointLight.
 */
#include "world/render/RenderSettings3D.h"

#include "platform/lights/Light.h"
#include "platform/scene/FindObjects.h"

namespace world {

namespace {

// A light made after a call keeps its own values until the next call, since no setting is stored.
template <class F>
void ForEachPointLight(F&& change)
{
    for (const auto& light : platform::FindObjectsOfType<platform::Light>())
        if (light->type() == platform::LightType::Point)
            change(*light);
}

} // namespace

const lang::TypeInfo& RenderSettings3D::StaticType()
{
    // Defined once, on the first call; later calls return the same reference.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "RenderSettings3D",
        .baseType = &lang::Object::StaticType() });
    return type;
}

void RenderSettings3D::OverridePointLightsIntensity(float level)
{
    ForEachPointLight([level](platform::Light& light) { light.SetIntensity(level); });
}

void RenderSettings3D::OverridePointLightsRange(float range)
{
    ForEachPointLight([range](platform::Light& light) { light.SetRange(range); });
}

void RenderSettings3D::EnableAllPointLight(bool enable)
{
    ForEachPointLight([enable](platform::Light& light) { light.SetEnabled(enable); });
}

} // namespace world
