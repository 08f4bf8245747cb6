// The world editor's own records: its preferences ("uteSettings.json"), tile previews, the
// older category list ("uteCategories.json") and the tile-import status, each with its load
// and save under the folder rule of its file (Vell3DEditorParameters). Loads answer the
// defaults (an empty list, a new record) for a missing file and raise JsonReadException for
// one that is not valid JSON or of the wrong shape; saves raise on a refused name or a failed
// write. Plain values; main thread for the loads and saves.
#pragma once

#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>
#include <vector>

namespace worldfiles {

struct VellEditorSettings {
    int32_t editorCullingDistance = Vell3DEditorParameters::NumberOfChunksToLoadAroundPosition;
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

    // External rule. Unlike the other loads: none when there is no settings file.
    static std::optional<VellEditorSettings> LoadVellEditorSettings();
    static void SaveVellEditorSettings(const VellEditorSettings& settings);
};

// One tile preview of the previews file.
struct VellEditorPreviews {
    bool external = false;
    std::optional<std::u16string> texturePath;
    std::optional<std::u16string> objPath;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorPreviews>& Fields();

    // The given file under the external rule when `external`, else the relative rule.
    static std::vector<VellEditorPreviews> LoadVellEditorPreviews(const std::u16string& jsonPath, bool external);
    static void SaveVellEditorPreviews(const std::vector<VellEditorPreviews>& list, const std::u16string& jsonPath, bool external);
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

    // Relative rule.
    static std::vector<VellEditorCategory> LoadVellEditorCategory();
    static void SaveVellEditorCategory(const std::vector<VellEditorCategory>& list);
};

// The record of "uteTileImportClientStatus.json": no members, an empty JSON object.
struct TileImportClientStatus {
    static const lang::TypeInfo& StaticType();
    static const FieldTable<TileImportClientStatus>& Fields();

    // External rule.
    static TileImportClientStatus LoadTileImportStatus();
    static void SaveTileImportStatus(const TileImportClientStatus& status);
};

} // namespace worldfiles
