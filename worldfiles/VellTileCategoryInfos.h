// One row of the tile-category table ("uteCategoriesInfos.json"): the category a template
// belongs to by a tag in its file name, and what the world client does with its objects
// (instantiated at map load or streamed, templates preloaded or not, physics and graphics
// batching), plus the 3D editor's placement and browser rules. All members are saved under
// their own names; an unset list is JSON null. Rows are shared: the table, and every placed
// object that looked its row up, hold the same row. Main thread.
#pragma once

#include "worldfiles/TileType.h"
#include "worldfiles/json/FieldTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace worldfiles {

// A list of texts that may be unset (none) as a whole; its items may be none too.
using CategoryNameList = std::optional<std::vector<std::optional<std::u16string>>>;

class VellTileCategoryInfos {
public:
    std::optional<std::u16string> name;
    std::optional<std::u16string> forceCategory;
    CategoryNameList meshTags;
    bool acceptOtherTilesOnIt = false;
    CategoryNameList onlyAcceptifCategoryOnTopIsDifferentFrom;
    CategoryNameList onlyAcceptifCategoryOnTopIs;
    CategoryNameList onlyAcceptIfCategoryUnderIs;
    CategoryNameList onlyAcceptIfCategoryUnderIsDifferentFrom;
    CategoryNameList finalAcceptedCategoriesOnTop;
    CategoryNameList finalAcceptedCategoriesUnder;
    bool forInteriors = false;
    bool forExteriors = false;
    bool hiddenFromTileBrowser = false;
    bool firstInTileBrowser = false;
    bool sceneCategory = false;
    bool patternCategory = false;
    bool castShadows = true;
    bool canBeBatchedPhysic = false;
    bool loadASync = true;
    bool loadRessourcesASync = true;
    int32_t renderQueue = 0;
    TileType forceTileType = TileType::TILE;
    bool canBeBatchedGraphics = false;
    int32_t editorNoCollision = 0;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellTileCategoryInfos>& Fields();

    // The categories file under the relative rule: a missing file reads as an empty list, a
    // file that is not valid JSON (or of the wrong shape) raises JsonReadException; a failed
    // write raises (ArgumentException, IOException).
    static std::vector<std::shared_ptr<VellTileCategoryInfos>> LoadVellTileCategoriesInfos();
    static void SaveVellTileCategoriesInfos(const std::vector<std::shared_ptr<VellTileCategoryInfos>>& list);
};

} // namespace worldfiles
