// The map root's tile hooks, door resolution and scene tiles, and the spawn point.
#include "world/cities/CityObjects.h"

#include "platform/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/PhysicParameters.h"

namespace Morvane3D {

using Morvane3D::Tiles::Tile;
using worldfiles::PhysicParameters;
using worldfiles::TileType;

namespace {

// The tile's object lifted by the spawn height along world up.
void Lift(platform::GameObject& object)
{
    // The move is relative to the current position, so a second call on the same object raises it
    // again; call it once per loaded tile. With a height of 1.0, an object at y 3 ends at y 4.
    const auto t = object.transform();
    t->SetPosition(t->position() + platform::Vector3::Up() * PhysicParameters::playerHeightStartForDoorsCreation);
}

std::u16string NumberText(int32_t n) { return lang::text::WidenAscii(std::to_string(n)); }

} // namespace

void CityMapObjectAbstract::Init(JSONDoorDefinitions doorDefinitions_)
{
    // Houses read this list while they load, and nothing here goes back over those already loaded,
    // so the definitions must be in place before the first house tile arrives.
    doorDefinitions = std::move(doorDefinitions_);
    fromEditorAutoPlay = false;
}

void CityMapObjectAbstract::OnLoadATile(const lang::Ref<Tile>& tile)
{
    if (!tile || !platform::IsAlive(tile))
        return;
    auto object = tile->gameObject();
    if (!object)
        return;
    // shared_from_this needs the map to be held by a shared reference already; on a map built on
    // the stack it would throw. The spawns below keep this reference, so map and test spawn hold
    // each other until EndDestroy lets go.
    const auto self = std::static_pointer_cast<CityMapObjectAbstract>(shared_from_this());
    switch (tile->tileType) {
    case TileType::TILETREE:
        // Both the tile kind and the class must agree; a tree whose leaves are gone or have no
        // mesh filter keeps its layers.
        if (auto tree = std::dynamic_pointer_cast<Tiles::TileTree>(tile); tree && platform::IsAlive(tree->leaves)) {
            const auto filter = tree->leaves->GetComponent<platform::MeshFilter>();
            lang::Ref<platform::GameObject> target = filter ? filter->gameObject() : nullptr;
            if (target)
                target->SetLayer(PhysicParameters::visualCommonsToAoAndCameraLayerMask);
        }
        break;
    case TileType::TILETESTSPAWN: {
        // A new Spawn is added for each test tile, and testSpawn ends up as the last one loaded.
        // outTransform is filled here so that it is usable before Start has run; as it refers to
        // the transform itself, the lift that follows moves the spawn point too.
        auto spawn = object->AddComponent<Spawn>();
        spawn->mapObject = self;
        spawn->outTransform = object->transform();
        Lift(*object);
        testSpawn = spawn;
        object->SetActive(false);
        break;
    }
    case TileType::TILEHOUSE:
        if (auto house = std::dynamic_pointer_cast<Tiles::TileHouse>(tile)) {
            // The see-through needs the house's own component; a tile without one has none.
            if (platform::IsAlive(house->house)) {
                if (!house->transparencyCollider)
                    house->AddTransparencyCollider();
                house->house->OnActivation();
            }
            // This stands outside the check on the house component, so doors are resolved even for
            // a tile that has none.
            if (!fromEditorAutoPlay)
                MakeDoorForHouse(house);
        }
        break;
    case TileType::TILESPAWN:
        // Here the Spawn is expected on the object already and none is added; a tile without one
        // is still lifted.
        if (auto spawn = object->GetComponent<Spawn>()) {
            spawn->mapObject = self;
            spawn->outTransform = object->transform();
        }
        Lift(*object);
        break;
    default:
        break;
    }
}

void CityMapObjectAbstract::MakeDoorForHouse(const lang::Ref<Tiles::TileHouse>& tileHouse)
{
    using platform::Debug;
    if (!tileHouse)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null. (Parameter 'tileHouse')");
    Debug::Log(u"MakeDoorForHouse=" + (tileHouse->gameObject() ? tileHouse->gameObject()->GetName() : std::u16string()));
    for (const auto& definition : doorDefinitions)
        if (definition)
            Debug::Log(definition->Log());
    const auto& names = tileHouse->tilesNameParameters;
    // The tests run left to right, so the count is checked before the first name is read. Only
    // that first name identifies the house; further names are ignored.
    if (!names || names->Count() == 0 || !names->Items()[0] || !tileHouse->tileDoorsParameters) {
        Debug::LogWarning(u"MakeDoorForHouse: the house tile " + NumberText(tileHouse->uniqueID) + u" has no name or door records, left out");
        return;
    }
    const std::u16string& houseName = names->Items()[0]->Name;
    for (const auto& doorParameter : tileHouse->tileDoorsParameters->Items()) {
        if (!doorParameter)
            continue;
        Debug::Log(u"MakeDoorForHouse look for from=" + houseName + u" doorfrom=" + doorParameter->DoorName);
        JSONDoorDefinitionRef found;
        // All three parts must match exactly, and the first match wins. For door "front" of house
        // "Inn", a definition from an interior "Inn" fails on the type, one for door "back" fails
        // on the door, and the next one from house "Inn" through "front" is taken.
        for (const auto& definition : doorDefinitions)
            if (definition && definition->FromType == TempHouseType::HOUSE && definition->From == houseName
                && definition->doorFrom == doorParameter->DoorName) {
                found = definition;
                break;
            }
        if (!platform::IsAlive(doorParameter->door)) {
            Debug::Log(u"doorParameter.door=null");
            continue;
        }
        if (found)
            Debug::Log(u"door found=" + found->Log());
        // Assigned even when nothing was found, so a house loaded again loses a definition that no
        // longer applies.
        doorParameter->door->jsonDoorDef = found;
    }
}

void CityMapObjectAbstract::OnUnloadATile(const lang::Ref<Tile>& tile)
{
    // The cast yields null for a null tile as well as for other kinds, so no separate check is
    // needed. The definitions given to the doors stay in place.
    if (auto house = std::dynamic_pointer_cast<Tiles::TileHouse>(tile); house && platform::IsAlive(house->house))
        house->house->OnDeactivation();
}

void CityMapObjectAbstract::SetHiddenTilesProperties(const world::ProTilePropertiesManager& tileManager, bool /*nocamera*/)
{
    for (TileType kind : { TileType::TILEBACKGROUND, TileType::TILEDIRECTIONALLIGHT, TileType::TILEAMBIENTLIGHT }) {
        const auto tile = tileManager.GetUniqueTileScene(kind);
        if (!tile || !platform::IsAlive(tile) || !tile->gameObject()) {
            platform::Debug::LogWarning(u"SetHiddenTilesProperties: the map has no " + lang::text::WidenAscii(worldfiles::TileTypeName(kind))
                + u" tile");
            continue;
        }
        tile->gameObject()->SetActive(true);
        if (tile->tileParameters)
            tile->tileParameters->Init(false);
    }
}

void CityMapObjectAbstract::RemapReferences(const platform::ReferenceMap& map)
{
    // The default copy constructor copies references as they are, so a cloned map would keep
    // pointing at the source's objects if these were not exchanged for their counterparts.
    map.MapInPlace(testSpawn);
    map.MapInPlace(simpleTilesTransform);
    map.MapInPlace(otherTilesTransform);
    map.MapInPlace(batchedPhysicTransform);
    map.MapInPlace(batchedGOs);
}

void CityMapObjectAbstract::EndDestroy()
{
    ScriptComponent::EndDestroy();
    testSpawn.reset();
    simpleTilesTransform.reset();
    otherTilesTransform.reset();
    batchedPhysicTransform.reset();
    batchedGOs.clear();
    unbatchedTiles.clear();
}

// Replaces whatever was assigned earlier. For the spawns made in OnLoadATile and Door::MakeSpawn
// it is the same transform, since the component sits on that very object.
void Spawn::Start() { outTransform = transform(); }

void Spawn::RemapReferences(const platform::ReferenceMap& map)
{
    map.MapInPlace(outTransform);
    map.MapInPlace(mapObject);
}

void Spawn::EndDestroy()
{
    ScriptComponent::EndDestroy();
    // Letting go of mapObject also breaks the ownership loop with the map that holds this spawn as
    // its testSpawn.
    outTransform.reset();
    mapObject.reset();
}

} // namespace Morvane3D
