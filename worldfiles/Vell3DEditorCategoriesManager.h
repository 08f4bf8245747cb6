// The tile-category table: one list of rows, read lazily from the categories file
// ("uteCategoriesInfos.json", relative rule; while the level content is off it comes from the
// map's archive) and filled with the built-in default table of 26 rows when the file yields
// none. A template's category is found by the tag in its file name (the "WALL_" of
// X_WALL_01). A tag that no row and no default row knows gets a new row, which is added to
// the table and written to the categories file (in the app's data folder, where relative reads
// look). UnLoad makes the next lookup read the file again, since each map's archive may carry
// its own. The accept lists are computed once per change of the table (its load, a row added),
// never by a lookup. A file of more than maxRows rows is refused with an error line naming it,
// and the default table stands in (the file is then never written over); a table at maxRows
// rows adds no row: the new row serves its lookup only, with an error line. Failures: a
// categories file that is not valid JSON raises JsonReadException from every lookup until it
// is replaced; a failed write raises from the lookup that caused it.
// Main thread only; the table is a plain static list.
#pragma once

#include "worldfiles/VellTileCategoryInfos.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

class Vell3DEditorCategoriesManager {
public:
    using Row = std::shared_ptr<VellTileCategoryInfos>;

    // The table, in file order, and whether it has been read.
    static inline std::vector<Row> categories;
    static inline bool loaded = false;
    // The most rows a table may have; every row costs each row's accept lists a name.
    static constexpr int32_t kDefaultMaxRows = 1000;
    static inline int32_t maxRows = kDefaultMaxRows;

    static void Load();
    static void UnLoad() { loaded = false; }
    // Writes the default table to the categories file and makes it the table.
    static void DefaultInit();
    // A newly built default table, accept lists computed.
    static std::vector<Row> GetDefaultCategories();

    // The tag of a name or template path: the second "_"-separated piece of its file part
    // (without the template-file suffix) followed by "_"; a file part without "_" is its own
    // tag, with a warning.
    static std::u16string GetCategoryFromName(std::u16string_view name);
    // The first row of that name; none creates one by tag (with an error line).
    static Row GetCategoryByCategoryName(std::u16string_view name);
    // The first row whose tags hold the path's tag; null when none does (nothing is created).
    static Row GetCategoryByCategoryTilePath(std::u16string_view path);
    // The first row whose tags hold the name's tag; else one taken from the default table or
    // newly made, added to the table (the accept lists computed again) and written to the
    // categories file.
    static Row GetCategoryByNameAndCreateIfNotExists(std::u16string_view name);
    // Computes each row's finalAcceptedCategoriesOnTop and finalAcceptedCategoriesUnder.
    static void GenerateFinalAcceptedCategoriesOnTopAndUnder(const std::vector<Row>& list);
    // The display text of an object name: its pieces from the third on, without "Dummy".
    static std::u16string GetDisplayedNameFromName(std::u16string_view name);

    static void ResetForTests();

private:
    static void EnsureLoaded();
};

} // namespace worldfiles
