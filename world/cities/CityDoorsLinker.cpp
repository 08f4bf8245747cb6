/*
 * Writes the door file of one exterior map by loading that map and all listed interiors as
 * temporary tiles and matching doors to their targets. Doors of the exterior's houses give the
 * first definitions; the doors of the interiors they reach are then followed until a round brings
 * nothing new. A run goes through Prepare, the interiors, the exterior, its houses and the door
 * search, then saves and ends in Dispose. The tile registries, house list and definitions are
 * members shared by these steps, so the order matters. Problems with single tiles or doors are
 * collected in the log and do not stop the run.
 */
#include "world/cities/CityDoorsLinker.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "world/loading/VellProTileLoader.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

namespace Morvane3D {

using platform::Debug;
using platform::EngineObject;
using platform::Vector3;
using Tiles::TileDoor;
using Tiles::TileHouse;
using Tiles::TileSpawn;
using worldfiles::TileType;
using worldfiles::Vell3DMapFileUtils;

namespace {

std::u16string NumberText(int32_t n) { return lang::text::WidenAscii(std::to_string(n)); }

// The name is that of the first record; null means there is no record, while an empty name still
// counts as one. The pointer refers into the house's own records, so it must not be kept beyond
// them.
const std::u16string* HouseName(const TileHouse& house)
{
    const auto& names = house.tilesNameParameters;
    if (!names || names->Count() == 0 || !names->Items()[0])
        return nullptr;
    return &names->Items()[0]->Name;
}

// A house needs both a name and door records, a door or spawn needs a record of the matching type,
// and other kinds of tile pass as they are.
bool HasParameters(const lang::Ref<Tiles::Tile>& tile)
{
    if (auto house = std::dynamic_pointer_cast<TileHouse>(tile))
        return HouseName(*house) && house->tileDoorsParameters;
    if (auto door = std::dynamic_pointer_cast<TileDoor>(tile))
        return static_cast<bool>(std::dynamic_pointer_cast<world::TileDoorParameters>(door->tileParameters));
    if (auto spawn = std::dynamic_pointer_cast<TileSpawn>(tile))
        return static_cast<bool>(std::dynamic_pointer_cast<world::TileNameParameters>(spawn->tileParameters));
    return true;
}

void DestroyTilesOf(const CityDoorsLinker::Registry& registry)
{
    if (!platform::IsAlive(registry))
        return;
    // The list is copied, so the loop does not depend on the registry's own list while tiles are
    // being destroyed.
    const auto tiles = registry->GetTilesList();
    for (const auto& tile : tiles)
        if (platform::IsAlive(tile) && tile->gameObject())
            EngineObject::DestroyImmediate(tile->gameObject());
}

// The reference is cleared even if the component was already dead, so a second call does nothing.
template <class T>
void DestroyComponent(lang::Ref<T>& component)
{
    if (platform::IsAlive(component))
        EngineObject::DestroyImmediate(component);
    component.reset();
}

} // namespace

const lang::TypeInfo& CityDoorsLinker::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType(
        { .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "CityDoorsLinker", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void CityDoorsLinker::Awake() { Instance = std::static_pointer_cast<CityDoorsLinker>(shared_from_this()); }

// Newlines go between lines only: "a" followed by "b" gives "a\nb". Empty text is dropped, so a
// check's log can be passed on without testing it first.
void CityDoorsLinker::AddLogLine(const std::u16string& line)
{
    if (line.empty())
        return;
    if (!log.empty())
        log += u"\n";
    log += line;
}

void CityDoorsLinker::LeftOut(int32_t tileNumber, const std::u16string& reason)
{
    AddLogLine(u"tile =" + NumberText(tileNumber) + u" has no parameters, omitting it: " + reason);
}

// Only the first exterior with this name is tried. An exception from the run ends up as a log line
// and a false result, and the log is handed to the caller in every case where the function
// returns.
bool CityDoorsLinker::CreateDoorsFile(const std::u16string& mapName, std::u16string& log_)
{
    bool done = false;
    bool found = false;
    for (const auto& map : worldfiles::VellEditorMapExteriorName::LoadVellEditorMapExteriorName()) {
        if (map.name != mapName)
            continue;
        found = true;
        done = lang::Catching([&] { return CreateDoorsFile(map); },
            [&](const lang::Ref<lang::Exception>& e) {
                AddLogLine(u"door file of " + mapName + u" not written: " + (e ? e->Message() : std::u16string(u"out of memory")));
                return false;
            });
        break;
    }
    // Assigned rather than appended: Prepare has not run on this path, so the log may still hold
    // the text of an earlier run.
    if (!found)
        log = u"exterior map =" + mapName + u" doesn't exists, no door file written";
    Debug::Log(log);
    log_ = log;
    return done;
}

bool CityDoorsLinker::CreateDoorsFile(const worldfiles::VellEditorMapExteriorName& map)
{
    mapsInteriors = worldfiles::VellEditorMapInteriorName::LoadVellEditorMapInteriorName();
    Prepare();
    const std::u16string doorsFile = Vell3DMapFileUtils::GetMapDoorsJSON(map);
    // The name is checked before any map's tiles are loaded. Dispose leaves the log alone, so the
    // reason still reaches the caller.
    if (const std::u16string why = worldfiles::WhyNameIsRefused(doorsFile + u".txt"); !why.empty()) {
        AddLogLine(u"door file " + doorsFile + u" refused: " + why);
        Dispose();
        return false;
    }
    try {
        // Interiors come first because the definitions made below look up their target spawns in
        // the interior registries.
        LoadAllInteriors();
        const auto groups = worldfiles::VellEditorObjectGroup::LoadVellEditorObjectGroups(Vell3DMapFileUtils::GetMapMainJSON(map));
        vellProTileLoader->LoadDummyMapForCityDoorLinker(map, *proTileParameters, groups,
            [this](int32_t n, const std::u16string& reason) { LeftOut(n, reason); });

        exteriorHouses.clear();
        for (const auto& tile : proTileParameters->GetTiles(TileType::TILEHOUSE)) {
            auto house = std::dynamic_pointer_cast<TileHouse>(tile);
            if (!house)
                continue;
            // Houses that pass this test are the only ones in exteriorHouses, which is why later
            // code dereferences HouseName and tileDoorsParameters without checking them.
            if (!HasParameters(house)) {
                LeftOut(house->uniqueID, u"a house without its name or door records");
                continue;
            }
            exteriorHouses.push_back(house);
        }

        // This starts only once exteriorHouses is complete, since a door may lead to a house that
        // comes later in the list.
        doorDefs.clear();
        for (const auto& house : exteriorHouses)
            for (const auto& door : house->tileDoorsParameters->Items()) {
                if (!door)
                    continue;
                if (auto definition = DefinitionOf(TempHouseType::HOUSE, *HouseName(*house), *door))
                    doorDefs.push_back(std::move(definition));
            }

        CheckAllDoorsLoop();
        // Definitions are compared as shared pointers here, so exactly the listed objects are
        // removed, not others with equal contents.
        for (const auto& removed : doorDefsToRemoveAtEndBecauseNoDoorsToGoOut)
            std::erase(doorDefs, removed);
        try {
            JSONDoorDefinition::SaveDoorDefinitions(doorDefs, doorsFile);
        } catch (const lang::ThrownException& e) {
            // An ArgumentException from saving becomes a logged refusal; anything else is rethrown
            // to the outer handler, which cleans up and passes it on.
            if (!std::dynamic_pointer_cast<lang::ArgumentException>(e.Object()))
                throw;
            AddLogLine(u"door file " + doorsFile + u" refused: " + e.Object()->Message());
            Dispose();
            return false;
        }
    } catch (...) {
        Dispose();
        throw;
    }
    Dispose();
    return true;
}

// Removes components left by an earlier run before adding new ones. The log is cleared here and
// not in Dispose, so that it can still be read after the run.
void CityDoorsLinker::Prepare()
{
    DestroyComponent(vellProTileLoader);
    DestroyComponent(proTileParameters);
    auto& object = lang::deref(gameObject());
    vellProTileLoader = object.AddComponent<world::VellProTileLoader>();
    proTileParameters = object.AddComponent<world::ProTilePropertiesManager>();
    proTileParameters->Reset();
    log.clear();
}

// Each interior gets its own child object with its own loader and registry, which keeps the tiles
// of different maps apart.
void CityDoorsLinker::LoadAllInteriors()
{
    mapsInteriorGOs.clear();
    mapsInteriorDicFromString.clear();
    mapsInteriorDicFromMapInterior.clear();
    for (const auto& map : mapsInteriors) {
        auto holder = platform::GameObject::Create(map.name.value_or(u""));
        holder->transform()->SetParent(transform(), false);
        mapsInteriorGOs.push_back(holder);
        auto loader = holder->AddComponent<world::VellProTileLoader>();
        auto registry = holder->AddComponent<world::ProTilePropertiesManager>();
        const auto groups = worldfiles::VellEditorObjectGroup::LoadVellEditorObjectGroups(Vell3DMapFileUtils::GetMapMainJSON(map));
        loader->LoadDummyMapForCityDoorLinker(map, *registry, groups, [this](int32_t n, const std::u16string& reason) { LeftOut(n, reason); });
        // This only reports: the tile stays in the registry, and the later lookups skip it because
        // their casts of its record give null.
        for (const auto& tile : registry->GetTilesList())
            if (platform::IsAlive(tile) && !HasParameters(tile))
                LeftOut(tile->uniqueID, u"a door or spawn without its record");
        // The pair list keeps each registry for cleanup, while the name lookup keeps only the last
        // one if two interiors share a name.
        mapsInteriorDicFromMapInterior.emplace_back(map, registry);
        mapsInteriorDicFromString[map.name.value_or(u"")] = registry;
    }
}

CityDoorsLinker::Registry CityDoorsLinker::InteriorRegistry(const std::u16string& name) const
{
    const auto found = mapsInteriorDicFromString.find(name);
    return found == mapsInteriorDicFromString.end() ? nullptr : found->second;
}

// The first spawn with the name wins. The position is read from the live tile, so this must run
// before Dispose. Both outputs are written only on success, which CheckTarget relies on.
bool CityDoorsLinker::ValidateDoorInteriorExists(const std::u16string& interiorName, const std::u16string& spawnName, std::u16string& log_,
    Vector3& outPosition, int32_t& tileNumber)
{
    log_.clear();
    const auto registry = InteriorRegistry(interiorName);
    if (!registry) {
        log_ = u"interior =" + interiorName + u" doesn't exists, omitting door";
        return false;
    }
    for (const auto& tile : registry->GetTiles(TileType::TILESPAWN)) {
        const auto spawn = std::dynamic_pointer_cast<TileSpawn>(tile);
        const auto name = spawn ? std::dynamic_pointer_cast<world::TileNameParameters>(spawn->tileParameters) : nullptr;
        if (!name || name->Name != spawnName)
            continue;
        tileNumber = spawn->uniqueID;
        outPosition = spawn->transform()->position();
        return true;
    }
    log_ = u"spawn =" + spawnName + u" in interior =" + interiorName + u" doesn't exists, omitting door";
    return false;
}

// The first house with the name decides: if it lacks the door, a second house of the same name is
// not searched. The position comes from the door's record, but the number is that of the house
// tile.
bool CityDoorsLinker::ValidateDoorExteriorExists(const std::u16string& houseName, const std::u16string& doorName, std::u16string& log_,
    Vector3& outPosition, int32_t& tileNumber)
{
    log_.clear();
    for (const auto& house : exteriorHouses) {
        if (*HouseName(*house) != houseName)
            continue;
        for (const auto& door : house->tileDoorsParameters->Items())
            if (door && door->DoorName == doorName) {
                outPosition = door->outPosition;
                tileNumber = house->uniqueID;
                return true;
            }
        log_ = u"house =" + houseName + u" door =" + doorName + u" doesn't exists, omitting door";
        return false;
    }
    log_ = u"house =" + houseName + u" doesn't exists, omitting door";
    return false;
}

// Returns null if the target does not exist; CheckTarget has then logged why. The -1 never reaches
// a definition, because a successful check overwrites it.
std::shared_ptr<JSONDoorDefinition> CityDoorsLinker::DefinitionOf(TempHouseType fromType, const std::u16string& from,
    const world::TileDoorParameters& door)
{
    Vector3 outPosition {};
    int32_t tileNumber = -1;
    bool outside = false;
    if (!CheckTarget(door.DoorInteriorTo, door.DoorSpawnTo, outside, outPosition, tileNumber))
        return nullptr;
    auto definition = std::make_shared<JSONDoorDefinition>();
    definition->FromType = fromType;
    definition->From = from;
    definition->doorFrom = door.DoorName;
    definition->To = door.DoorInteriorTo;
    definition->doorTo = door.DoorSpawnTo;
    // Despite its name, DoorInteriorTo may hold a house name: the type follows from where the
    // target was found, not from the record.
    definition->ToType = outside ? TempHouseType::HOUSE : TempHouseType::INTERIOR;
    definition->outPosition = outPosition;
    definition->outTileNumber = tileNumber;
    return definition;
}

// Both checks run, the exterior one last, so when a name pair matches in both places the house's
// position and number win. A failed exterior check leaves the interior's values in place. The two
// reasons are logged only if neither matches, since one failure is normal for a valid door.
bool CityDoorsLinker::CheckTarget(const std::u16string& interiorTo, const std::u16string& spawnTo, bool& outside, Vector3& outPosition,
    int32_t& tileNumber)
{
    std::u16string insideLog;
    std::u16string outsideLog;
    const bool inside = ValidateDoorInteriorExists(interiorTo, spawnTo, insideLog, outPosition, tileNumber);
    outside = ValidateDoorExteriorExists(interiorTo, spawnTo, outsideLog, outPosition, tileNumber);
    if (inside || outside)
        return true;
    AddLogLine(insideLog);
    AddLogLine(outsideLog);
    return false;
}

// An unknown interior gives nullopt with a reason, while a known interior without doors gives an
// empty list.
std::optional<std::vector<lang::Ref<TileDoor>>> CityDoorsLinker::GetAllInteriorDoors(const std::u16string& interiorName, std::u16string& log_)
{
    log_.clear();
    const auto registry = InteriorRegistry(interiorName);
    if (!registry) {
        log_ = u"interior =" + interiorName + u" doesn't exists, omitting door";
        return std::nullopt;
    }
    std::vector<lang::Ref<TileDoor>> doors;
    for (const auto& tile : registry->GetTiles(TileType::TILEDOOR))
        if (auto door = std::dynamic_pointer_cast<TileDoor>(tile))
            doors.push_back(std::move(door));
    return doors;
}

// Works in rounds, each following only the definitions found in the one before. If a house door
// leads into an interior whose one door leads back to the house, round one adds the way back;
// round two skips it because it leads to a house, adds nothing and ends the loop.
void CityDoorsLinker::CheckAllDoorsLoop()
{
    JSONDoorDefinitions pending = doorDefs;
    JSONDoorDefinitions found;
    // Checks this round's finds as well as the accepted list. Without it, interiors whose doors
    // lead to each other would keep producing the same definitions and the loop would not end.
    auto known = [&](const JSONDoorDefinition& candidate) {
        for (const auto* list : { &doorDefs, &found })
            for (const auto& d : *list)
                if (JSONDoorDefinition::Equals(d.get(), &candidate))
                    return true;
        return false;
    };
    bool added = false;
    do {
        added = false;
        for (const auto& definition : pending) {
            if (!definition || definition->ToType != TempHouseType::INTERIOR)
                continue;
            const std::u16string interior = definition->To.value_or(u"");
            std::u16string doorsLog;
            const auto doors = GetAllInteriorDoors(interior, doorsLog);
            if (!doors) {
                AddLogLine(doorsLog);
                doorDefsToRemoveAtEndBecauseNoDoorsToGoOut.push_back(definition);
                continue;
            }
            for (const auto& doorTile : *doors) {
                const auto door = std::dynamic_pointer_cast<world::TileDoorParameters>(doorTile->tileParameters);
                if (!door)
                    continue;
                auto next = DefinitionOf(TempHouseType::INTERIOR, interior, *door);
                if (!next || known(*next))
                    continue;
                found.push_back(std::move(next));
                added = true;
            }
        }
        // The finds must be appended before they are moved into pending, which leaves found to be
        // cleared for the next round.
        doorDefs.insert(doorDefs.end(), found.begin(), found.end());
        pending = std::move(found);
        found.clear();
    } while (added);
}

// Tiles are reached through their registries, so they are destroyed before the registries and the
// holder objects that carry them. Members are reset or emptied as it goes, so a repeated call
// finds nothing to do. The definitions are dropped too; after a run they exist only in the saved
// file.
void CityDoorsLinker::Dispose()
{
    DestroyTilesOf(proTileParameters);
    DestroyComponent(vellProTileLoader);
    DestroyComponent(proTileParameters);
    for (const auto& [map, registry] : mapsInteriorDicFromMapInterior)
        DestroyTilesOf(registry);
    mapsInteriors.clear();
    for (const auto& holder : mapsInteriorGOs)
        if (platform::IsAlive(holder))
            EngineObject::DestroyImmediate(holder);
    mapsInteriorGOs.clear();
    mapsInteriorDicFromString.clear();
    mapsInteriorDicFromMapInterior.clear();
    exteriorHouses.clear();
    doorDefs.clear();
    doorDefsToRemoveAtEndBecauseNoDoorsToGoOut.clear();
}

// Drops references without destroying the objects behind them. Instance is cleared only if it
// still points here, so a linker that registered later stays registered.
void CityDoorsLinker::EndDestroy()
{
    ScriptComponent::EndDestroy();
    if (Instance.get() == this)
        Instance.reset();
    vellProTileLoader.reset();
    proTileParameters.reset();
    mapsInteriorGOs.clear();
    mapsInteriorDicFromString.clear();
    mapsInteriorDicFromMapInterior.clear();
    exteriorHouses.clear();
}

} // namespace Morvane3D
