// The door linker, a build tool component: it loads an exterior map and every interior map of
// the interior list as bare house, door and spawn tiles, follows every door from house to
// interior, from interior to house and from interior to interior, and writes the ways found to
// the exterior's door file (JSONDoorDefinition.h). A door whose target does not exist is left
// out; the run's log holds one line per reason a door or tile was left out, in the order the
// checks ran. A tile without its parameters is left out with a line naming its number. The
// file is only written inside the persistent data folder: a map whose path or name would
// lead outside writes nothing and the run answers false with the reason in its log. After a
// run the linker holds no tiles and no definitions. Nothing in the host calls it.
// Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/ScriptComponent.h"
#include "world/cities/JSONDoorDefinition.h"
#include "worldfiles/VellEditorMapName.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace world {
class ProTilePropertiesManager;
class VellProTileLoader;
class TileDoorParameters;
}
namespace Morvane3D::Tiles {
class TileHouse;
class TileDoor;
}

namespace Morvane3D {

class CityDoorsLinker : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CityDoorsLinker)
    MORVANE_DECLARED_FIELDS(CityDoorsLinker, vellProTileLoader, proTileParameters, log, mapsInteriors, mapsInteriorGOs, mapsInteriorDicFromString,
        mapsInteriorDicFromMapInterior, exteriorHouses, doorDefs, doorDefsToRemoveAtEndBecauseNoDoorsToGoOut)
public:
    using Registry = lang::Ref<world::ProTilePropertiesManager>;

    CityDoorsLinker() = default;

    static inline lang::Ref<CityDoorsLinker> Instance;

    lang::Ref<world::VellProTileLoader> vellProTileLoader;
    Registry proTileParameters;
    std::u16string log;
    std::vector<worldfiles::VellEditorMapInteriorName> mapsInteriors;
    std::vector<lang::Ref<platform::GameObject>> mapsInteriorGOs;
    std::unordered_map<std::u16string, Registry> mapsInteriorDicFromString;
    // By the map-name record (its equality: name and path).
    std::vector<std::pair<worldfiles::VellEditorMapInteriorName, Registry>> mapsInteriorDicFromMapInterior;
    std::vector<lang::Ref<Tiles::TileHouse>> exteriorHouses;
    JSONDoorDefinitions doorDefs;
    JSONDoorDefinitions doorDefsToRemoveAtEndBecauseNoDoorsToGoOut;

    // Publishes the linker as Instance.
    void Awake() override;

    // The first exterior of the exterior list named mapName, linked; false when there is none
    // or the run failed. Either way the run's log goes to the host log and into `log_`.
    bool CreateDoorsFile(const std::u16string& mapName, std::u16string& log_);
    // The whole run: interior list, Prepare, interiors, exterior, house doors, closure,
    // removal, save, Dispose. False (with the reason in the log, nothing written) when the
    // door file would lie outside the persistent data folder; an error of the map files (a
    // missing record file, a damaged list) reaches the caller after Dispose.
    bool CreateDoorsFile(const worldfiles::VellEditorMapExteriorName& map);
    // Fresh tile loader and manager on the linker's object (the old ones destroyed), the
    // manager reset, the log emptied.
    void Prepare();
    // Each interior of mapsInteriors as bare tiles under a holder object of its own.
    void LoadAllInteriors();
    // The first spawn named spawnName in the interior: its world position and number.
    bool ValidateDoorInteriorExists(const std::u16string& interiorName, const std::u16string& spawnName, std::u16string& log_,
        platform::Vector3& outPosition, int32_t& tileNumber);
    // The first house named houseName and its first door named doorName: the door's saved
    // outPosition and the house's number.
    bool ValidateDoorExteriorExists(const std::u16string& houseName, const std::u16string& doorName, std::u16string& log_,
        platform::Vector3& outPosition, int32_t& tileNumber);
    // Follows the doors of the interiors reached, pass by pass, until a pass adds nothing; a
    // definition equal to one in doorDefs or to one found in the same pass is not added.
    void CheckAllDoorsLoop();
    // The interior's door tiles in tile order; none when the interior was not loaded.
    std::optional<std::vector<lang::Ref<Tiles::TileDoor>>> GetAllInteriorDoors(const std::u16string& interiorName, std::u16string& log_);
    void Dispose();

protected:
    void EndDestroy() override;

private:
    void AddLogLine(const std::u16string& line);
    void LeftOut(int32_t tileNumber, const std::u16string& reason);
    // Both checks on a door's target; false (their texts logged) when neither succeeds.
    bool CheckTarget(const std::u16string& interiorTo, const std::u16string& spawnTo, bool& outside, platform::Vector3& outPosition,
        int32_t& tileNumber);
    Registry InteriorRegistry(const std::u16string& name) const;
    // The definition of a door of `from`, null when its target fails both checks.
    std::shared_ptr<JSONDoorDefinition> DefinitionOf(TempHouseType fromType, const std::u16string& from, const world::TileDoorParameters& door);
};

} // namespace Morvane3D
