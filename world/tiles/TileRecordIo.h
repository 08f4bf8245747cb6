// Reading and writing of parameter records for the tiles: the record key of a parameter object
// (its class's simple name, "TileLightParameters" for both light records), its record as a JSON
// object written by the world-data serializer by its own class, and the typed read of a record
// member. Main thread only.
#pragma once

#include "lang/Exception.h"
#include "world/tiles/Tile.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace Morvane3D::Tiles {

std::string RecordKey(const TileParameters& record);
// Written by the record's own class (the world-data converters included).
worldfiles::JsonNode SerializeRecord(const TileParameters& record);

// The member `key` of `json` as a record of class P, through the converter list given (null:
// the world-data list). NullReferenceException when the member is missing or not an object.
template <class P>
lang::Ref<P> ReadRecordMember(const worldfiles::JsonNode& json, std::string_view key, const worldfiles::ConverterList* converters = nullptr)
{
    std::optional<worldfiles::JsonNode> member;
    if (json.IsObject())
        member = json.Member(key);
    if (!member || !member->IsObject())
        lang::Throw<lang::NullReferenceException>();
    std::optional<P> value;
    worldfiles::ReadJsonNode(*member, worldfiles::JsonTraits<std::optional<P>>::Reader(), &value,
                             converters ? *converters : worldfiles::VellFileUtilities::convertersRead());
    if (!value)
        lang::Throw<lang::NullReferenceException>();
    return lang::MakeRef<P>(std::move(*value));
}

template <class P>
lang::Ref<P> Tile::ReadRecord(const worldfiles::JsonNode& json) const
{
    if (!tileParameters)
        lang::Throw<lang::NullReferenceException>();
    return ReadRecordMember<P>(json, RecordKey(*tileParameters));
}

} // namespace Morvane3D::Tiles
