/*
 * Takes in what the native core sends for an avatar and applies it to the scene object. The
 * coordinate setters and the property text record pending values in flags and in playerTransform;
 * Move consumes them, run both by those setters and by the per-frame step. The local player
 * differs, as its text is applied at once by a warp. Non-player characters override Move to use
 * engine coordinates alone. The orientation rotations are static, shared by all avatars, and
 * follow the angle held in T3DParams.
 */
#include "world/players/ServerPlayer3D.h"

#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/Transform.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/camera/InternalExtensions3D.h"
#include "world/players/UPlayer3D.h"

#include <cmath>

namespace world {

namespace {
constexpr int32_t kTransformProperty = 74; // PlayerProperties.OANIATTR30
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kRadToDeg = 57.29578f;
} // namespace

const lang::TypeInfo& UServerPlayer3D::StaticType()
{
    // The function-local static defines the type once, on the first call; later calls return the
    // same object.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "UServerPlayer3D",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& UServerNPC3D::StaticType()
{
    // Asking the base class for its type here makes sure that one is defined first.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "UServerNPC3D",
        .baseType = &UServerPlayer3D::StaticType() });
    return type;
}

void UServerPlayer3D::ResetForTests()
{
    leftQ = rightQ = upQ = downQ = platform::Quaternion::Identity();
    // With the flag down, the next RotatePlayer computes the four rotations again.
    calculateRotationsDone = false;
}

void UServerPlayer3D::SetServerPlayerProperties(int32_t oaniattr, std::optional<std::u16string_view> received1)
{
    if (oaniattr != kTransformProperty)
        return;
    try {
        // Thrown inside the try, so that a null text is logged like the other failures instead of
        // reaching the caller.
        if (!received1)
            lang::Throw<lang::NullReferenceException>();
        auto local = UPlayer3D::Instance();
        // The warp below uses the vector overload, so it neither starts a freeze nor uses up a
        // pending random-spawn request.
        if (local.get() == this) {
            // A text that does not read leaves the player where it is.
            if (playerTransform.FromJson(*received1, false))
                local->WarpTo(playerTransform.position, true);
        } else {
            // The result can be ignored: on failure FromJson clears got3DData, and that flag
            // decides what Move does.
            playerTransform.FromJson(*received1, true);
        }
    } catch (...) {
        platform::Debug::LogError(u"SetPlayerTransform Exception =" + lang::CurrentExceptionObject()->ToString());
    }
}

void UServerPlayer3D::SetVisible(bool visible)
{
    auto go = gameObject();
    if (IsDestroyed() || !go)
        lang::Throw<lang::NullReferenceException>(u"The avatar has been destroyed.");
    // Stored after the check, so a destroyed avatar keeps its old value.
    isVisible = visible;
    if (!go)
        lang::Throw<lang::NullReferenceException>(u"The avatar belongs to no GameObject.");
    go->SetActive(visible);
}

void UServerPlayer3D::SetGlobalX(float x)
{
    globalX = x;
    // The flag must be up before Move, which reads it. If Move returns early, the value and its
    // flag wait for a later move.
    GlobalXSet = true;
    Move();
}

void UServerPlayer3D::SetGlobalY(float y)
{
    globalY = y;
    GlobalYSet = true;
    Move();
}

void UServerPlayer3D::SetGlobalZ(float z)
{
    globalZ = z;
    GlobalZSet = true;
    Move();
}

void UServerPlayer3D::ApplyEngineCoordinates()
{
    auto own = transform();
    if (IsDestroyed() || !own)
        lang::Throw<lang::NullReferenceException>(u"The avatar has been destroyed.");
    // Starting from the current position keeps the axes that have no pending value. At (1, 2, 3)
    // with just globalY = 9 pending, the result is (1, 2, 9).
    platform::Vector3 p = own->position();
    if (GlobalXSet) {
        p.x = globalX;
        GlobalXSet = false;
    }
    if (GlobalYSet) {
        p.z = globalY;
        GlobalYSet = false;
    }
    if (GlobalZSet) {
        p.y = globalZ;
        GlobalZSet = false;
    }
    own->SetPosition(p);
}

void UServerPlayer3D::Move()
{
    // Nothing is consumed while the switch is off: the coordinate flags and got3DData stay set
    // until a move runs with it on.
    if (!InternalExtensions3D::syncServerPlayersTransformFromMorvaneLegacySystem)
        return;
    ApplyEngineCoordinates();
    auto own = transform();
    if (playerTransform.got3DData) {
        own->SetPosition(playerTransform.position);
        platform::Vector3 direction { playerTransform.velocity.x, 0.0f, playerTransform.velocity.z };
        const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        // The length test avoids a division by zero and treats tiny speeds as standing still. A
        // velocity of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        direction = length > 1e-5f ? platform::Vector3 { direction.x / length, 0.0f, direction.z / length } : platform::Vector3 {};
        const bool moving = direction.x != 0.0f || direction.z != 0.0f;
        // The angle is measured from +z towards +x, hence x as the first argument: a velocity of
        // (2, 0, 0) gives 90 degrees.
        const float facing = moving ? std::atan2(direction.x, direction.z) * kRadToDeg : playerTransform.yRotation;
        own->SetRotation(platform::Quaternion::Euler(0.0f, facing, 0.0f));
        // Cleared so that each received transform is placed once.
        playerTransform.got3DData = false;
    } else {
        own->SetPosition(playerTransform.position + playerTransform.velocity * platform::Time::deltaTime());
    }
}

void UServerPlayer3D::RotatePlayer(float angleRadian)
{
    if (!calculateRotationsDone)
        RecalculateRotations();
    // The raw angle is kept so that T3DParams can replay it after the orientation changes.
    lastAngle = angleRadian;
    // Adding a full turn makes angles down to -2π non-negative: -π/2 becomes 3π/2. With the
    // quarter turn added below that gives 360 degrees, and an angle of 0 gives 90.
    const float a = std::fmod(angleRadian + kTwoPi, kTwoPi);
    auto own = transform();
    if (!own)
        lang::Throw<lang::NullReferenceException>(u"The avatar belongs to no GameObject.");
    // GetChild raises when the avatar has no child to turn.
    own->GetChild(0)->SetRotation(platform::Quaternion::Euler(0.0f, (a + kHalfPi) * kRadToDeg, 0.0f));
}

void UServerPlayer3D::RecalculateRotations()
{
    // With an angle of 60, leftQ is Euler(-60, 180, 0) and downQ is Euler(0, -90, -60).
    const float d = T3DParams::playerOrientationDegree;
    leftQ = platform::Quaternion::Euler(-d, 180.0f, 0.0f);
    rightQ = platform::Quaternion::Euler(d, 0.0f, 0.0f);
    upQ = platform::Quaternion::Euler(0.0f, 90.0f, d);
    downQ = platform::Quaternion::Euler(0.0f, -90.0f, -d);
    calculateRotationsDone = true;
}

void UServerNPC3D::SetVisible(bool visible)
{
    auto go = gameObject();
    if (IsDestroyed() || !go)
        lang::Throw<lang::NullReferenceException>(u"The avatar belongs to no GameObject.");
    // Unlike the base version, this leaves isVisible as it was.
    go->SetActive(visible);
}

void UServerNPC3D::Upd()
{
    auto bridge = Morvane3DBridge::Instance();
    if (bridge && bridge->displayDebugInfosInEditor)
        DisplayDebugInfos();
    Move();
}

void UServerNPC3D::Move()
{
    // The legacy sync switch is not tested here, so characters follow engine coordinates even
    // while it is off. A received transform text does not move them.
    ApplyEngineCoordinates();
}

void T3DParams::SetPlayerOrientationDegree(float deg)
{
    // The angle must be stored first, since RecalculateRotations reads it.
    playerOrientationDegree = deg;
    UServerPlayer3D::RecalculateRotations();
    if (auto local = UPlayer3D::Instance())
        local->RotatePlayer(local->lastAngle);
}

lang::Ref<UServerPlayer3D> Morvane3DUseFull::GetServerPlayer3DFromSceneObjectOrParents(const lang::Ref<platform::GameObject>& go)
{
    if (!go || go->IsDestroyed())
        lang::Throw<lang::NullReferenceException>();
    // The object itself is tried first, then each parent up to the root; null means that no avatar
    // is on that chain.
    for (auto t = go->transform(); t; t = t->parent())
        if (auto go2 = t->gameObject())
            if (auto avatar = go2->GetComponent<UServerPlayer3D>())
                return avatar;
    return nullptr;
}

} // namespace world
