// One entry of a map's "_main.json" (a JSON array of these): the placed objects of one
// template, written as {"path", "objects", "tileType", "categoryName", "countInWholeScene"};
// the objects in the converter form {"l", "n", "t"}. staticInfo ("1"), tcInfo and
// tcFamilyName are never written or read. Plain value.
#pragma once

#include "worldfiles/TileType.h"
#include "worldfiles/VellEditorObject.h"

#include <vector>

namespace worldfiles {

struct VellEditorObjectGroup {
    std::optional<std::u16string> path;
    std::vector<VellEditorObject> objects;
    TileType tileType = TileType::TILE;
    std::optional<std::u16string> categoryName;
    int32_t countInWholeScene = 0;
    std::optional<std::u16string> staticInfo = std::u16string(u"1");
    std::optional<std::u16string> tcInfo = std::u16string();
    std::optional<std::u16string> tcFamilyName = std::u16string();

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorObjectGroup>& Fields();
};

} // namespace worldfiles
