/*
 * Converts tile kinds to names and back through one table, which also feeds the enum's type
 * descriptor.
 */
#include "worldfiles/TileType.h"

#include "lang/Primitives.h"

#include <array>
#include <string>

namespace worldfiles {

namespace {

// The index is the enumerator's number, so the order must match TileType: entry 5 is TILEHOUSE.
constexpr std::array<std::string_view, 19> kNames = {
    "TILE", "TILESPAWN", "TILEDOOR", "TILELIGHT", "TILEPARTICLES", "TILEHOUSE", "TILETESTSPAWN",
    "TILECOMPOSITE", "TILEDIRECTIONALLIGHT", "TILEAMBIENTLIGHT", "TILECAMERA", "TILEBACKGROUND",
    "TILEFLOWER", "TILETREE", "TILEDECAL", "TILERIGIDBODY", "TILEWARP", "TILEAMBIENTSOUND", "TILEPARTICLE",
};

} // namespace

const lang::TypeInfo& TypeOfEnum(TileType*)
{
    static const lang::TypeInfo& type = [] () -> const lang::TypeInfo& {
        std::vector<lang::EnumMember> members;
        for (size_t i = 0; i < kNames.size(); ++i)
            members.push_back({ std::string(kNames[i]), static_cast<int64_t>(i) });
        return lang::DefineEnumType("Morvane3D.Tiles", "TileType", std::move(members));
    }();
    return type;
}

std::string TileTypeName(TileType type)
{
    const auto v = static_cast<int32_t>(type);
    // The sign is tested before the cast, since a negative number would turn into a huge size_t.
    if (v >= 0 && static_cast<size_t>(v) < kNames.size())
        return std::string(kNames[static_cast<size_t>(v)]);
    return std::to_string(v);
}

std::optional<TileType> TryParseTileTypeName(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<TileType>(i);
    // The decimal text TileTypeName gives for an unnamed number, such as "42", also ends here and
    // does not parse back.
    return std::nullopt;
}

} // namespace worldfiles
