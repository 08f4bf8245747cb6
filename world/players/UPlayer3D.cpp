/*
 * Publishes the user's own avatar as a shared instance and applies warps, spawn choices and engine
 * coordinates to it. A native warp enters through the three-coordinate overload, which may divert
 * to a random spawn tile; a warp that finds its target ends in the vector overload, which sets the
 * position and moves the camera. Move runs in the per-frame step and after a coordinate setter,
 * and passes the resulting position to map streaming. Two static flags steer warps across player
 * instances.
 */
#include "world/players/UPlayer3D.h"

#include "lang/Exception.h"
#include "platform/math/Random.h"
#include "platform/routines/Waits.h"
#include "platform/scene/Transform.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/camera/LocalPlayerLink.h"
#include "world/camera/PlayerCamera.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/Tile.h"

namespace world {

namespace {
constexpr int32_t kTransformProperty = 74;
constexpr float kWarpHeight = 0.8f;

void LinkCamera()
{
    // The link looks the player up at each call instead of holding one, so it follows a replaced
    // player and gives null once there is none.
    LocalPlayerLink::transform = [] {
        auto player = UPlayer3D::Instance();
        return player ? player->transform() : nullptr;
    };
}
} // namespace

const lang::TypeInfo& UPlayer3D::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "UPlayer3D",
        .baseType = &UServerPlayer3D::StaticType() });
    return type;
}

lang::Ref<UPlayer3D> UPlayer3D::Instance()
{
    // The stored reference can outlive the scene object's destruction, so a destroyed player is
    // reported as none.
    return s_instance && !s_instance->IsDestroyed() ? s_instance : nullptr;
}

void UPlayer3D::SetInstance(lang::Ref<UPlayer3D> player)
{
    s_instance = std::move(player);
    LinkCamera();
}

void UPlayer3D::ResetForTests()
{
    s_instance = nullptr;
    dontacceptwarpbecausesidelevel = false;
    GoToRandomSpawnAfterNextWarp = false;
    LocalPlayerLink::ResetForTests();
}

void UPlayer3D::Awake()
{
    SetInstance(std::static_pointer_cast<UPlayer3D>(shared_from_this()));
}

void UPlayer3D::Start()
{
    Init();
    // Published again, so if several players woke, the last to start becomes the instance.
    SetInstance(std::static_pointer_cast<UPlayer3D>(shared_from_this()));
    // The speed is a static setting, so each starting player overwrites it with its own default.
    T3DParams::player3DSpeed = defaultSpeed;
    _controller = GetComponent<platform::CharacterController>();
    rotAcc = transform()->rotation();
}

void UPlayer3D::OnDestroy()
{
    // A newer player may hold the slot already, and the end of an old one must not clear it.
    if (s_instance.get() == this)
        s_instance = nullptr;
}

std::u16string UPlayer3D::GetPlayerProperty(int32_t oaniattr)
{
    // The text comes from playerTransform, not from the scene position.
    return oaniattr == kTransformProperty ? playerTransform.ToJson() : std::u16string();
}

void UPlayer3D::WarpTo(float x, float y, float z, bool sety)
{
    if (GoToRandomSpawnAfterNextWarp) {
        // The request is used up whether or not a spawn tile is found.
        GoToRandomSpawnAfterNextWarp = false;
        // The published player is the one moved, and it need not be this object.
        auto local = Instance();
        if (!local)
            lang::Throw<lang::NullReferenceException>(u"There is no local player.");
        local->GoToRandomSpawn();
    } else {
        WarpTo(platform::Vector3 { x, y, z }, sety);
    }
    // The freeze follows either path, even when the warp was refused or no spawn tile was found.
    FreezeForOneFrame();
}

void UPlayer3D::WarpTo(platform::Vector3 pos, bool sety)
{
    if (dontacceptwarpbecausesidelevel)
        return;
    auto own = transform();
    if (!own)
        lang::Throw<lang::NullReferenceException>(u"The local player belongs to no GameObject.");
    // Without sety the given height is dropped: (5, 3, 7) lands at (5, 0.8, 7).
    own->SetPosition({ pos.x, sety ? pos.y : kWarpHeight, pos.z });
    // Without a player camera there is nothing to snap behind the player.
    if (auto camera = PlayerCamera::Instance())
        camera->MoveCamera();
}

void UPlayer3D::WarpZ(float z)
{
    // This changes the height alone and, unlike WarpTo, does not look at the warp refusal.
    auto own = transform();
    if (!own)
        lang::Throw<lang::NullReferenceException>(u"The local player belongs to no GameObject.");
    platform::Vector3 p = own->position();
    p.y = z;
    own->SetPosition(p);
    FreezeForOneFrame();
}

void UPlayer3D::TryMove3D(float x, float z, float movespeed)
{
    // The amounts add up until CleanOrvelMovePerKey: two calls with x = 1 and speed 3 leave xorvel
    // at 6 when it began at 0.
    xorvel += x * movespeed;
    zorvel += z * movespeed;
}

void UPlayer3D::CleanOrvelMovePerKey()
{
    xorvel = 0.0f;
    zorvel = 0.0f;
}

void UPlayer3D::GoToRandomSpawn()
{
    auto manager = MapLoadingManager::Instance();
    // The order of the tests matters, as each link is checked before the next one is followed.
    if (!manager || !manager->currentLevel || !manager->currentLevel->buildTilesToMap
        || !manager->currentLevel->buildTilesToMap->playModeProTileParameters)
        lang::Throw<lang::NullReferenceException>(u"There is no active level to take a spawn point from.");
    const auto tiles = manager->currentLevel->buildTilesToMap->playModeProTileParameters->GetTiles(worldfiles::TileType::TILESPAWN);
    if (tiles.empty())
        return;
    // The index needs an exclusive upper bound from Range: three tiles allow 0 to 2. The empty
    // case has already returned.
    const auto& tile = tiles[static_cast<size_t>(platform::Random::Range(0, static_cast<int32_t>(tiles.size())))];
    if (!tile || !tile->transform())
        lang::Throw<lang::NullReferenceException>(u"The spawn tile was destroyed.");
    // Calling the vector overload directly means this cannot come back to the random-spawn branch.
    WarpTo(tile->transform()->position(), false);
}

void UPlayer3D::Move()
{
    // Unlike the base, this neither tests the sync switch nor applies playerTransform; received
    // texts reach the local player through WarpTo.
    ApplyEngineCoordinates();
    const auto& followed = Morvane3D::PartitionLoop::objectToFollow;
    if (followed && !followed->IsDestroyed())
        return; // the level manager feeds the followed object's position
    // Read after the coordinates are applied, so streaming gets the position of this move.
    Morvane3D::SimpleLoadMap::playerPosition = transform()->position();
}

void UPlayer3D::FreezeForOneFrame()
{
    // On an inactive or absent object the routine is not started, so that freeze is not counted
    // either.
    if (auto go = gameObject(); go && go->activeInHierarchy())
        StartCoroutine(FreezeRoutine());
}

platform::Routine UPlayer3D::FreezeRoutine()
{
    Freeze(false);
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    // The flag is read after both waits, so a change during those frames still takes effect. The
    // counter rises either way.
    if (!freezeUntilLevelLoad)
        Unfreeze();
    ++m_freezesEnded;
}

} // namespace world
