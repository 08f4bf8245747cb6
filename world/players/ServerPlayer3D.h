// The avatars of a 3D level: UServerPlayer3D is another player's avatar and the base of the
// local player (UPlayer3D) and of non-player characters (UServerNPC3D). The native core places
// them by engine coordinates (x and y on the engine's ground plane, z its height: world x, z,
// y) and by the player-transform text of property 74; each avatar applies what arrived in its
// move step, run by its per-frame step. T3DParams holds the static 3D settings,
// Morvane3DUseFull finds the avatar a scene object belongs to. Main thread only.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/scene/ScriptComponent.h"
#include "world/players/PlayerTransform.h"

#include <optional>
#include <string_view>

namespace world {

class UServerPlayer3D : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(UServerPlayer3D)
    MORVANE_DECLARED_FIELDS(UServerPlayer3D, isVisible, playerTransform, lastAngle, globalX, globalY, globalZ, GlobalXSet, GlobalYSet, GlobalZSet)
public:
    UServerPlayer3D() = default;
    UServerPlayer3D(const UServerPlayer3D& other) = default;
    MORVANE_COMPONENT_CLONE(UServerPlayer3D)

    bool isVisible = false;
    PlayerTransform playerTransform;
    float lastAngle = 0.0f;
    float globalX = 0.0f, globalY = 0.0f, globalZ = 0.0f;
    bool GlobalXSet = false, GlobalYSet = false, GlobalZSet = false;

    static inline platform::Quaternion leftQ = platform::Quaternion::Identity();
    static inline platform::Quaternion rightQ = platform::Quaternion::Identity();
    static inline platform::Quaternion upQ = platform::Quaternion::Identity();
    static inline platform::Quaternion downQ = platform::Quaternion::Identity();
    static inline bool calculateRotationsDone = false;

    // Only 74 counts: the local player reads the text without its facing and is warped to
    // it (height as given); any other avatar keeps it for its next move. A null text or any
    // other failure is logged as "SetPlayerTransform Exception =" and goes no further.
    void SetServerPlayerProperties(int32_t oaniattr, std::optional<std::u16string_view> received1);
    virtual void SetVisible(bool visible);
    void SetGlobalX(float x);
    void SetGlobalY(float y);
    void SetGlobalZ(float z);
    virtual void Upd() { Move(); }
    virtual void Init() {}
    virtual void DisplayDebugInfos() {}
    // Pending engine coordinates, then the received transform (once, with its facing from
    // the velocity's direction or the received yRotation), else the received position plus
    // velocity times this frame's time. Nothing while the legacy sync switch is off.
    virtual void Move();
    // The first child turned to the facing of the angle (radians).
    void RotatePlayer(float angleRadian);
    static void RecalculateRotations();

    void Update() override { Upd(); }

    static void ResetForTests();

protected:
    void ApplyEngineCoordinates();
};

class UServerNPC3D : public UServerPlayer3D {
    MORVANE_OBJECT_TYPE(UServerNPC3D)
public:
    UServerNPC3D() = default;
    UServerNPC3D(const UServerNPC3D& other) = default;
    MORVANE_COMPONENT_CLONE(UServerNPC3D)

    // Only the scene object's activation.
    void SetVisible(bool visible) override;
    void Upd() override;
    void Init() override {}
    void DisplayDebugInfos() override {}
    // The engine coordinates alone.
    void Move() override;
};

struct T3DParams {
    static inline float player3DSpeed = 0.0f;
    static inline float playerOrientationDegree = 60.0f;
    static inline float Gravity = 100.0f;

    // Stores the angle, recomputes the orientation rotations and turns the local player to
    // its last facing angle.
    static void SetPlayerOrientationDegree(float deg);
    static void ResetForTests()
    {
        player3DSpeed = 0.0f;
        playerOrientationDegree = 60.0f;
        Gravity = 100.0f;
    }
};

struct Morvane3DUseFull {
    // The first avatar component on the object or its nearest ancestor that has one.
    static lang::Ref<UServerPlayer3D> GetServerPlayer3DFromSceneObjectOrParents(const lang::Ref<platform::GameObject>& go);
};

} // namespace world
