// The native scripts' handle on the 3D scene's point lights and on the following camera.
// Each call finds the scene's lights anew: every light component of an active object whose
// kind is point (spot, directional and area lights are left alone). Instances hold nothing.
// Main thread only.
#pragma once

#include "world/camera/PlayerCamera.h"

namespace world {

class RenderSettings3D final : public lang::Object {
    MORVANE_OBJECT_TYPE(RenderSettings3D)
public:
    RenderSettings3D() = default;

    static void OverridePointLightsIntensity(float level);
    static void OverridePointLightsRange(float range);
    static void EnableAllPointLight(bool enable);
    // PlayerCamera::Instance().
    static lang::Ref<PlayerCamera> maincamera() { return PlayerCamera::Instance(); }
};

} // namespace world
