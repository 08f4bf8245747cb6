// The following camera of the 3D world: the component of the player camera object. It wakes
// by publishing itself (Instance) and taking the camera on its object; when it starts it
// moves under the local player's parent and takes its offset and angles from where it stands;
// every frame it closes in on its place relative to the local player at its two rates, and
// MoveCamera puts it there at once (after a warp). It can also make the depth-normals texture
// of a second camera. Every value is a plain stored value the native scripts read and write.
//
// A camera that belongs to no scene object (made by the native core's constructor entry)
// fails every step that needs its object or transform with a null reference, before touching
// anything; so do the steps that need the local player while there is none. Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"
#include "platform/scene/ScriptComponent.h"

namespace world {

class PlayerCamera final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(PlayerCamera)
    MORVANE_DECLARED_FIELDS(PlayerCamera, relativePosition, relativeRotation, positionRelativeToPlayer, rotationRelativeToPlayer, positionSpeed,
        rotationSpeed, freecam, cam, dephtNormalCam, dephtNormalsRtt, camRotationSpeed, thirdPersonCamera, skybox, thirdPersonCameraBaseRotation,
        thirdPersonCameraBasePosition, thirdPersonCameraLerpPlayerToCameraRotation, thirdPersonCameraLerpPlayerToCameraPosition)
public:
    PlayerCamera() = default;
    PlayerCamera(const PlayerCamera& other) = default;
    MORVANE_COMPONENT_CLONE(PlayerCamera)

    // The published camera component; null when none has woken or it was destroyed.
    static lang::Ref<PlayerCamera> Instance();
    static void SetInstance(lang::Ref<PlayerCamera> camera) { s_instance = std::move(camera); }

    platform::Vector3 relativePosition;
    platform::Vector3 relativeRotation; // Euler degrees
    bool positionRelativeToPlayer = false;
    bool rotationRelativeToPlayer = false;
    float positionSpeed = 0.0f; // share of the remaining distance per second
    float rotationSpeed = 0.0f;
    bool freecam = false;

    lang::Ref<platform::Camera> cam;
    lang::Ref<platform::Camera> dephtNormalCam;
    lang::Ref<platform::RenderTexture> dephtNormalsRtt;

    // Kept for the native scripts; the host does not use them.
    float camRotationSpeed = 0.0f;
    bool thirdPersonCamera = false;
    lang::Ref<platform::Skybox> skybox;
    float thirdPersonCameraBaseRotation = 0.0f;
    platform::Vector3 thirdPersonCameraBasePosition;
    float thirdPersonCameraLerpPlayerToCameraRotation = 0.0f;
    float thirdPersonCameraLerpPlayerToCameraPosition = 0.0f;

    void Awake() override;
    // The start step: under the local player's parent, offset and angles taken, both
    // relative flags cleared.
    void Start() override;
    // The per-frame step: nothing while freecam, else one following step of this frame's
    // game time.
    void Update() override;

    void Start3DRendering() {}
    // To the target place and rotation at once, freecam or not.
    void MoveCamera();
    void StartTransitionImageEffect(int32_t /*effect*/, float /*duration*/) {}
    // A new width x height depth-normals texture (16-bit depth, ARGB32, no anti-aliasing,
    // bilinear, anisotropic level 0) after releasing the previous one (kept, not destroyed),
    // made the target of dephtNormalCam, which then draws first (depth -2). A size outside
    // 1..16384 raises ArgumentException before anything changes; without dephtNormalCam the
    // texture is made and kept, then NullReferenceException.
    void MakeCameraDephtTexture(int32_t width, int32_t height);

    static constexpr int32_t kMaxTextureSide = 16384;

    void RemapReferences(const platform::ReferenceMap& map) override;

    // Reads the scene settings from a template: "positionSpeed", "rotationSpeed", "freecam",
    // "positionRelativeToPlayer", "rotationRelativeToPlayer", "relativePosition",
    // "relativeRotation", "dephtNormalCam" and "skybox" (components), and the values kept for
    // the native scripts ("camRotationSpeed", "thirdPersonCamera" ...). `cam` is taken on wake.
    static void RegisterTemplateReader();

    static void ResetForTests() { s_instance = nullptr; }

private:
    struct Target {
        platform::Vector3 position;
        platform::Quaternion rotation;
    };
    // From the local player's place; NullReferenceException without one.
    Target ComputeTarget() const;
    // The camera's own transform; NullReferenceException when it belongs to no object.
    platform::Transform& OwnTransform() const;

    static inline lang::Ref<PlayerCamera> s_instance;
};

} // namespace world
