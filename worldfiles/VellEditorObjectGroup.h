// One entry of a map's "_main.json" (a JSON array of these): the placed objects of one
// template, written as {"path", "objects", "tileType", "categoryName", "countInWholeScene"};
// the objects in the converter form {"l", "n", "t"}. staticInfo ("1"), tcInfo and
// tcFamilyName are never written or read. The list is loaded and saved under the external
// rule (a missing file gives an empty list; while the archive flag is on it comes from the
// level archive). Plain value.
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

    // An object placed at no finite transform is left out of its group with one error line
    // (NonFiniteTransforms); countInWholeScene stays as written.
    static std::vector<VellEditorObjectGroup> LoadVellEditorObjectGroups(const std::u16string& jsonPath);
    static void SaveVellEditorObjectGroups(const std::vector<VellEditorObjectGroup>& list, const std::u16string& jsonPath);
};

} // namespace worldfiles
