/*
 * Builds the outside map of a city and its interiors and moves the player between them.
 * LoadFromMap publishes the city, makes its nodes and builds the exterior, and LaunchMap must
 * follow to activate it and start its partition loop. Interiors are built once, at load or when
 * first needed, and kept by name. GoToInteriorMap and GoToExterior check the door against the tile
 * records, switch the active side, stop one loop, start the other at the door's position and
 * return the spawn found there.
 */
#include "world/cities/City.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/PhysicOptimisationsParameters.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

#include <chrono>

namespace Morvane3D {

using platform::Debug;
using worldfiles::TileType;

namespace {

std::u16string Text(int64_t n) { return lang::text::WidenAscii(std::to_string(n)); }

// Runs from its construction, on the steady clock, so a change of the system time does not distort
// the logged durations.
class Stopwatch {
public:
    int64_t ElapsedMilliseconds() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

lang::Ref<platform::Transform> Node(const lang::Ref<platform::Transform>& parent, std::u16string_view name)
{
    auto object = platform::GameObject::Create(std::u16string(name));
    object->transform()->SetParent(parent, false);
    object->SetStatic(true);
    return object->transform();
}

void SetActive(const lang::Ref<platform::Transform>& node, bool active)
{
    // A node that is no longer alive is passed over, so the switching code needs no checks of its
    // own.
    if (platform::IsAlive(node))
        node->gameObject()->SetActive(active);
}

// The record of the tile, which must be of `kind`; ArgumentException naming the tile and map.
worldfiles::JsonNode CheckedRecord(const world::ProTilePropertiesManager& registry, int32_t number, TileType kind, const std::u16string& map)
{
    // Looks at the record and not at the live tile, because a tile may not be streamed in yet.
    // That lets both door methods check their target before they switch anything.
    const auto found = registry.Records().find(world::TileRecordFile::NumberKey(number));
    if (found == registry.Records().end() || !found->second)
        lang::Throw<lang::ArgumentException>(u"The tile " + Text(number) + u" is not a tile of the map " + map + u".");
    const auto type = found->second->Member("type");
    const auto typeText = type ? type->AsText() : std::nullopt;
    if (!typeText || *typeText != lang::text::WidenAscii(worldfiles::TileTypeName(kind)))
        lang::Throw<lang::ArgumentException>(u"The tile " + Text(number) + u" of the map " + map + u" is no "
            + lang::text::WidenAscii(worldfiles::TileTypeName(kind)) + u" tile.");
    return *found->second;
}

// Whether the house record lists a door of that name.
bool HouseRecordHasDoor(const worldfiles::JsonNode& record, const std::u16string& doorName)
{
    const auto properties = record.Member("properties");
    if (!properties || !properties->IsObject())
        return false;
    for (const auto& key : properties->Keys()) {
        // The type follows the first dash: "3-TileDoorParameters" is a door, while
        // "3-4-TileDoorParameters" leaves "4-TileDoorParameters" and is skipped. A key without a
        // dash is skipped too.
        const auto dash = key.find('-');
        if (dash == std::string::npos || key.substr(dash + 1) != "TileDoorParameters")
            continue;
        const auto door = properties->Member(key);
        const auto name = door && door->IsObject() ? door->Member("DoorName") : std::nullopt;
        if (name && name->AsText() == doorName)
            return true;
    }
    return false;
}

} // namespace

const lang::TypeInfo& City::StaticType()
{
    static const lang::TypeInfo& type =
        lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "City", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void City::LoadFromMap(const worldfiles::VellEditorMapExteriorName& map)
{
    // Published before the build, so code that runs during it can already reach the city. The
    // nodes come next because BuildMap hangs the exterior under cityTransform.
    Instance = std::static_pointer_cast<City>(shared_from_this());
    CreateNodeTransforms();
    BuildMap(map);
}

void City::CreateNodeTransforms()
{
    cityTransform = Node(transform(), cityTransformName);
    housesTransform = Node(transform(), housesTransformName);
    interiorsTransform = Node(transform(), interiorsTransformName);
    templatesTransform = Node(transform(), templatesTransformName);
    gameObject()->SetStatic(true);
}

void City::BuildMap(const worldfiles::VellEditorMapExteriorName& map)
{
    // The door file is read first, so that a damaged one fails before anything is built.
    auto definitions = JSONDoorDefinition::LoadDoorDefinitions(worldfiles::Vell3DMapFileUtils::GetMapDoorsJSON(map));
    auto interiorNames = worldfiles::VellEditorMapInteriorName::LoadVellEditorMapInteriorName();

    cityBuildTilesToMap = gameObject()->AddComponent<world::BuildTilesToMap>();
    cityMap = cityBuildTilesToMap->BuildMap<Exterior>(map, false, false, worldfiles::PhysicOptimisationsParameters::loadTilesOnDemandAsync, true);
    cityMap->transform()->SetParent(cityTransform, false);
    // The tile registry belongs to the builder; the city keeps this second reference for the door
    // checks and for OnDeactivation.
    cityProTilePropertiesManager = cityBuildTilesToMap->playModeProTileParameters;
    cityMap->gameObject()->SetStatic(true);
    // Both lists must be in place before Init and the preloading below: GetInteriorMap searches
    // the names and passes the definitions on to each interior.
    doorDefinitions = std::move(definitions);
    vellEditorMapInteriorNames = std::move(interiorNames);
    cityMap->Init(doorDefinitions);
    // Several doors may lead to the same interior; the first builds it and the rest find it in the
    // dictionary. A door to an interior that is not listed throws and ends the load.
    if (worldfiles::PhysicOptimisationsParameters::preloadEveryInteriorsJSONsInCity)
        for (const auto& definition : doorDefinitions)
            if (definition && definition->ToType == TempHouseType::INTERIOR)
                GetInteriorMap(definition->To.value_or(u""));
}

lang::Ref<Interior> City::GetInteriorMap(const std::u16string& interiorName)
{
    // An interior is built once per city, so going back in returns the same object with its
    // builder and loop.
    if (const auto found = interiorsDictionnary.find(interiorName); found != interiorsDictionnary.end())
        return found->second;
    const worldfiles::VellEditorMapInteriorName* map = nullptr;
    for (const auto& candidate : vellEditorMapInteriorNames)
        if (candidate.name == interiorName) {
            // Points into vellEditorMapInteriorNames, so that list must not change before BuildMap
            // below has used it.
            map = &candidate;
            break;
        }
    if (!map)
        lang::Throw<lang::ArgumentException>(u"The interior " + interiorName + u" is not in the interior list.");
    const Stopwatch watch;
    auto builderObject = platform::GameObject::Create(u"BuildTilesToMap");
    builderObject->transform()->SetParent(transform(), false);
    Debug::Log(u"get interior map=" + interiorName);
    auto builder = builderObject->AddComponent<world::BuildTilesToMap>();
    auto interior = builder->BuildMap<Interior>(*map, false, false, worldfiles::PhysicOptimisationsParameters::loadTilesOnDemandAsync, true);
    interior->Init(doorDefinitions);
    interior->transform()->SetParent(interiorsTransform, false);
    // The builder starts out under the city, since the interior does not exist yet, and moves
    // under it here. From then on it is switched on and off with the interior.
    builderObject->transform()->SetParent(interior->transform(), false);
    // The three dictionaries are filled together under one name. GoToExterior relies on that: once
    // InteriorBuilder has found the builder, the lookup of the interior succeeds as well.
    interiorsGODictionnary[interiorName] = builderObject;
    interiorsDictionnary[interiorName] = interior;
    interiorsBuildTilesToMapDictionnary[interiorName] = builder;
    interiors.push_back(interior);
    // A new interior stays inactive until GoToInteriorMap picks it, so preloading does not show
    // it.
    interior->gameObject()->SetActive(false);
    // The loop's callbacks hold the interior weakly. A strong reference would let the interior's
    // own loop keep it alive; this way a late callback finds nothing and does nothing.
    const std::weak_ptr<Interior> hooks = interior;
    builder->partitionLoop->onLoadATile = [hooks](const PartitionLoop::TileRef& tile) {
        if (auto root = hooks.lock())
            root->OnLoadATile(tile);
    };
    builder->partitionLoop->onUnloadATile = [hooks](const PartitionLoop::TileRef& tile) {
        if (auto root = hooks.lock())
            root->OnUnloadATile(tile);
    };
    Debug::Log(u"Timefor loading interior " + interiorName + u" :" + Text(watch.ElapsedMilliseconds()));
    return interior;
}

void City::LaunchMap()
{
    // Throws when the exterior has not been built, before any state is touched.
    lang::deref(cityMap).OnActivation();
    CityMapObjectAbstract::SetHiddenTilesProperties(lang::deref(cityProTilePropertiesManager), false);
    // The callbacks are set before StartPartitionLoop, so that the exterior also hears of the
    // first tiles the loop brings in.
    const std::weak_ptr<Exterior> hooks = cityMap;
    auto& loop = lang::deref(cityBuildTilesToMap->partitionLoop);
    loop.onLoadATile = [hooks](const PartitionLoop::TileRef& tile) {
        if (auto root = hooks.lock())
            root->OnLoadATile(tile);
    };
    loop.onUnloadATile = [hooks](const PartitionLoop::TileRef& tile) {
        if (auto root = hooks.lock())
            root->OnUnloadATile(tile);
    };
    // Streaming begins around the test spawn if the map has a live one, otherwise around the
    // origin.
    const platform::Vector3 start = platform::IsAlive(cityMap->testSpawn) ? cityMap->testSpawn->transform()->position() : platform::Vector3 {};
    loop.StartPartitionLoop(cityBuildTilesToMap, cityMap, start, true, false, false);
}

lang::Ref<world::BuildTilesToMap> City::InteriorBuilder(const std::u16string& name, const char16_t* what) const
{
    const auto found = interiorsBuildTilesToMapDictionnary.find(name);
    // An entry whose builder has been destroyed counts as missing. The text in `what` opens the
    // error message, so it names the caller's reason.
    if (found == interiorsBuildTilesToMapDictionnary.end() || !platform::IsAlive(found->second))
        lang::Throw<lang::ArgumentException>(std::u16string(what) + u" names the interior " + name + u", which the city lacks.");
    return found->second;
}

lang::Ref<Spawn> City::GoToInteriorMap(const JSONDoorDefinition& doorDef)
{
    const Stopwatch watch;
    const std::u16string name = doorDef.To.value_or(u"");
    // Checked before anything is switched.
    bool known = interiorsDictionnary.contains(name);
    // An interior that is listed but not built yet is good enough, since GetInteriorMap builds it
    // next.
    for (const auto& candidate : vellEditorMapInteriorNames)
        known = known || candidate.name == name;
    if (!known)
        lang::Throw<lang::ArgumentException>(u"The door definition leads to the interior " + name + u", which the city lacks.");
    auto interior = GetInteriorMap(name);
    auto builder = InteriorBuilder(name, u"The door definition");
    // The interior may just have been built, but the exterior is still running. A door with a
    // wrong tile number therefore throws here and leaves the player's side as it was.
    CheckedRecord(*builder->playModeProTileParameters, doorDef.outTileNumber, TileType::TILESPAWN, name);

    SetActive(interiorsTransform, true);
    Debug::Log(u"GoTo Interior =" + interior->gameObject()->GetName());
    // Leaves exactly the chosen interior active under the node, whichever one was visited before.
    for (const auto& child : interiorsTransform->Children())
        child->gameObject()->SetActive(child == interior->transform());
    static_cast<CityMapObjectAbstractWithDoors&>(*interior).OnActivation();
    cityMap->OnDeactivation();
    CityMapObjectAbstract::SetHiddenTilesProperties(*builder->playModeProTileParameters, false);
    // The exterior's loop stops before the interior's starts, so the two do not stream at the same
    // time. The new one starts at the door's outPosition, where the spawn tile is expected.
    cityBuildTilesToMap->partitionLoop->StopPartitionLoop();
    builder->partitionLoop->StartPartitionLoop(builder, interior, doorDef.outPosition, true, false, false);
    SetActive(cityTransform, false);
    SetActive(housesTransform, false);
    SetActive(templatesTransform, false);

    // The tile is looked up straight after the start, so StartPartitionLoop must have made the
    // tiles around outPosition by the time it returns.
    const auto tile = std::dynamic_pointer_cast<Tiles::TileSpawn>(builder->playModeProTileParameters->TileIfExists(doorDef.outTileNumber));
    if (!tile || !platform::IsAlive(tile) || tile->uniqueID != doorDef.outTileNumber)
        lang::Throw<lang::InvalidOperationException>(u"The spawn tile " + Text(doorDef.outTileNumber) + u" of the interior " + name + u" is not live.");
    Debug::Log(u"Timefor goingto interior " + name + u" :" + Text(watch.ElapsedMilliseconds()));
    return tile->spawn;
}

lang::Ref<Spawn> City::GoToExterior(const JSONDoorDefinition& doorDef)
{
    const std::u16string from = doorDef.From.value_or(u"");
    const std::u16string doorTo = doorDef.doorTo.value_or(u"");
    // Here From names the interior being left, outTileNumber a house tile outside and doorTo one
    // of that house's doors. All three are checked before the switch begins.
    auto builder = InteriorBuilder(from, u"The door definition");
    const auto interior = interiorsDictionnary.at(from);
    const auto record = CheckedRecord(*cityProTilePropertiesManager, doorDef.outTileNumber, TileType::TILEHOUSE, cityMap->gameObject()->GetName());
    if (!HouseRecordHasDoor(record, doorTo))
        lang::Throw<lang::ArgumentException>(u"The house tile " + Text(doorDef.outTileNumber) + u" has no door " + doorTo + u".");

    cityMap->OnActivation();
    static_cast<CityMapObjectAbstractWithDoors&>(*interior).OnDeactivation();
    builder->partitionLoop->StopPartitionLoop();
    // The city node is activated before its loop starts, so tiles are streamed into an active map.
    SetActive(cityTransform, true);
    cityBuildTilesToMap->partitionLoop->StartPartitionLoop(cityBuildTilesToMap, cityMap, doorDef.outPosition, true, false, false);
    CityMapObjectAbstract::SetHiddenTilesProperties(*cityProTilePropertiesManager, false);
    SetActive(housesTransform, false);
    SetActive(templatesTransform, false);
    // Hides the interiors through their common node; each keeps its own active flag, which
    // GoToInteriorMap sets afresh.
    SetActive(interiorsTransform, false);

    // As on the way in, the house must be live as soon as the loop has started. The number is
    // compared again, so a tile object that now stands for another tile is not accepted.
    const auto house = std::dynamic_pointer_cast<Tiles::TileHouse>(cityProTilePropertiesManager->TileIfExists(doorDef.outTileNumber));
    if (!house || !platform::IsAlive(house) || house->uniqueID != doorDef.outTileNumber || !house->tileDoorsParameters)
        lang::Throw<lang::InvalidOperationException>(u"The house tile " + Text(doorDef.outTileNumber) + u" is not live.");
    // The first door with the name decides. The result is null if its door object is gone or no
    // live door matches, so callers must expect a missing spawn.
    for (const auto& door : house->tileDoorsParameters->Items())
        if (door && door->DoorName == doorTo) {
            if (!platform::IsAlive(door->door))
                return nullptr;
            // A house that streamed in with this step has doors that have not started yet:
            // the spawn is made now rather than answering none for a valid exit.
            door->door->MakeSpawn();
            return door->door->spawn;
        }
    return nullptr;
}

void City::OnDeactivation(bool connected)
{
    Debug::Log(u"city OnDeactivation1");
    // While still connected the call just logs, and the maps and their loops go on.
    if (connected)
        return;
    Debug::Log(u"city OnDeactivation2");
    // Each part is tested on its own, so this also works on a city that is partly built or already
    // taken down. The loop stops first, so no tiles stream in while the map shuts down.
    if (cityBuildTilesToMap && platform::IsAlive(cityBuildTilesToMap->partitionLoop))
        cityBuildTilesToMap->partitionLoop->StopPartitionLoop();
    if (platform::IsAlive(cityMap))
        cityMap->OnDeactivation();
    if (!platform::IsAlive(cityProTilePropertiesManager))
        return;
    // Houses whose tile is not live, or whose house object is gone, have nothing to deactivate.
    for (const auto& tile : cityProTilePropertiesManager->GetTiles(TileType::TILEHOUSE))
        if (auto house = std::dynamic_pointer_cast<Tiles::TileHouse>(tile); house && platform::IsAlive(house->house))
            house->house->OnDeactivation();
}

void City::EndDestroy()
{
    ScriptComponent::EndDestroy();
    // Cleared only if it still names this city; one loaded in the meantime has put itself there
    // and must stay published.
    if (Instance.get() == this)
        Instance.reset();
    // The references go now and not with the destructor, so that someone still holding the
    // destroyed city does not keep its maps, builders and registry alive.
    interiors.clear();
    cityTransform.reset();
    housesTransform.reset();
    interiorsTransform.reset();
    templatesTransform.reset();
    cityBuildTilesToMap.reset();
    cityProTilePropertiesManager.reset();
    cityMap.reset();
    interiorsGODictionnary.clear();
    interiorsDictionnary.clear();
    interiorsBuildTilesToMapDictionnary.clear();
    mapsInteriorDicFromString.clear();
    houses.clear();
}

} // namespace Morvane3D
