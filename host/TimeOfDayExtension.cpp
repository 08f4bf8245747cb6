/*
 * Forwards sky requests to a controller that is looked up afresh on each call, so nothing is
 * cached here between calls. Switching the sky and reading its material go through RootController,
 * while time, increment and feature changes go through the published instance, so the two groups
 * can reach different controllers. The feature list needs no controller, since it reads the static
 * keys.
 */
#include "host/TimeOfDayExtension.h"

#include "lang/Cast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sky/TimeOfDaySky.h"

#include <cmath>

namespace host {

namespace {

using platform::TimeOfDaySkyController;

// Asks the root objects alone, so a controller on a child object is not found here.
lang::Ref<TimeOfDaySkyController> RootController()
{
    for (const auto& go : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto controller = go->GetComponent<TimeOfDaySkyController>())
            return controller;
    return nullptr;
}

} // namespace

const lang::TypeInfo& TimeOfDayExtension::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "TimeOfDayExtension",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

void TimeOfDayExtension::EnableDynamicSky(bool enable)
{
    lang::Ref<TimeOfDaySkyController> controller = RootController();
    if (!controller)
        return;
    // Switching off only deactivates the game object; the scene's skybox setting keeps its last
    // material.
    lang::deref(controller->gameObject()).SetActive(enable);
    if (enable)
        platform::RenderSettings::skybox = lang::deref(controller->skyMaterialController).SkyMaterial;
}

lang::Ref<platform::Material> TimeOfDayExtension::GetTimeOfDayMaterial()
{
    lang::Ref<TimeOfDaySkyController> controller = RootController();
    if (!controller)
        return nullptr;
    return lang::deref(controller->skyMaterialController).SkyMaterial;
}

void TimeOfDayExtension::SetDynamicSkyTime(float time)
{
    if (auto controller = TimeOfDaySkyController::instance()) {
        // A time of -6.5 is stored as 6.5, so a time set here can't be mistaken for the -1 that
        // GetDynamicSkyTime gives without a controller.
        controller->skyTime = std::fabs(time);
        controller->UpdateSkyForCurrentTime();
    }
}

float TimeOfDayExtension::GetDynamicSkyTime()
{
    auto controller = TimeOfDaySkyController::instance();
    return controller ? controller->skyTime : -1.0f;
}

void TimeOfDayExtension::SetDynamicSkyAutoIncrement(bool doIncrement)
{
    if (auto controller = TimeOfDaySkyController::instance())
        controller->automaticTimeIncrement = doIncrement;
}

void TimeOfDayExtension::SetDynamicSkyAutoIncrementSpeed(float speed)
{
    if (auto controller = TimeOfDaySkyController::instance())
        controller->automaticIncrementSpeed = speed;
}

void TimeOfDayExtension::SetDynamicSkyFeature(const lang::Ref<lang::String>& profileFeatureKey, bool enabled)
{
    auto controller = TimeOfDaySkyController::instance();
    if (!controller || !controller->skyProfile)
        return;
    // The key is dereferenced only after both checks, so a null key throws only when there is a
    // profile.
    controller->skyProfile->SetFeatureEnabled(lang::deref(profileFeatureKey).Units(), enabled);
}

lang::Ref<lang::String> TimeOfDayExtension::GetDynamicSkyFeatureList()
{
    std::u16string list;
    for (const auto& key : TimeOfDaySkyController::FeatureKeys())
        list += key + u";";
    return lang::String::FromUtf16(list);
}

} // namespace host
