// The scene-wide render settings of the stand-in: the ambient light (intensity and colour)
// and the skybox material. One set for the whole program, as the engine keeps one per loaded
// scene and the host shows one scene; nothing is drawn, a test reads what was set. The values
// are plain statics that callers read and write as they are. Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace platform {

class RenderSettings {
public:
    // The engine's values for a new scene.
    static constexpr float kDefaultAmbientIntensity = 1.0f;
    static constexpr Color kDefaultAmbientLight { 0.212f, 0.227f, 0.259f, 1.0f };

    static inline float ambientIntensity = kDefaultAmbientIntensity;
    static inline Color ambientLight = kDefaultAmbientLight;
    // Null: no sky is drawn.
    static inline lang::Ref<Material> skybox;

    static void ResetForTests()
    {
        ambientIntensity = kDefaultAmbientIntensity;
        ambientLight = kDefaultAmbientLight;
        skybox = nullptr;
    }
};

} // namespace platform
