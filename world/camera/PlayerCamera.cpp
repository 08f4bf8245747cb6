/*
 * Moves the camera object after the local player. Awake publishes the component and takes its
 * Camera, and Start re-parents it and turns the place where it stands into the stored offset and
 * angles. From then on ComputeTarget derives the wanted place from those values and the player's
 * transform; Update goes part of the way there and MoveCamera all of it. The player comes from
 * LocalPlayerLink, whose hook has to answer before Start runs.
 */
#include "world/camera/PlayerCamera.h"

#include "lang/Cast.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ReferenceMap.h"
#include "world/camera/LocalPlayerLink.h"

namespace world {

const lang::TypeInfo& PlayerCamera::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "PlayerCamera",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

lang::Ref<PlayerCamera> PlayerCamera::Instance()
{
    // A destroyed camera may still sit in s_instance; it is hidden here, so callers should ask
    // Instance and not the field.
    return s_instance && !s_instance->IsDestroyed() ? s_instance : nullptr;
}

platform::Transform& PlayerCamera::OwnTransform() const
{
    auto own = transform();
    if (!own)
        lang::Throw<lang::NullReferenceException>(u"The PlayerCamera belongs to no GameObject.");
    return *own;
}

PlayerCamera::Target PlayerCamera::ComputeTarget() const
{
    auto player = LocalPlayerLink::Current();
    if (!player)
        lang::Throw<lang::NullReferenceException>(u"There is no local player for the PlayerCamera to follow.");
    const platform::Vector3 p = player->position();
    const platform::Quaternion r = player->rotation();
    const platform::Quaternion angles = platform::Quaternion::Euler(relativeRotation);
    // The flags decide whether offset and angles turn with the player. With the player at (10, 0,
    // 5) and an offset of (0, 2, -4), the unrotated case gives (10, 2, 1); otherwise r turns the
    // offset before it is added.
    return { positionRelativeToPlayer ? p + r * relativePosition : p + relativePosition, rotationRelativeToPlayer ? r * angles : angles };
}

void PlayerCamera::Awake()
{
    s_instance = std::static_pointer_cast<PlayerCamera>(shared_from_this());
    cam = GetComponent<platform::Camera>();
}

void PlayerCamera::Start()
{
    auto player = LocalPlayerLink::Current();
    if (!player)
        lang::Throw<lang::NullReferenceException>(u"There is no local player for the PlayerCamera to follow.");
    platform::Transform& own = OwnTransform();
    // Re-parenting comes first, so that the offset and angles below are read from where the camera
    // stands under its new parent.
    own.SetParent(player->parent());
    // The offset below is a plain difference of positions and the angles are the camera's own, so
    // both flags must be off for ComputeTarget to give back the present place. Values a template
    // set for these four fields are replaced.
    positionRelativeToPlayer = false;
    rotationRelativeToPlayer = false;
    relativePosition = own.position() - player->position();
    relativeRotation = own.rotation().EulerAngles();
}

void PlayerCamera::Update()
{
    if (freecam)
        return;
    const Target target = ComputeTarget();
    platform::Transform& own = OwnTransform();
    const float dt = platform::Time::deltaTime();
    // A positionSpeed of 5 at 0.02 s gives t = 0.1, so a gap of 10 shrinks to 9. The clamp keeps a
    // long frame from overshooting: 5 * 0.5 s = 2.5 becomes 1, which lands on the target.
    const float t = platform::Mathf::Clamp01(positionSpeed * dt);
    const platform::Vector3 current = own.position();
    own.SetPosition(current + (target.position - current) * t);
    own.SetRotation(platform::Quaternion::Lerp(own.rotation(), target.rotation, rotationSpeed * dt));
}

void PlayerCamera::MoveCamera()
{
    const Target target = ComputeTarget();
    platform::Transform& own = OwnTransform();
    own.SetPosition(target.position);
    own.SetRotation(target.rotation);
}

void PlayerCamera::MakeCameraDephtTexture(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide)
        lang::Throw<lang::ArgumentException>(u"MakeCameraDephtTexture: width and height must lie in 1..16384");
    if (dephtNormalsRtt)
        dephtNormalsRtt->Release();
    auto texture = lang::MakeRef<platform::RenderTexture>(width, height, 16, platform::RenderTextureFormat::ARGB32);
    texture->SetAntiAliasing(1);
    texture->SetFilterMode(platform::FilterMode::Bilinear);
    texture->SetAnisoLevel(0);
    // Stored before dephtNormalCam is dereferenced, so a texture made without that camera is still
    // known here and the next call releases it.
    dephtNormalsRtt = texture;
    platform::Camera& second = lang::deref(dephtNormalCam);
    second.SetTargetTexture(texture);
    second.SetDepth(-2.0f);
}

void PlayerCamera::RegisterTemplateReader()
{
    platform::TemplateReaders::Register<PlayerCamera>([](PlayerCamera& c, const platform::TemplateFields& f) {
        // A missing "enabled" means true, while the other values fall back to what the component
        // already holds. The Has checks do the same for the references.
        c.SetEnabled(f.GetBool("enabled", true));
        c.positionSpeed = f.GetFloat("positionSpeed", c.positionSpeed);
        c.rotationSpeed = f.GetFloat("rotationSpeed", c.rotationSpeed);
        c.freecam = f.GetBool("freecam", c.freecam);
        c.positionRelativeToPlayer = f.GetBool("positionRelativeToPlayer", c.positionRelativeToPlayer);
        c.rotationRelativeToPlayer = f.GetBool("rotationRelativeToPlayer", c.rotationRelativeToPlayer);
        c.relativePosition = f.GetVector3("relativePosition", c.relativePosition);
        c.relativeRotation = f.GetVector3("relativeRotation", c.relativeRotation);
        if (f.Has("dephtNormalCam"))
            c.dephtNormalCam = f.GetComponent<platform::Camera>("dephtNormalCam");
        if (f.Has("skybox"))
            c.skybox = f.GetComponent<platform::Skybox>("skybox");
        c.camRotationSpeed = f.GetFloat("camRotationSpeed", c.camRotationSpeed);
        c.thirdPersonCamera = f.GetBool("thirdPersonCamera", c.thirdPersonCamera);
        c.thirdPersonCameraBaseRotation = f.GetFloat("thirdPersonCameraBaseRotation", c.thirdPersonCameraBaseRotation);
        c.thirdPersonCameraBasePosition = f.GetVector3("thirdPersonCameraBasePosition", c.thirdPersonCameraBasePosition);
        c.thirdPersonCameraLerpPlayerToCameraRotation
            = f.GetFloat("thirdPersonCameraLerpPlayerToCameraRotation", c.thirdPersonCameraLerpPlayerToCameraRotation);
        c.thirdPersonCameraLerpPlayerToCameraPosition
            = f.GetFloat("thirdPersonCameraLerpPlayerToCameraPosition", c.thirdPersonCameraLerpPlayerToCameraPosition);
    });
}

void PlayerCamera::RemapReferences(const platform::ReferenceMap& map)
{
    // The copy constructor copies these references as they are, so they go through the map here.
    // dephtNormalsRtt does not, and a copy keeps the same texture.
    map.MapInPlace(cam);
    map.MapInPlace(dephtNormalCam);
    map.MapInPlace(skybox);
}

} // namespace world
