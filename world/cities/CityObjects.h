// The city objects the tile kinds bind to, as far as the tiles need them: the map-object base
// with its walls flag, the base with doors, the house, the door of a house or door tile and the
// spawn point. Their loading, activation and door linking build on these. Main thread only.
#pragma once

#include "lang/List.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <vector>

namespace Morvane3D {

class Door;
class Spawn;

} // namespace Morvane3D

namespace world {
class ProTilePropertiesManager;
}
namespace Morvane3D::Tiles {
class Tile;
}
namespace platform {
class Mesh;
}

namespace Morvane3D {

// The root component of a loaded map: its tile roots, the count of its live tiles and the
// hooks run when a tile is loaded or unloaded (OnLoadATile, OnUnloadATile). OnActivation and
// OnDeactivation are hidden, not overridden, by the subclasses: the version that runs is the
// one of the class the caller holds.
class CityMapObjectAbstract : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstract)
public:
    CityMapObjectAbstract() = default;
    CityMapObjectAbstract(const CityMapObjectAbstract&) = default;
    MORVANE_COMPONENT_CLONE(CityMapObjectAbstract)

    std::vector<lang::Ref<platform::GameObject>> batchedGOs;
    lang::Ref<Spawn> testSpawn;
    bool activated = false;
    // Set on the house template; the house tile's see-through does nothing while it is false.
    bool hasWalls = false;
    bool hasGround = false;
    lang::Ref<platform::Mesh> physics_grounds;
    lang::Ref<platform::Mesh> physics_walls;
    std::vector<lang::Ref<Morvane3D::Tiles::Tile>> unbatchedTiles;
    lang::Ref<platform::Transform> simpleTilesTransform;
    lang::Ref<platform::Transform> otherTilesTransform;
    lang::Ref<platform::Transform> batchedPhysicTransform;
    // Live tiles of the map: +1 per tile the loader hands out, -1 per tile it takes back.
    int32_t numberOfObjectsInScene = 0;
    bool fromEditorAutoPlay = true;

    void OnActivation() { activated = true; }
    void OnDeactivation() { activated = false; }
    // Tree: its leaves on layer 22. Test spawn: a Spawn of this map 1.0 above the tile, the
    // tile hidden. Spawn: its Spawn given this map and lifted 1.0. Other kinds: nothing.
    void OnLoadATile(const lang::Ref<Morvane3D::Tiles::Tile>& tile);
    // A house tile's House is deactivated; nothing for other kinds.
    void OnUnloadATile(const lang::Ref<Morvane3D::Tiles::Tile>& tile);
    // Shows the map's background, directional-light and ambient-light tiles and initialises
    // their parameters; a kind the map lacks is skipped with a warning. The flag has no effect.
    static void SetHiddenTilesProperties(const world::ProTilePropertiesManager& tileManager, bool nocamera);

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

class CityMapObjectAbstractWithDoors : public CityMapObjectAbstract {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstractWithDoors)
public:
    CityMapObjectAbstractWithDoors() = default;
    CityMapObjectAbstractWithDoors(const CityMapObjectAbstractWithDoors&) = default;
    MORVANE_COMPONENT_CLONE(CityMapObjectAbstractWithDoors)

    lang::Ref<lang::List<lang::Ref<Door>>> doors;

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

class House : public CityMapObjectAbstractWithDoors {
    MORVANE_OBJECT_TYPE(House)
public:
    House() = default;
    House(const House&) = default;
    MORVANE_COMPONENT_CLONE(House)
};

class Spawn : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Spawn)
public:
    Spawn() = default;
    Spawn(const Spawn&) = default;
    MORVANE_COMPONENT_CLONE(Spawn)

    // Where a player is placed; its own transform once it has started.
    lang::Ref<platform::Transform> outTransform;
    lang::Ref<CityMapObjectAbstract> mapObject;

    void Start() override;
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

class Door : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Door)
public:
    Door() = default;
    Door(const Door&) = default;
    MORVANE_COMPONENT_CLONE(Door)

    // The arrival point in front of the door (may be set on the template).
    lang::Ref<platform::Transform> spawnOut;
    lang::Ref<CityMapObjectAbstract> mapObject;
    lang::Ref<Spawn> spawn;

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// Registers the city objects as component types and their template readers (idempotent).
void RegisterCityObjectClasses();

} // namespace Morvane3D
