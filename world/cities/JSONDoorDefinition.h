// One way through one door of a city, and the door file of an exterior map (map path + map
// name + "-Doors.json", a JSON array of these records in the external folder rule; while
// CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES is on the file is read from the bundle only,
// as every file that is not a map file). Members "FromType" and "ToType" as the numbers of
// TempHouseType, the four texts, "outPosition" as {"x", "y", "z"} and "outTileNumber".
// Lists hold shared records and remove them by identity: the equality below is the only one.
// Plain value; the file operations run on the main thread.
#pragma once

#include "platform/math/Vector3.h"
#include "worldfiles/json/FieldTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane3D {

enum class TempHouseType : int32_t {
    HOUSE = 0,    // a house of the exterior; its named point is a door
    INTERIOR = 1, // an interior map; its named point is a spawn
};

class JSONDoorDefinition;
using JSONDoorDefinitionRef = std::shared_ptr<JSONDoorDefinition>;
using JSONDoorDefinitions = std::vector<JSONDoorDefinitionRef>;

class JSONDoorDefinition {
public:
    TempHouseType FromType = TempHouseType::HOUSE;
    TempHouseType ToType = TempHouseType::HOUSE;
    std::optional<std::u16string> From;
    std::optional<std::u16string> doorFrom;
    std::optional<std::u16string> To;
    std::optional<std::u16string> doorTo;
    platform::Vector3 outPosition {};
    int32_t outTileNumber = 0;

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<JSONDoorDefinition>& Fields();

    // Two absent records are equal, an absent and a present one are not; else the two kinds,
    // the two places and the two names, ordinal (two absent texts are equal). The arrival
    // position and tile number take no part.
    static bool Equals(const JSONDoorDefinition* a, const JSONDoorDefinition* b);
    friend bool operator==(const JSONDoorDefinition& a, const JSONDoorDefinition& b) { return Equals(&a, &b); }
    friend bool operator!=(const JSONDoorDefinition& a, const JSONDoorDefinition& b) { return !Equals(&a, &b); }

    // "door from  house H,  door D , to  interior I ,  spawn S" and so on.
    std::u16string Log() const;
    // A new record with the kinds, the places and the names swapped; position (0, 0, 0) and
    // tile number 0. NullReferenceException for none.
    static JSONDoorDefinitionRef GetReverse(const JSONDoorDefinition* definition);

    // The file at the path (external rule); a missing file gives an empty list, a damaged one
    // raises JsonReadException naming the stored file.
    static JSONDoorDefinitions LoadDoorDefinitions(const std::u16string& jsonPath);
    // Writes the list there (external rule); ArgumentException for a path that would lead out
    // of the persistent data folder, IOException for a failed write.
    static void SaveDoorDefinitions(const JSONDoorDefinitions& list, const std::u16string& jsonPath);
};

} // namespace Morvane3D

namespace worldfiles {

// The kind as its number (a text may hold the number or the name).
const ValueReader& TempHouseTypeReader();

template <>
struct JsonTraits<Morvane3D::TempHouseType> {
    static void Write(JsonOut& out, Morvane3D::TempHouseType v) { out.Integer(static_cast<int32_t>(v)); }
    static const ValueReader& Reader() { return TempHouseTypeReader(); }
};

} // namespace worldfiles
