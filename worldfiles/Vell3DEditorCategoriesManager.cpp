/*
 * Holds the tile category table as one shared list, answers lookups by category name or by tag,
 * and grows the list when a tag is unknown. The public lookups load the table first through
 * EnsureLoaded; tag lookups then cut a tag such as "WALL_" out of the name and take the first row
 * that carries it. Each row's accept lists draw on the names of all rows, so a change of the table
 * has to be followed by a recomputation over the whole of it. Rows are shared pointers: a caller
 * holds the table's own object and sees later recomputations. Load and the creating lookup share a
 * flag that stops writes while a refused file is on disk.
 */
#include "worldfiles/Vell3DEditorCategoriesManager.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <array>

namespace worldfiles {

namespace {

using Row = Vell3DEditorCategoriesManager::Row;
using Names = std::vector<std::optional<std::u16string>>;

// Gives one piece more than there are separators, empty pieces included: "X_WALL_01" gives "X",
// "WALL", "01", and "A_" gives "A" and "". The pieces are views into the text, so the text must
// outlive them.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// Cuts the suffix wherever it occurs, not just at the end. After a cut the search goes on at the
// same index, because the following characters have moved down to it.
std::u16string WithoutTemplateSuffix(std::u16string text)
{
    const std::u16string_view suffix = VellFileUtilities::TemplateFileSuffix;
    for (size_t at = text.find(suffix); at != std::u16string::npos; at = text.find(suffix, at))
        text.erase(at, suffix.size());
    return text;
}

// The match is exact and case-sensitive. A row without a tag list matches no tag, and unset
// entries within a list are passed over.
bool HasTag(const VellTileCategoryInfos& row, std::u16string_view tag)
{
    if (!row.meshTags)
        return false;
    return std::any_of(row.meshTags->begin(), row.meshTags->end(), [&](const std::optional<std::u16string>& t) { return t && *t == tag; });
}

// Table order decides when two rows carry the same tag: the earlier one wins. The result is the
// row itself, not a copy.
Row FindByTag(const std::vector<Row>& rows, std::u16string_view tag)
{
    for (const Row& row : rows)
        if (row && HasTag(*row, tag))
            return row;
    return nullptr;
}

// Takes out a single occurrence, so a name that stands twice stays once. An unset name matches an
// unset entry, and a name not in the list changes nothing.
void RemoveFirst(Names& names, const std::optional<std::u16string>& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        names.erase(it);
}

// One row of the default table. The restriction lists are unset unless given.
enum class Restriction { None, UnderIs, UnderIsDifferentFrom, OnTopIsDifferentFrom };
// Separate bits, so that a row can combine them: Patterns carries 1 | 8 = 9, and MakeRow tests
// each bit by itself.
enum Flag : uint32_t {
    FirstInBrowser = 1,
    HiddenFromBrowser = 2,
    SceneRow = 4,
    PatternRow = 8,
};

// The table fills these fields by position, so a field added or moved here must be added or moved
// in every row of the table too. The pointers refer to string literals, which live as long as the
// program.
struct DefaultRow {
    const char16_t* name;
    std::array<const char16_t*, 3> tags; // up to three; none at all: no tag list
    bool accept;
    Restriction restriction;
    const char16_t* restrictionName;
    bool forInteriors;
    bool forExteriors;
    uint32_t flags;
    const char16_t* forceCategory;
    bool castShadows, physic, loadASync, loadRessourcesASync, graphics;
    int32_t renderQueue;
    TileType forceTileType;
    int32_t editorNoCollision;
};

// Each call builds a new object, so changing one table's rows reaches neither another table nor
// the built-in data. The final accept lists are not filled here; they need the names of the whole
// table and are the caller's task.
Row MakeRow(const DefaultRow& d)
{
    auto row = std::make_shared<VellTileCategoryInfos>();
    row->name = std::u16string(d.name);
    // Only the first slot decides whether there is a tag list, so tags must be filled from the
    // front. Patterns has none: its meshTags stays unset and it can be found by name but not by
    // tag.
    if (d.tags[0]) {
        row->meshTags.emplace();
        for (const char16_t* tag : d.tags)
            if (tag)
                row->meshTags->push_back(std::u16string(tag));
    }
    row->acceptOtherTilesOnIt = d.accept;
    // A string must not be built from a null pointer, so a row without a restriction name gets an
    // empty text here, which the None case then leaves unused.
    const Names one { std::u16string(d.restrictionName ? d.restrictionName : u"") };
    switch (d.restriction) {
    case Restriction::None:
        break;
    case Restriction::UnderIs:
        row->onlyAcceptIfCategoryUnderIs = one;
        break;
    case Restriction::UnderIsDifferentFrom:
        row->onlyAcceptIfCategoryUnderIsDifferentFrom = one;
        break;
    case Restriction::OnTopIsDifferentFrom:
        row->onlyAcceptifCategoryOnTopIsDifferentFrom = one;
        break;
    }
    row->forInteriors = d.forInteriors;
    row->forExteriors = d.forExteriors;
    row->firstInTileBrowser = (d.flags & FirstInBrowser) != 0;
    row->hiddenFromTileBrowser = (d.flags & HiddenFromBrowser) != 0;
    row->sceneCategory = (d.flags & SceneRow) != 0;
    row->patternCategory = (d.flags & PatternRow) != 0;
    if (d.forceCategory)
        row->forceCategory = std::u16string(d.forceCategory);
    row->castShadows = d.castShadows;
    row->canBeBatchedPhysic = d.physic;
    row->loadASync = d.loadASync;
    row->loadRessourcesASync = d.loadRessourcesASync;
    row->canBeBatchedGraphics = d.graphics;
    row->renderQueue = d.renderQueue;
    row->forceTileType = d.forceTileType;
    row->editorNoCollision = d.editorNoCollision;
    return row;
}

constexpr bool Y = true;
constexpr bool N = false;
constexpr Restriction None = Restriction::None;

// The built-in table, in its order. The name "Grounds" is there twice (rows 7 and 16).
const std::vector<DefaultRow>& DefaultRows()
{
    using T = TileType;
    // Built on the first call and kept, so the returned reference stays valid. The order counts:
    // tag searches stop at the first match, and the accept lists present names in this order.
    static const std::vector<DefaultRow> rows = {
        // name, tags, accept on it, restriction with its one name, interiors, exteriors, flags,
        // forceCategory; castShadows, canBeBatchedPhysic, loadASync, loadRessourcesASync,
        // canBeBatchedGraphics, renderQueue, forceTileType, editorNoCollision.
        { u"Patterns", {}, Y, None, nullptr, Y, Y, FirstInBrowser | PatternRow, nullptr, Y, N, N, N, N, 0, T::TILE, 0 },
        { u"Scene", { u"SCENE_" }, Y, None, nullptr, Y, Y, HiddenFromBrowser | SceneRow, nullptr, N, N, N, N, N, 0, T::TILE, 0 },
        { u"Spawns", { u"SPAWN_" }, N, None, nullptr, Y, Y, FirstInBrowser, nullptr, N, N, N, N, N, 0, T::TILE, 0 },
        { u"Effects", { u"EFFECTS_" }, N, None, nullptr, Y, Y, FirstInBrowser, nullptr, N, N, Y, Y, N, 0, T::TILE, 0 },
        { u"Houses", { u"House_", u"Parc_" }, N, None, nullptr, N, Y, 0, nullptr, Y, N, Y, Y, N, -1, T::TILEHOUSE, 0 },
        { u"Walls", { u"WALL_" }, N, Restriction::UnderIs, u"Grounds", Y, N, 0, nullptr, Y, Y, Y, N, Y, 1, T::TILE, 0 },
        { u"Grounds", { u"SOL_" }, Y, Restriction::UnderIsDifferentFrom, u"Grounds", Y, Y, 0, nullptr, N, Y, Y, N, Y, 1, T::TILE, 0 },
        { u"Doors", { u"DOOR_" }, N, Restriction::UnderIs, u"Grounds", Y, N, 0, nullptr, Y, N, Y, N, N, -1, T::TILEDOOR, 0 },
        { u"Wall Decoration", { u"DECOWALL_" }, N, None, nullptr, Y, N, 0, nullptr, Y, Y, Y, N, N, 0, T::TILE, 0 },
        { u"Furnitures", { u"FURNITURE_" }, Y, Restriction::OnTopIsDifferentFrom, u"Grounds", Y, N, 0, nullptr, Y, Y, Y, N, N, 0, T::TILE, 0 },
        { u"Stairs", { u"STAIRS_" }, Y, None, nullptr, Y, N, 0, nullptr, Y, Y, Y, Y, Y, 0, T::TILE, 0 },
        { u"Carpets", { u"TAPIS_" }, Y, None, nullptr, Y, N, 0, nullptr, N, Y, Y, Y, Y, 1, T::TILE, 0 },
        { u"Bushes", { u"BUSH_" }, N, None, nullptr, N, Y, 0, u"Vegetation", Y, N, Y, Y, N, 0, T::TILE, 0 },
        { u"Flowers", { u"FLOWER_" }, N, None, nullptr, N, Y, 0, u"Vegetation", Y, N, Y, Y, N, 0, T::TILEFLOWER, 0 },
        { u"Trees", { u"TREES_" }, N, None, nullptr, N, Y, 0, u"Vegetation", Y, N, Y, Y, N, 0, T::TILETREE, 0 },
        { u"Grounds", { u"BEACH_", u"CONCRET_", u"GRAVEL_" }, Y, None, nullptr, N, Y, 0, nullptr, N, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Roads", { u"ROAD_", u"SIDEWALK_" }, Y, None, nullptr, N, Y, 0, nullptr, N, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Water", { u"WATER_" }, Y, None, nullptr, N, Y, 0, nullptr, N, Y, Y, Y, N, 0, T::TILE, 0 },
        { u"Statues", { u"STATUE_" }, Y, None, nullptr, N, Y, 0, nullptr, Y, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Fountains", { u"FOUNTAIN_" }, Y, None, nullptr, N, Y, 0, nullptr, Y, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"City Objects", { u"CityObjects_" }, Y, None, nullptr, N, Y, 0, nullptr, Y, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Fence", { u"FENCE_" }, Y, None, nullptr, N, Y, 0, nullptr, Y, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Pontoon", { u"PONTOON_" }, Y, None, nullptr, N, Y, 0, nullptr, Y, Y, Y, Y, N, 1, T::TILE, 0 },
        { u"Grounds Ext", { u"GROUND_" }, Y, Restriction::UnderIsDifferentFrom, u"Grounds Ext", Y, Y, 0, nullptr, N, Y, Y, N, N, 1, T::TILE, 0 },
        { u"Decals", { u"DECALS_" }, N, None, nullptr, Y, Y, 0, nullptr, N, Y, Y, N, N, 1, T::TILE, 1 },
        { u"Rigidbody", { u"RIGIDBODY_" }, N, None, nullptr, Y, Y, 0, nullptr, Y, N, Y, N, N, 0, T::TILERIGIDBODY, 0 },
    };
    return rows;
}

// The names of all rows of the list, in order (duplicates included).
Names NamesOf(const std::vector<Row>& list)
{
    // Null rows are skipped, but a row whose name is unset still contributes an unset entry.
    Names names;
    names.reserve(list.size());
    for (const Row& row : list)
        if (row)
            names.push_back(row->name);
    return names;
}

// A row's on-top and under lists, from the names of all rows of its table.
void ComputeAcceptLists(VellTileCategoryInfos& row, const Names& allNames)
{
    // Stays empty for a row that accepts nothing on it. Otherwise the "Is" list, when set,
    // replaces the full list of names, and the "IsDifferentFrom" names are then taken out of
    // whichever list was chosen.
    Names onTop;
    if (row.acceptOtherTilesOnIt) {
        onTop = row.onlyAcceptifCategoryOnTopIs ? *row.onlyAcceptifCategoryOnTopIs : allNames;
        if (row.onlyAcceptifCategoryOnTopIsDifferentFrom)
            for (const auto& name : *row.onlyAcceptifCategoryOnTopIsDifferentFrom)
                RemoveFirst(onTop, name);
    }
    // With the default table, Walls gets just "Grounds" here, while Grounds Ext starts from all 26
    // names and loses its own, leaving 25.
    Names under = row.onlyAcceptIfCategoryUnderIs ? *row.onlyAcceptIfCategoryUnderIs : allNames;
    if (row.onlyAcceptIfCategoryUnderIsDifferentFrom)
        for (const auto& name : *row.onlyAcceptIfCategoryUnderIsDifferentFrom)
            RemoveFirst(under, name);
    // The results come from the restriction lists and the names alone, never from earlier results,
    // so computing them again is harmless.
    row.finalAcceptedCategoriesOnTop = std::move(onTop);
    row.finalAcceptedCategoriesUnder = std::move(under);
}

// The default row of a tag, made anew; none when the default table has no such tag.
Row DefaultRowOfTag(std::u16string_view tag)
{
    // The whole row comes back, not just the tag asked for: "GRAVEL_" gives the second Grounds
    // row, which also carries "BEACH_" and "CONCRET_". Its accept lists are still to be computed.
    for (const DefaultRow& d : DefaultRows())
        for (const char16_t* t : d.tags)
            if (t && tag == t)
                return MakeRow(d);
    return nullptr;
}

// The number of entries of the text's outer array, counted without reading them (comments and
// texts skipped; 0 when the text is no array). A malformed text is left to the reader.
size_t OuterArrayLength(std::string_view text)
{
    // Commas directly inside the outer array are counted, and the entry after the last comma is
    // added at the end. "[{"a":1,"b":2},{"c":3}]" has one such comma and a pending entry, so 2;
    // "[]" gives 0 and "[1,]" gives 1.
    size_t entries = 0;
    int depth = 0;
    bool pending = false; // an entry has begun since the last comma
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Runs to the closing quote, stepping over escaped characters, so that brackets and
            // commas inside a text do not count. The variable c still holds the opening quote,
            // which below marks an entry as begun.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            // Stops on the closing slash, and the loop's own increment steps past it. A comment
            // that is never closed swallows the rest of the text.
            i = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        // Until the array opens, nothing but a byte-order mark may precede the bracket. A
        // top-level object or plain value gives 0 and so never exceeds the row limit.
        if (depth == 0) {
            if (c == '[')
                depth = 1;
            else if (c != '\xEF' && c != '\xBB' && c != '\xBF') // a byte-order mark
                return 0;
        } else if (c == '[' || c == '{') {
            // An object or array directly inside the outer one is itself an entry; anything deeper
            // belongs to an entry already begun.
            if (depth == 1)
                pending = true;
            ++depth;
        } else if (c == ']' || c == '}') {
            // The bracket that closes the outer array ends the count, and text after it is not
            // looked at.
            if (--depth == 0)
                return entries + (pending ? 1 : 0);
        } else if (depth == 1) {
            if (c == ',') {
                ++entries;
                pending = false;
            } else {
                pending = true;
            }
        }
    }
    // Reached when the text ends before the array closes: the entries seen so far still count
    // against the limit.
    return entries + (pending ? 1 : 0);
}

// The name given to DeserializeObject and shown in error lines. LoadJSONFileUtf8 receives the name
// without the ".txt".
std::u16string CategoriesFileName() { return Vell3DEditorParameters::uteCategoriesInfosJSON() + u".txt"; }

std::u16string Decimal(size_t n) { return lang::text::WidenAscii(std::to_string(n)); }

// While the default table stands in for a refused file, the table is not written, so that the
// file stays as it was.
bool s_standsInForRefusedFile = false;

} // namespace

// The table and the loaded mark are set last on each path. If reading or saving raises on a first
// load, loaded stays false and the next lookup tries again.
void Vell3DEditorCategoriesManager::Load()
{
    // Each load judges the file afresh, so a file brought back under the limit may be written
    // again.
    s_standsInForRefusedFile = false;
    std::vector<Row> rows;
    const std::optional<VellFileUtilities::Utf8Text> text =
        VellFileUtilities::LoadJSONFileUtf8(Vell3DEditorParameters::uteCategoriesInfosJSON(), false, false);
    // Counted on the raw text, before any row is built, so an oversized file costs no row objects.
    // Null entries count here although they are dropped later.
    const size_t entries = text ? OuterArrayLength(text->View()) : 0;
    // A negative limit is raised to 0 first, since the conversion to size_t would turn -1 into a
    // huge number. A file exactly at the limit passes: with 1000, 1000 entries load and 1001 are
    // refused.
    if (entries > static_cast<size_t>(std::max(maxRows, 0))) {
        platform::Debug::LogError(u"The categories file " + CategoriesFileName() + u" holds " + Decimal(entries) + u" rows, more than "
                                  + Decimal(static_cast<size_t>(std::max(maxRows, 0))) + u": the default table is used instead.");
        s_standsInForRefusedFile = true;
        categories = GetDefaultCategories();
        loaded = true;
        return;
    }
    if (text)
        rows = VellFileUtilities::DeserializeObject<std::vector<Row>>(text->View(), CategoriesFileName()).value_or(std::vector<Row> {});
    // A null entry of the file is no row.
    std::erase(rows, nullptr);
    // Covers a file that could not be had, an empty array and an array of nulls alike.
    if (rows.empty()) {
        // Built with its lists computed.
        rows = GetDefaultCategories();
        VellTileCategoryInfos::SaveVellTileCategoriesInfos(rows);
    } else {
        // Replaces any final lists the rows were read with, so that they match the names now in
        // the table.
        GenerateFinalAcceptedCategoriesOnTopAndUnder(rows);
    }
    categories = std::move(rows);
    loaded = true;
}

// The write comes first: if it raises, the current table and the flag stay as they were. Once the
// file holds the default table, later additions may be written again, so the flag is cleared.
void Vell3DEditorCategoriesManager::DefaultInit()
{
    std::vector<Row> rows = GetDefaultCategories();
    VellTileCategoryInfos::SaveVellTileCategoriesInfos(rows);
    s_standsInForRefusedFile = false;
    categories = std::move(rows);
    loaded = true;
}

std::vector<Row> Vell3DEditorCategoriesManager::GetDefaultCategories()
{
    std::vector<Row> rows;
    rows.reserve(DefaultRows().size());
    for (const DefaultRow& d : DefaultRows())
        rows.push_back(MakeRow(d));
    // Must wait until every row is in, because an early row's lists also hold the names of the
    // rows after it.
    GenerateFinalAcceptedCategoriesOnTopAndUnder(rows);
    return rows;
}

std::u16string Vell3DEditorCategoriesManager::GetCategoryFromName(std::u16string_view name)
{
    const std::u16string base = WithoutTemplateSuffix(VellFileUtilities::GetAssetNameFromPath(name));
    // At least one "_" means at least two pieces, so index 1 exists. "X_WALL_01" gives "WALL_";
    // when nothing follows the first "_", the tag is a bare "_".
    if (base.find(u'_') != std::u16string::npos)
        return std::u16string(Split(base, u'_')[1]) + u"_";
    platform::Debug::LogWarning(u"GetCategoryFromName object name =" + std::u16string(name) + u" is incorrect, forcing to =" + base);
    return base;
}

Row Vell3DEditorCategoriesManager::GetCategoryByCategoryName(std::u16string_view name)
{
    EnsureLoaded();
    // Rows are dereferenced without a null check, which relies on Load having dropped null
    // entries. Only the name is compared here; on a miss the same text is treated as an object
    // name and a tag is cut from it.
    for (const Row& row : categories)
        if (row->name && *row->name == name)
            return row;
    platform::Debug::LogError(u"category with name =" + std::u16string(name) + u" not found, creating one");
    return GetCategoryByNameAndCreateIfNotExists(name);
}

// Callers must expect null. The table may still be loaded by this call, and a path whose file part
// has no "_" is still logged as a warning.
Row Vell3DEditorCategoriesManager::GetCategoryByCategoryTilePath(std::u16string_view path)
{
    EnsureLoaded();
    return FindByTag(categories, GetCategoryFromName(path));
}

Row Vell3DEditorCategoriesManager::GetCategoryByNameAndCreateIfNotExists(std::u16string_view name)
{
    EnsureLoaded();
    const std::u16string tag = GetCategoryFromName(name);
    // A row already in the table wins over the default row of the same tag, so what the file says
    // about a category is kept.
    if (Row row = FindByTag(categories, tag))
        return row;
    Row row = DefaultRowOfTag(tag);
    if (!row) {
        platform::Debug::LogWarning(u"CATEGORY :" + tag + u" from object name=" + std::u16string(name) + u" doesnt exists !! creating");
        row = std::make_shared<VellTileCategoryInfos>();
        // "ROCK_" gives the name "ROCK". A tag without "_" is taken whole, because substr accepts
        // the not-found position as its length.
        row->name = tag.substr(0, tag.find(u'_'));
        row->meshTags = Names { tag };
        row->acceptOtherTilesOnIt = true;
        row->forInteriors = true;
        row->forExteriors = true;
        row->castShadows = true;
        row->loadASync = true;
        row->loadRessourcesASync = true;
    }
    // Tested before adding, so the table never passes the limit through this method: at 1000 of
    // 1000 rows the new one is turned away. Each further lookup of that tag builds another row, so
    // callers must not expect the same pointer twice.
    if (categories.size() >= static_cast<size_t>(std::max(maxRows, 0))) {
        // A full table grows no further: the row serves this lookup only.
        platform::Debug::LogError(u"The category table of " + CategoriesFileName() + u" is full (" + Decimal(categories.size())
                                  + u" rows): the row of " + tag + u" is not added.");
        // The row's own name is added to a copy of the names, giving it the lists it would have
        // had as the last row. The table's rows do not learn of it.
        Names allNames = NamesOf(categories);
        allNames.push_back(row->name);
        ComputeAcceptLists(*row, allNames);
        return row;
    }
    // Added before the lists are computed, so that the other rows' lists can take up the new name
    // as well.
    categories.push_back(row);
    GenerateFinalAcceptedCategoriesOnTopAndUnder(categories);
    // While the flag is set, the row lives in memory only and is gone after the next load.
    if (!s_standsInForRefusedFile)
        VellTileCategoryInfos::SaveVellTileCategoriesInfos(categories);
    return row;
}

// The names are gathered once, before any row is changed. The list is const, yet the rows it
// points to are written to.
void Vell3DEditorCategoriesManager::GenerateFinalAcceptedCategoriesOnTopAndUnder(const std::vector<Row>& list)
{
    const Names allNames = NamesOf(list);
    for (const Row& row : list)
        if (row)
            ComputeAcceptLists(*row, allNames);
}

std::u16string Vell3DEditorCategoriesManager::GetDisplayedNameFromName(std::u16string_view name)
{
    const auto warn = [&] { platform::Debug::LogWarning(u"GetDisplayedNameFromName object name =" + std::u16string(name) + u" is incorrect"); };
    if (name.find(u'_') == std::u16string_view::npos) {
        warn();
        return std::u16string(name);
    }
    const std::vector<std::u16string_view> pieces = Split(name, u'_');
    // Two pieces leave nothing from the third on, so the file part without the template suffix is
    // shown instead, with a warning.
    if (pieces.size() < 3) {
        warn();
        return WithoutTemplateSuffix(VellFileUtilities::GetAssetNameFromPath(name));
    }
    // Joins the pieces with "_" again, so "X_WALL_Brick_Dummy_01" first becomes "Brick_Dummy_01"
    // and then, without "Dummy", "Brick__01": both separators stay.
    std::u16string shown;
    for (size_t i = 2; i < pieces.size(); ++i) {
        if (i > 2)
            shown += u'_';
        shown.append(pieces[i]);
    }
    const std::u16string_view dummy = u"Dummy";
    for (size_t at = shown.find(dummy); at != std::u16string::npos; at = shown.find(dummy, at))
        shown.erase(at, dummy.size());
    return shown;
}

void Vell3DEditorCategoriesManager::EnsureLoaded()
{
    if (!loaded)
        Load();
}

// Goes further than UnLoad, which keeps the old rows and the limit: here the rows, the limit and
// the write block all go back to their starting state.
void Vell3DEditorCategoriesManager::ResetForTests()
{
    categories.clear();
    loaded = false;
    maxRows = kDefaultMaxRows;
    s_standsInForRefusedFile = false;
}

} // namespace worldfiles
