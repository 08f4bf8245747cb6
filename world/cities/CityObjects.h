// The map roots and the city objects the tiles bind to: the map-root base (every loaded map's
// root), the exterior, the base with doors, the interior, the house (on a house tile), the
// door of a house or door tile and the spawn point.
//
// None of them has virtual operations of its own: OnLoad, OnActivation and OnDeactivation are
// hidden, not overridden, by the subclasses, so the version that runs is the one of the type
// the caller holds (the level loader runs the base's; City those of Exterior and Interior).
// Main thread only.
#pragma once

#include "lang/List.h"
#include "platform/scene/ScriptComponent.h"
#include "world/bounding/VellBounds.h"
#include "world/bounding/VellBoundsContainer.h"
#include "world/cities/JSONDoorDefinition.h"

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
class TileHouse;
}
namespace platform {
class Mesh;
}

namespace Morvane3D {

// The root component of a loaded map: its tile roots, the count of its live tiles, its door
// definitions and the hooks run when a tile is loaded or unloaded (OnLoadATile,
// OnUnloadATile).
class CityMapObjectAbstract : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstract)
    MORVANE_DECLARED_FIELDS(CityMapObjectAbstract, batchedGOs, testSpawn, activated, hasWalls, hasGround, physics_grounds, physics_walls,
        unbatchedTiles, simpleTilesTransform, otherTilesTransform, batchedPhysicTransform, numberOfObjectsInScene, fromEditorAutoPlay,
        doorDefinitions)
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
    // While set, a loaded house gets no door resolution; Init and City clear it.
    bool fromEditorAutoPlay = true;
    JSONDoorDefinitions doorDefinitions;

    // Sets the door definitions and clears fromEditorAutoPlay.
    void Init(JSONDoorDefinitions doorDefinitions_);
    void OnLoad() {}
    void OnActivation() { activated = true; }
    void OnDeactivation() { activated = false; }
    // Tree: its leaves on layer 22. Test spawn: a Spawn of this map 1.0 above the tile, the
    // tile hidden. House: its see-through collider added when it has none, its House
    // activated, then (unless fromEditorAutoPlay) its doors resolved. Spawn: its Spawn given
    // this map and lifted 1.0. Other kinds: nothing.
    void OnLoadATile(const lang::Ref<Morvane3D::Tiles::Tile>& tile);
    // Gives each door of the house the first definition from this house through that door
    // (or none), logging the lines of the resolution. A house without name or door records
    // is left out with a line naming its tile number.
    void MakeDoorForHouse(const lang::Ref<Morvane3D::Tiles::TileHouse>& tileHouse);
    // A house tile's House is deactivated; nothing for other kinds.
    void OnUnloadATile(const lang::Ref<Morvane3D::Tiles::Tile>& tile);
    // Shows the map's background, directional-light and ambient-light tiles and initialises
    // their parameters; a kind the map lacks is skipped with a warning. The flag has no effect.
    static void SetHiddenTilesProperties(const world::ProTilePropertiesManager& tileManager, bool nocamera);

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// The root of an exterior (city) map; the base's operations.
class Exterior : public CityMapObjectAbstract {
    MORVANE_OBJECT_TYPE(Exterior)
public:
    Exterior() = default;
    Exterior(const Exterior&) = default;
    MORVANE_COMPONENT_CLONE(Exterior)
};

class CityMapObjectAbstractWithDoors : public CityMapObjectAbstract {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstractWithDoors)
    MORVANE_DECLARED_FIELDS(CityMapObjectAbstractWithDoors, doors)
public:
    CityMapObjectAbstractWithDoors() = default;
    CityMapObjectAbstractWithDoors(const CityMapObjectAbstractWithDoors&) = default;
    MORVANE_COMPONENT_CLONE(CityMapObjectAbstractWithDoors)

    lang::Ref<lang::List<lang::Ref<Door>>> doors;

    // Sets activated, then EnableDoors.
    void OnActivation();
    // Clears activated, then DisableDoors.
    void OnDeactivation();
    // Walk the doors (when set); the doors' own DoEnable and DoDisable change nothing.
    void EnableDoors();
    void DisableDoors();

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// The root of an interior map.
class Interior : public CityMapObjectAbstractWithDoors {
    MORVANE_OBJECT_TYPE(Interior)
    MORVANE_DECLARED_FIELDS(Interior, spawns)
public:
    Interior() = default;
    Interior(const Interior&) = default;
    MORVANE_COMPONENT_CLONE(Interior)

    // Declared; no operation fills or reads it.
    std::vector<lang::Ref<Spawn>> spawns;

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// The component on a house tile (set on the house template).
class House : public CityMapObjectAbstractWithDoors {
    MORVANE_OBJECT_TYPE(House)
    MORVANE_DECLARED_FIELDS(House, houseLights, bound, chunk)
public:
    House() = default;
    House(const House&) = default;
    MORVANE_COMPONENT_CLONE(House)

    // The house's light group (set on the template).
    lang::Ref<platform::Transform> houseLights;
    // Not set by any operation.
    world::VellBounds bound {};
    world::VellBoundsContainerRef chunk;

    // Hides the light group.
    void OnLoad();
    // The with-doors activation, then the light group's object hidden when it is set.
    void OnActivation();
    void OnEnteringPlayerZone() {}
    void OnLeavingPlayerZone() {}

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

class Spawn : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Spawn)
    MORVANE_DECLARED_FIELDS(Spawn, outTransform, mapObject)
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
    MORVANE_DECLARED_FIELDS(Door, spawnOut, mapObject, jsonDoorDef, spawn)
public:
    Door() = default;
    Door(const Door&) = default;
    MORVANE_COMPONENT_CLONE(Door)

    // The arrival point in front of the door (may be set on the template).
    lang::Ref<platform::Transform> spawnOut;
    // Not set by any operation.
    lang::Ref<CityMapObjectAbstract> mapObject;
    // The way out through this door, given when its house is loaded into a map that resolves
    // doors; none otherwise.
    JSONDoorDefinitionRef jsonDoorDef;
    // Made at spawnOut when the door starts.
    lang::Ref<Spawn> spawn;

    // MakeSpawn.
    void Start() override;
    // spawnOut, when not set, becomes the child "out" (when there is one); when it is then
    // set, a Spawn on its object becomes spawn, with spawnOut as its outTransform. Nothing
    // once spawn is made, so a door whose spawn was asked for before its start keeps one.
    void MakeSpawn();
    void DoEnable() {}
    void DoDisable() {}

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// Registers the city objects as component types and their template readers (idempotent).
void RegisterCityObjectClasses();

} // namespace Morvane3D
