// Steers the procedural sky for the native scripts. EnableDynamicSky and GetTimeOfDayMaterial
// search the active scene's root objects, in scene order, for the first that carries a sky
// controller; the other operations act on the controller the sky facility publishes (the
// running one, wherever it sits) and do nothing without one. No state of its own. Main thread.
#pragma once

#include "lang/String.h"
#include "platform/render/Material.h"

namespace host {

class TimeOfDayExtension final : public lang::Object {
    MORVANE_OBJECT_TYPE(TimeOfDayExtension)
public:
    // The native scripts may make instances; they have no state.
    TimeOfDayExtension() = default;

    // On also makes the controller's sky material the scene's skybox.
    static void EnableDynamicSky(bool enable);
    // Null without a root controller; a null reference when it has no material controller.
    static lang::Ref<platform::Material> GetTimeOfDayMaterial();
    // Stores the absolute value and redraws the sky.
    static void SetDynamicSkyTime(float time);
    // -1 without a running controller.
    static float GetDynamicSkyTime();
    static void SetDynamicSkyAutoIncrement(bool doIncrement);
    static void SetDynamicSkyAutoIncrementSpeed(float speed);
    // Only when the controller has a profile.
    static void SetDynamicSkyFeature(const lang::Ref<lang::String>& profileFeatureKey, bool enabled);
    // Every feature key followed by ";".
    static lang::Ref<lang::String> GetDynamicSkyFeatureList();
};

} // namespace host
