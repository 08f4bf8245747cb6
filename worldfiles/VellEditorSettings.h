// The world editor's preferences ("uteSettings.json"). Plain value.
#pragma once

#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>

namespace worldfiles {

// The default culling distance of the editor, in chunks.
inline constexpr int32_t kNumberOfChunksToLoadAroundPosition = 4;

struct VellEditorSettings {
    int32_t editorCullingDistance = kNumberOfChunksToLoadAroundPosition;
    int32_t cursorOffsetXForMobiles = -100;
    int32_t cursorOffsetYForMobiles = 100;
    bool fpsMoves = false;
    bool fpsMovesOnPlane = true;
    float fpsMovesSensitivityMove = 5.0f;
    float fpsMovesSensitivityRotate = 50.0f;
    float globalYSize = 0.0f;
    std::optional<std::u16string> rightClickOption;
    std::optional<std::u16string> yTypeOption;
    int32_t globalGridSizeX = 0;
    int32_t globalGridSizeZ = 0;
    std::optional<std::u16string> cameraType;
    std::optional<std::u16string> sortType;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorSettings>& Fields();
};

// One tile preview of the previews file.
struct VellEditorPreviews {
    bool external = false;
    std::optional<std::u16string> texturePath;
    std::optional<std::u16string> objPath;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorPreviews>& Fields();
};

// One entry of the older category file "uteCategories.json".
struct VellEditorCategory {
    std::optional<std::u16string> name;
    std::optional<std::u16string> collider;
    std::vector<std::optional<std::u16string>> objectsPaths;
    std::optional<std::u16string> state;
    std::optional<std::u16string> layer;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorCategory>& Fields();
};

// The record of "uteTileImportClientStatus.json": no members, an empty JSON object.
struct TileImportClientStatus {
    static const lang::TypeInfo& StaticType();
    static const FieldTable<TileImportClientStatus>& Fields();
};

} // namespace worldfiles
