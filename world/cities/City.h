// City mode: one exterior (city) map and every interior its doors lead to, built into one
// scene under the city's object ("City", "Houses", "Interiors", "Templates", all static), with
// the moves of the player's streaming between the exterior and an interior through a door
// definition. Exactly one of the city's streaming loops runs after LaunchMap. Interiors are
// built once per name, hidden until entered, and stay for the city's life.
//
// Inputs are checked against the maps' records before anything is switched: an interior
// missing from the interior list, a definition naming an interior the city lacks, an out tile
// or a house door that the tile records do not have raise ArgumentException naming the item.
// After the loop's first step the live tile must carry the out tile's number (a pooled tile
// may still answer for an old one): InvalidOperationException otherwise. Nothing in the host
// drives city mode. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"
#include "world/cities/CityObjects.h"
#include "world/cities/JSONDoorDefinition.h"
#include "worldfiles/VellEditorMapName.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace world {
class BuildTilesToMap;
class PartitionSystem;
class ProTilePropertiesManager;
}

namespace Morvane3D {

class City : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(City)
    MORVANE_DECLARED_FIELDS(City, interiors, cityTransform, housesTransform, interiorsTransform, templatesTransform, cityBuildTilesToMap,
        cityProTilePropertiesManager, cityMap, doorDefinitions, vellEditorMapInteriorNames, interiorsGODictionnary, interiorsDictionnary,
        interiorsBuildTilesToMapDictionnary, partitionSystem, mapsInteriorDicFromString, houses)
public:
    City() = default;

    static inline lang::Ref<City> Instance;
    static constexpr std::u16string_view cityTransformName = u"City";
    static constexpr std::u16string_view housesTransformName = u"Houses";
    static constexpr std::u16string_view interiorsTransformName = u"Interiors";
    static constexpr std::u16string_view templatesTransformName = u"Templates";
    static constexpr std::u16string_view othersTransformName = u"Others";

    std::vector<lang::Ref<Interior>> interiors;
    lang::Ref<platform::Transform> cityTransform;
    lang::Ref<platform::Transform> housesTransform;
    lang::Ref<platform::Transform> interiorsTransform;
    lang::Ref<platform::Transform> templatesTransform;
    lang::Ref<world::BuildTilesToMap> cityBuildTilesToMap;
    lang::Ref<world::ProTilePropertiesManager> cityProTilePropertiesManager;
    lang::Ref<Exterior> cityMap;
    JSONDoorDefinitions doorDefinitions;
    std::vector<worldfiles::VellEditorMapInteriorName> vellEditorMapInteriorNames;
    std::unordered_map<std::u16string, lang::Ref<platform::GameObject>> interiorsGODictionnary;
    std::unordered_map<std::u16string, lang::Ref<Interior>> interiorsDictionnary;
    std::unordered_map<std::u16string, lang::Ref<world::BuildTilesToMap>> interiorsBuildTilesToMapDictionnary;
    // Declared; no operation touches them.
    lang::Ref<world::PartitionSystem> partitionSystem;
    std::unordered_map<std::u16string, lang::Ref<Interior>> mapsInteriorDicFromString;
    std::vector<lang::Ref<House>> houses;

    // City.Instance = this, the node objects, then BuildMap. A damaged door file raises
    // JsonReadException naming the file.
    void LoadFromMap(const worldfiles::VellEditorMapExteriorName& map);
    void CreateNodeTransforms();
    // The exterior, its door definitions and the interior list, then every interior a
    // definition leads to (each once).
    void BuildMap(const worldfiles::VellEditorMapExteriorName& map);
    // The interior of that name, built (hidden, under "Interiors") on first use; logs
    // "get interior map=" and "Timefor loading interior ".
    lang::Ref<Interior> GetInteriorMap(const std::u16string& interiorName);
    // The exterior activated, its scene tiles shown, its loop started at the test spawn.
    void LaunchMap();
    // Into the interior doorDef.To; answers the out tile's spawn.
    lang::Ref<Spawn> GoToInteriorMap(const JSONDoorDefinition& doorDef);
    // Out of the interior doorDef.From to the house tile doorDef.outTileNumber; answers the
    // spawn of its door doorDef.doorTo (made at once when the door has not started yet).
    lang::Ref<Spawn> GoToExterior(const JSONDoorDefinition& doorDef);
    // Logs "city OnDeactivation1"; unless connected, also "city OnDeactivation2", stops the
    // exterior's loop and deactivates the exterior and its houses.
    void OnDeactivation(bool connected);
    bool ValidateCity() const { return true; }

protected:
    void EndDestroy() override;

private:
    lang::Ref<world::BuildTilesToMap> InteriorBuilder(const std::u16string& name, const char16_t* what) const;
};

} // namespace Morvane3D
