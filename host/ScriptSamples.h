// Two sample scene components that the system's own scene does not need. LoadFromAssetBundle,
// when the scene starts, loads the asset bundle "bomb2-pc-.assetbundle.txt" from the
// streaming-assets folder synchronously and as it is (not deciphered); a failure logs "Failed
// to load AssetBundle!", else the bundle's scene template "Bomb2" is instantiated (a bundle
// without it instantiates nothing). MovingCube, when the scene starts, creates a cube at the
// origin and then moves it every frame between yCenter - hight/2 and yCenter + hight/2:
// y = yCenter + pingpong(2 * time, hight) - hight / 2, x and z kept. Main thread only.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace host {

class LoadFromAssetBundle final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(LoadFromAssetBundle)
public:
    LoadFromAssetBundle() = default;
    void Start() override;
};

class MovingCube final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MovingCube)
    MORVANE_DECLARED_FIELDS(MovingCube, cube, hight, yCenter)
public:
    MovingCube() = default;
    void Start() override;
    void Update() override;

    // Rises from 0 to length and falls back with period 2 * length (0 for a length of 0).
    static float PingPong(float t, float length);

    lang::Ref<platform::GameObject> cube;
    int32_t hight = 10;
    float yCenter = 0.0f;
};

} // namespace host
