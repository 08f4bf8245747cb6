// The map file "_VellInfos.json" of the tile records: {"Array": [{"<tile number>": record},
// ...]}, each entry one object whose single member is named by the number in decimal and
// holds the record {"type", "properties", "positionX", "positionY", "positionZ"}. The records
// are kept as object-model nodes (members in file order, each built from the file's checked
// text when first read) by the decimal text of the number;
// a member that is no JSON object is kept as nothing. The file is written as the object
// model's indented text (two blanks). Main thread only.
#pragma once

#include "world/registry/PartitionChunkRecords.h"
#include "worldfiles/json/JsonNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace world {

using TileRecordTable = std::unordered_map<std::string, std::optional<worldfiles::JsonNode>>;

class TileRecordFile {
public:
    static constexpr std::string_view ArrayKey = "Array";

    static std::string NumberKey(int32_t tileNumber) { return std::to_string(tileNumber); }

    // Adds every member of every entry of the root's "Array", in order. Failures, which leave
    // the table as it was: no "Array" (or null) raises NullReferenceException; an "Array" that
    // is no array, or an entry that is no object, InvalidCastException; a number already in
    // the table or twice in the file, ArgumentException naming it. fileName starts the
    // messages.
    static void AddEntries(worldfiles::JsonNode root, TileRecordTable& table, std::u16string_view fileName = {});

    // Appends {"<n>": record} to array when the table holds a record with at least one member
    // for the object's number.
    static void AppendEntry(const worldfiles::VellEditorFullObjectForPartition& object, const TileRecordTable& table,
        worldfiles::JsonNode& array);

    // The file's root for a chunk grid: the grid's records in chunk order, each number at its
    // first chunk only; objects in no chunk are not saved.
    static worldfiles::JsonNode Build(const TileRecordTable& table, const PartitionChunkRecords& grid);
};

} // namespace world
