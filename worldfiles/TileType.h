// The tile kinds of the 3D world: stored as their number in the map files and by their name
// in the tile records. Pure; any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace worldfiles {

enum class TileType : int32_t {
    TILE = 0,
    TILESPAWN = 1,
    TILEDOOR = 2,
    TILELIGHT = 3,
    TILEPARTICLES = 4,
    TILEHOUSE = 5,
    TILETESTSPAWN = 6,
    TILECOMPOSITE = 7,
    TILEDIRECTIONALLIGHT = 8,
    TILEAMBIENTLIGHT = 9,
    TILECAMERA = 10,
    TILEBACKGROUND = 11,
    TILEFLOWER = 12,
    TILETREE = 13,
    TILEDECAL = 14,
    TILERIGIDBODY = 15,
    TILEWARP = 16,
    TILEAMBIENTSOUND = 17,
    TILEPARTICLE = 18,
};

const lang::TypeInfo& TypeOfEnum(TileType*);

// The enumerator's name ("TILEHOUSE"); a number that names no kind gives its decimal text,
// as the language's enumeration text does.
std::string TileTypeName(TileType type);
// The kind of a name, exactly as written (ordinal); nothing for another text.
std::optional<TileType> TryParseTileTypeName(std::string_view name);

} // namespace worldfiles
