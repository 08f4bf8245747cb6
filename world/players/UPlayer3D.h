// The local player: the avatar the user steers. It publishes itself when it wakes and when it
// starts, applies the native core's warps and engine coordinates, picks random spawn points and
// hands its position to the streaming of the active map in every move. The warp refusal and
// the random-spawn request are static: they outlive one local player. Main thread only.
#pragma once

#include "platform/physics/CharacterController.h"
#include "world/players/ServerPlayer3D.h"

#include <string>

namespace world {

class UPlayer3D final : public UServerPlayer3D {
    MORVANE_OBJECT_TYPE(UPlayer3D)
    MORVANE_DECLARED_FIELDS(UPlayer3D, defaultSpeed, freezeUntilLevelLoad, _controller, rotAcc, xorvel, zorvel, setAnimation, m_freezesEnded)
public:
    UPlayer3D() = default;
    UPlayer3D(const UPlayer3D& other) = default;
    MORVANE_COMPONENT_CLONE(UPlayer3D)

    static lang::Ref<UPlayer3D> Instance();
    static void SetInstance(lang::Ref<UPlayer3D> player);
    static inline bool dontacceptwarpbecausesidelevel = false;
    static inline bool GoToRandomSpawnAfterNextWarp = false;

    float defaultSpeed = 0.0f;
    bool freezeUntilLevelLoad = false;
    lang::Ref<platform::CharacterController> _controller;
    platform::Quaternion rotAcc = platform::Quaternion::Identity();
    float xorvel = 0.0f, zorvel = 0.0f;
    std::u16string setAnimation;

    // 74: the transform text; every other number "".
    std::u16string GetPlayerProperty(int32_t oaniattr);
    // The native warp: the random spawn instead when requested (the request then cleared),
    // then the one-frame freeze.
    void WarpTo(float x, float y, float z, bool sety);
    // Refused while warps are refused; the height is 0.8 unless sety; the camera snaps.
    void WarpTo(platform::Vector3 pos, bool sety);
    void WarpTo(std::u16string_view /*outLevel*/, platform::Vector3 /*outPosition*/) {}
    void WarpZ(float z);
    void DontAcceptWarpBecauseSideLevel(bool donotaccept) { dontacceptwarpbecausesidelevel = donotaccept; }
    static void DoGoToRandomSpawnAfterNextWarp() { GoToRandomSpawnAfterNextWarp = true; }
    void TryMove3D(float x, float z, float movespeed);
    void CleanOrvelMovePerKey();
    // A spawn tile of the active level, at height 0.8; nothing without spawn tiles;
    // NullReferenceException without an active level.
    void GoToRandomSpawn();
    void Upd() override { Move(); }
    // Pending engine coordinates, then the streaming centre (left to the level manager while a
    // live followed object is set).
    void Move() override;
    platform::Vector3 velocity() const { return {}; }
    void Freeze(bool /*untilLevelLoad*/) {}
    void Unfreeze() {}
    void DisplayDebugInfos() override {}
    void FreezeForOneFrame();
    // How many one-frame freezes have ended (tests).
    int32_t FreezesEnded() const { return m_freezesEnded; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    platform::Routine FreezeRoutine();
    int32_t m_freezesEnded = 0;
    static inline lang::Ref<UPlayer3D> s_instance;
};

} // namespace world
