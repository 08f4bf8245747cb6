/*
 * Keeps one map's tiles and tile records in step. Records are read into a table keyed by the
 * number's text. Loading or registering an object initialises its tile, gives it its number and
 * enters it in the number table, the ordered list and, for scene categories, the scene list.
 * Beside the list runs an index of places and number chains, so re-using a number drops the old
 * entries without a scan. The index holds only while its stored write count equals
 * Tile::uniqueIdWrites; on a mismatch it is rebuilt before it is used to push or to drop by
 * number. PreLoadMap has to come before tiles are loaded, since loading stops early while
 * fileLoaded is false.
 */
#include "world/registry/ProTilePropertiesManager.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "world/bounding/PathKeys.h"
#include "world/cities/CityObjects.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <limits>

namespace world {

using platform::GameObject;
using worldfiles::JsonNode;
using worldfiles::PhysicParameters;
using worldfiles::TileType;

namespace {

// Top of the number range. The counter stops here instead of wrapping to negative numbers.
constexpr int32_t kLastNumber = std::numeric_limits<int32_t>::max();

// number + 1 without overflow, stopping at the last number.
int32_t After(int32_t number) { return static_cast<int32_t>(std::min<int64_t>(int64_t(number) + 1, kLastNumber)); }

std::u16string NumberText(int32_t number) { return lang::text::WidenAscii(std::to_string(number)); }

// The record's "properties" as an object.
JsonNode Properties(const std::optional<JsonNode>& record, int32_t number)
{
    // A record without a value, a missing member and a JSON null all end in the same exception
    // below; only a value of another kind gets the cast error.
    std::optional<JsonNode> properties = record ? record->Member("properties") : std::nullopt;
    if (!properties || properties->IsNull())
        lang::Throw<lang::NullReferenceException>(u"The tile record " + NumberText(number) + u" has no \"properties\".");
    if (!properties->IsObject())
        lang::Throw<lang::InvalidCastException>(u"The \"properties\" of the tile record " + NumberText(number) + u" are not a JSON object.");
    return std::move(*properties);
}

// A missing or null coordinate throws instead of reading as 0, which would silently place the tile
// at the origin.
float RecordFloat(const JsonNode& record, std::string_view key, int32_t number)
{
    const std::optional<JsonNode> value = record.Member(key);
    if (!value || value->IsNull())
        lang::Throw<lang::NullReferenceException>(u"The tile record " + NumberText(number) + u" has no \"" + lang::text::WidenAscii(key)
            + u"\".");
    return value->AsFloat();
}

} // namespace

const lang::TypeInfo& ProTilePropertiesManager::StaticType()
{
    // The static reference makes DefineType run once, on the first call; later calls return the
    // same type object.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "ProTilePropertiesManager",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& ProTileToVellEditorUtilities::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "ProTileToVellEditorUtilities",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

ProTilePropertiesManager::ProTilePropertiesManager()
{
    // Reserving up front avoids repeated rehashing and regrowth while a map loads. These are
    // starting sizes, not limits.
    tiles.reserve(editorListInitCount);
    tilesList.reserve(editorListInitCount);
    tilesSceneList.reserve(sceneListInitCount);
    loadMapTempDic.reserve(editorListInitCount);
}

void ProTilePropertiesManager::Awake()
{
    // Only a registry marked IsInstance publishes itself on waking, so other registries do not
    // replace the shared Instance.
    if (IsInstance)
        SetInstance();
}

void ProTilePropertiesManager::SetInstance() { Instance = SelfRef<ProTilePropertiesManager>(); }

void ProTilePropertiesManager::PreLoadMap(const worldfiles::VellEditorMapName& map)
{
    const std::u16string name = worldfiles::Vell3DMapFileUtils::GetMapVellInfosJSON(map);
    std::optional<JsonNode> json;
    worldfiles::VellFileUtilities::LoadJSON(name, json, fileLoaded, true);
    if (!fileLoaded || !json) {
        platform::Debug::Log(u"couldnt load properties json ");
        lang::Throw<lang::NullReferenceException>(u"The tile records of the map (" + name + u".txt) were not found.");
    }
    // The kept properties belong to the records read before, so they go before new ones come in;
    // otherwise a number could still answer with its old properties. The record table itself is
    // not emptied here: Reset does that.
    propertiesOf.clear();
    TileRecordFile::AddEntries(std::move(*json), loadMapTempDic, name + u".txt");
}

ProTilePropertiesManager::RecordKept& ProTilePropertiesManager::CachedRecord(const std::optional<JsonNode>& record, int32_t number)
{
    // A pooled tile reads its record again each time it is shown: its properties are taken
    // out of the record once (a faulty record throws each time, as it did).
    if (const auto found = propertiesOf.find(number); found != propertiesOf.end())
        return found->second;
    // Properties runs before the insertion, so a faulty record throws and leaves nothing kept. The
    // reference returned stays valid when the map grows, because unordered_map does not move its
    // elements; it ends when the number's entry is erased or the map is cleared.
    return propertiesOf.emplace(number, RecordKept { Properties(record, number), {} }).first->second;
}

namespace {

using Categories = worldfiles::Vell3DEditorCategoriesManager;
// The table drops this suffix from a name before it looks for the '_' of its tag.
static_assert(worldfiles::VellFileUtilities::TemplateFileSuffix.find(u'_') == std::u16string_view::npos);

// The category table's answer for an object name, kept by name while the table is loaded and
// holds the same rows (kept alive here, so none is another by address). Kept are only names
// the table answers without a line (a '_' in the last part of the name) with one of its rows.
class SceneCategoryOfName {
public:
    // Answers from the kept rows when the table is unchanged, else asks the table and decides
    // whether the answer may be kept. Since the lookup can create a row, the table is compared
    // before and after it.
    Categories::Row Of(const std::u16string& name)
    {
        if (Categories::loaded && m_table == Categories::categories) {
            if (const auto found = m_rows.find(name); found != m_rows.end())
                return found->second;
        }
        // A copy, not a reference: the call on the next line may add to the table, and the
        // comparison below needs the rows as they were.
        const std::vector<Categories::Row> before = Categories::categories;
        Categories::Row row = Categories::GetCategoryByNameAndCreateIfNotExists(name);
        // Without a '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole name is the
        // last part. "walls/stone_a" gives "stone_a".
        const std::u16string_view last = std::u16string_view(name).substr(name.find_last_of(u'/') + 1);
        // The row must have been in the table before the call. One created by the call is not
        // kept, so the next request for that name goes to the table again.
        const bool keep = row && Categories::loaded && Categories::categories == before && last.find(u'_') != std::u16string_view::npos
            && std::find(before.begin(), before.end(), row) != before.end();
        if (keep) {
            // Rows kept under another state of the table are dropped together, so m_rows only
            // holds answers that belong to m_table.
            if (m_table != before) {
                m_table = before;
                m_rows.clear();
            }
            m_rows.emplace(name, row);
        }
        return row;
    }

private:
    std::vector<Categories::Row> m_table;
    std::unordered_map<std::u16string, Categories::Row, PathHash, PathEqual> m_rows;
};

} // namespace

bool ProTilePropertiesManager::IsSceneTile(const Tile& tile)
{
    const GameObject* go = tile.OwnerIfAlive();
    if (!go)
        return false;
    // One cache serves all registries, as the category table is shared too.
    static SceneCategoryOfName categoryOf;
    const auto category = categoryOf.Of(go->Name());
    return category && category->sceneCategory;
}

void ProTilePropertiesManager::AddToTables(int32_t number, const lang::Ref<Tile>& tile)
{
    // The number table holds one tile per number and overwrites, while the list appends. A caller
    // that re-uses a number therefore has to drop the old list entries first, as
    // LoadTileParameters does.
    tiles[number] = tile;
    IndexPush(tile);
}

void ProTilePropertiesManager::Link(ListPlaces& entry, int32_t number) const
{
    // A reference to the head slot itself, created as null for a new number, so that assigning
    // head below updates the map.
    ListPlaces*& head = listByNumber[number];
    // The number is remembered as indexed because the tile's uniqueID may change later, and Unlink
    // must still find the chain the entry is in.
    entry.indexedNumber = number;
    entry.prev = nullptr;
    entry.next = head;
    if (head)
        head->prev = &entry;
    head = &entry;
    entry.linked = true;
}

void ProTilePropertiesManager::Unlink(ListPlaces& entry) const
{
    if (!entry.linked)
        return;
    // A linked entry without a predecessor is the head of its chain, so the head slot moves on to
    // the next entry. This is why unlinked entries are turned away above: their null prev would
    // overwrite another tile's head.
    if (entry.prev)
        entry.prev->next = entry.next;
    else
        listByNumber[entry.indexedNumber] = entry.next;
    if (entry.next)
        entry.next->prev = entry.prev;
    entry.prev = entry.next = nullptr;
    entry.linked = false;
}

void ProTilePropertiesManager::RebuildIndex() const
{
    // The empty places go first, since the positions recorded below must be those of the squeezed
    // list.
    std::erase_if(tilesList, [](const lang::Ref<Tile>& t) { return !t; });
    listHoles = 0;
    listPlaces.clear();
    // The heads point into the nodes of listPlaces, so the two maps are cleared together; a head
    // left behind would dangle.
    listByNumber.clear();
    for (size_t i = 0; i < tilesList.size(); ++i) {
        const Tile* t = tilesList[i].get();
        // A tile listed more than once gets one node, linked once, with several places: entries at
        // 0 and 3 give places {0, 3}.
        auto [it, added] = listPlaces.try_emplace(t);
        if (added) {
            it->second.tile = t;
            Link(it->second, t->uniqueID);
        }
        it->second.places.push_back(static_cast<uint32_t>(i));
    }
    // From here the index matches the tiles' numbers, until the write count moves on.
    indexedWrites = Tile::uniqueIdWrites;
}

void ProTilePropertiesManager::CompactList() const
{
    if (listHoles == 0)
        return;
    // With 100 list places, more than 264 nodes trigger the full rebuild. The 64 keeps small lists
    // from rebuilding over a few leftover nodes.
    if (listPlaces.size() > 2 * tilesList.size() + 64) {
        RebuildIndex(); // too many nodes of tiles that left
        return;
    }
    // Squeezed in place, order kept; the places are renumbered in their own buffers.
    std::erase_if(tilesList, [](const lang::Ref<Tile>& t) { return !t; });
    listHoles = 0;
    // All places are cleared before any is refilled: a tile can be listed twice, and clearing
    // while refilling would lose its earlier place. The number chains are untouched, since
    // squeezing changes positions only.
    for (const auto& t : tilesList)
        listPlaces[t.get()].places.clear();
    for (size_t i = 0; i < tilesList.size(); ++i)
        listPlaces[tilesList[i].get()].places.push_back(static_cast<uint32_t>(i));
}

// Appends the tile to the list and records its place. A stale index is rebuilt first, because
// chains built from old numbers would let a later drop miss tiles or hit the wrong ones.
void ProTilePropertiesManager::IndexPush(const lang::Ref<Tile>& tile)
{
    const Tile* t = tile.get();
    if (indexedWrites != Tile::uniqueIdWrites)
        RebuildIndex();
    // A tile that left the list still has its node, unlinked and without places, and the node is
    // used again here.
    auto [it, added] = listPlaces.try_emplace(t);
    ListPlaces& entry = it->second;
    entry.tile = t;
    if (!entry.linked)
        Link(entry, t->uniqueID);
    else if (entry.indexedNumber != t->uniqueID) {
        // The tile is chained under an older number and moves to its present one. Its earlier
        // places stay valid.
        Unlink(entry);
        Link(entry, t->uniqueID);
    }
    // The size before push_back is the position the new entry will get.
    entry.places.push_back(static_cast<uint32_t>(tilesList.size()));
    tilesList.push_back(tile);
}

void ProTilePropertiesManager::IndexRenumber(const Tile* tile, int32_t number)
{
    // Tiles not in the list have no linked node and need no move; IndexPush will link them under
    // the number they hold by then.
    const auto it = listPlaces.find(tile);
    if (it == listPlaces.end() || !it->second.linked || it->second.indexedNumber == number)
        return;
    Unlink(it->second);
    Link(it->second, number);
}

void ProTilePropertiesManager::DropEntriesOf(const Tile* tile)
{
    const auto it = listPlaces.find(tile);
    if (it == listPlaces.end() || !it->second.linked)
        return;
    // The entries are emptied, not erased: erasing would shift the later ones and make the places
    // recorded for other tiles wrong.
    for (const uint32_t place : it->second.places)
        tilesList[place] = nullptr;
    listHoles += it->second.places.size();
    it->second.places.clear();
    Unlink(it->second);
}

void ProTilePropertiesManager::DropEntriesNumbered(int32_t number)
{
    // The chains must reflect the numbers the tiles hold now, because the loop below relies on
    // them alone.
    if (indexedWrites != Tile::uniqueIdWrites)
        RebuildIndex();
    const auto found = listByNumber.find(number);
    // Each pass unlinks the current head, so the next tile moves up and the loop ends on an empty
    // chain. The iterator stays valid because Unlink changes the head's value and adds no key.
    while (found != listByNumber.end() && found->second)
        DropEntriesOf(found->second->tile);
    // Squeezing waits until holes are both numerous and the majority, which spreads its cost over
    // many drops. In a list of 129 places 65 holes are enough (65 > 64); in one of 130 they are
    // not (65 > 65 fails).
    if (listHoles > 64 && listHoles > tilesList.size() / 2)
        CompactList();
}

void ProTilePropertiesManager::InitTile(Tile& tile, bool fromEditor)
{
    // The tile's own Init is the registry's write: the caller's index update follows it.
    const bool indexCurrent = indexedWrites == Tile::uniqueIdWrites;
    const uint64_t writesBefore = Tile::uniqueIdWrites;
    tile.Init(fromEditor);
    // Exactly one counted write is taken as this tile's own, which IndexRenumber then follows.
    // With any other count the index stays marked stale, as other tiles may have changed their
    // numbers, and the next push or numbered drop rebuilds it.
    if (indexCurrent && Tile::uniqueIdWrites == writesBefore + 1)
        indexedWrites = Tile::uniqueIdWrites;
    IndexRenumber(&tile, tile.uniqueID);
}

void ProTilePropertiesManager::LoadTileParameters(int32_t tileNumber, const lang::Ref<GameObject>& sceneObject,
    const lang::Ref<GameObject>& /*template_*/, bool fromEditor)
{
    // Done before any early return, so the number counts as used even when no file is loaded or
    // the object has no tile.
    IncreaseUniqueIdIfNeeded(tileNumber);
    if (!fileLoaded)
        return;
    if (!platform::IsAlive(sceneObject)) {
        platform::Debug::Log(u"go == null");
        return;
    }
    const lang::Ref<Tile> tile = sceneObject->GetComponent<Tile>();
    if (!tile)
        return;
    if (fromEditor) {
        PhysicParameters::SetLayerRecursively(sceneObject, PhysicParameters::editorLayerMask);
        PhysicParameters::SetLayerRecursively(tile->dummyEditorSceneObject, PhysicParameters::editor3DUI);
    }
    InitTile(*tile, fromEditor);
    if (fromEditor)
        tile->PrepareForEditor();
    // A number read before has its record still (every change of a record drops what was
    // kept of it): the table is looked up only for the others.
    RecordKept* read = nullptr;
    if (const auto kept = propertiesOf.find(tileNumber); kept != propertiesOf.end())
        read = &kept->second;
    else if (const auto record = loadMapTempDic.find(TileRecordFile::NumberKey(tileNumber)); record != loadMapTempDic.end())
        read = &CachedRecord(record->second, tileNumber);
    const bool hasRecord = read != nullptr;
    if (hasRecord)
        tile->ReadParameters(read->properties, read->parameters);
    // Numbered after Init and the reading of parameters, so the tile ends with the number of its
    // record. The index follows at once, for a pooled tile may still be listed under its old
    // number.
    tile->uniqueID = tileNumber;
    IndexRenumber(tile.get(), tileNumber);
    // In play a tile without a record is initialised and numbered but enters no table or list.
    if (!fromEditor && !hasRecord)
        return;
    // Drops every list entry now under this number, including this tile's own from an earlier
    // showing, so AddToTables leaves it listed once, at the end.
    if (tiles.contains(tileNumber))
        DropEntriesNumbered(tileNumber);
    if (IsSceneTile(*tile))
        tilesSceneList.push_back(tile);
    AddToTables(tileNumber, tile);
    if (fromEditor && registerTileForUI)
        registerTileForUI(tile);
}

lang::Ref<Tile> ProTilePropertiesManager::LoadDummyTileParameters(int32_t tileNumber)
{
    if (!fileLoaded)
        return nullptr;
    const auto found = loadMapTempDic.find(TileRecordFile::NumberKey(tileNumber));
    if (found == loadMapTempDic.end())
        return nullptr;
    if (!found->second)
        lang::Throw<lang::NullReferenceException>(u"The tile record " + NumberText(tileNumber) + u" is not a JSON object.");
    const JsonNode& record = *found->second;
    const std::optional<JsonNode> typeNode = record.Member("type");
    const std::optional<std::u16string> typeText = typeNode ? typeNode->AsText() : std::nullopt;
    if (!typeText)
        lang::Throw<lang::ArgumentNullException>(u"The tile record " + NumberText(tileNumber) + u" has no \"type\".");
    const std::optional<TileType> type = worldfiles::TryParseTileTypeName(lang::text::EncodeUtf8(*typeText));
    if (!type)
        lang::Throw<lang::ArgumentException>(u"Requested value '" + *typeText + u"' was not found.");

    // Reached only when the type is known, so a bad "type" leaves no object behind.
    auto go = GameObject::Create();
    go->transform()->SetParent(lang::deref(gameObject()).transform(), false);
    lang::Ref<Tile> tile;
    switch (*type) {
    case TileType::TILEHOUSE:
        tile = go->AddComponent<Morvane3D::Tiles::TileHouse>();
        break;
    case TileType::TILEDOOR:
        tile = go->AddComponent<Morvane3D::Tiles::TileDoor>();
        tile->physicTile = go;
        go->AddComponent<Morvane3D::Door>();
        break;
    case TileType::TILESPAWN:
        tile = go->AddComponent<Morvane3D::Tiles::TileSpawn>();
        break;
    default:
        return nullptr;
    }
    go->transform()->SetPosition({ RecordFloat(record, "positionX", tileNumber), RecordFloat(record, "positionY", tileNumber),
        RecordFloat(record, "positionZ", tileNumber) });
    go->AddComponent<Morvane3D::Tiles::TileBaseParameters>();
    InitTile(*tile, false);
    // Reads straight from the record, without the kept properties that LoadTileParameters uses.
    tile->ReadParameters(Properties(found->second, tileNumber));
    tile->uniqueID = tileNumber;
    IndexRenumber(tile.get(), tileNumber);
    AddToTables(tileNumber, tile);
    return tile;
}

lang::Ref<Tile> ProTilePropertiesManager::TileIfExists(int32_t number) const
{
    const auto found = tiles.find(number);
    return found == tiles.end() ? nullptr : found->second;
}

std::vector<lang::Ref<Tile>> ProTilePropertiesManager::GetTiles(TileType tileType) const
{
    std::vector<lang::Ref<Tile>> out;
    // Reads the list without squeezing it, so empty places have to be skipped here. The result
    // keeps registration order.
    for (const auto& t : tilesList)
        if (t && t->tileType == tileType)
            out.push_back(t);
    return out;
}

lang::Ref<Tile> ProTilePropertiesManager::GetUniqueTileScene(TileType tileType) const
{
    // With several scene tiles of one type, the first registered wins.
    for (const auto& t : tilesSceneList)
        if (t && t->tileType == tileType)
            return t;
    return nullptr;
}

std::optional<JsonNode> ProTilePropertiesManager::GetTileRawData(int32_t tileNumber) const
{
    const auto found = loadMapTempDic.find(TileRecordFile::NumberKey(tileNumber));
    if (found == loadMapTempDic.end())
        lang::Throw<lang::KeyNotFoundException>(u"The given key '" + NumberText(tileNumber) + u"' was not present in the dictionary.");
    return found->second;
}

platform::Vector3 ProTilePropertiesManager::GetTilePositionFromRawData(int32_t tileNumber) const
{
    // An unknown number already throws KeyNotFoundException in here; the check below is for an
    // entry that was no JSON object.
    const std::optional<JsonNode> record = GetTileRawData(tileNumber);
    if (!record)
        lang::Throw<lang::NullReferenceException>(u"The tile record " + NumberText(tileNumber) + u" is not a JSON object.");
    return { RecordFloat(*record, "positionX", tileNumber), RecordFloat(*record, "positionY", tileNumber),
        RecordFloat(*record, "positionZ", tileNumber) };
}

// Empties the tables and starts numbering at 0 again. fileLoaded, the callbacks and the published
// Instance keep their values.
void ProTilePropertiesManager::Reset()
{
    NEXTUNIQUEID = 0;
    lastNumberGiven = false;
    tiles.clear();
    tilesList.clear();
    listHoles = 0;
    listPlaces.clear();
    listByNumber.clear();
    // An empty index matches any set of numbers, so it counts as current.
    indexedWrites = Tile::uniqueIdWrites;
    tilesSceneList.clear();
    loadMapTempDic.clear();
    propertiesOf.clear();
}

lang::Ref<Tile> ProTilePropertiesManager::RegisterTile(const lang::Ref<GameObject>& sceneObject, const lang::Ref<GameObject>& template_,
    bool fromEditor, bool directTile)
{
    // The next free number: neither a live tile's nor one a record holds.
    const auto taken = [this](int32_t n) { return tiles.contains(n) || loadMapTempDic.contains(TileRecordFile::NumberKey(n)); };
    int32_t number = NEXTUNIQUEID;
    while (number < kLastNumber && taken(number))
        ++number;
    // The loop stops at the last number without testing it, so it is tested here. lastNumberGiven
    // is needed because the counter cannot move past that number: once its tile is deleted it
    // would look free and be handed out again. Throwing here comes before any change to the
    // object.
    if (number == kLastNumber && (lastNumberGiven || taken(number)))
        lang::Throw<lang::InvalidOperationException>(u"RegisterTile: the tile number " + NumberText(number)
            + u" is taken already (no number is left above it); the tile is not registered.");
    if (fromEditor)
        PhysicParameters::SetLayerRecursively(sceneObject, PhysicParameters::editorLayerMask);
    lang::Ref<Tile> tile;
    if (directTile)
        tile = lang::deref(sceneObject).GetComponent<Tile>();
    else
        tile = ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(sceneObject);
    if (!tile) {
        platform::Debug::Log(u"Problem: tile = null");
        // NEXTUNIQUEID has not moved yet, so the failed attempt uses up no number.
        return nullptr;
    }
    if (fromEditor)
        PhysicParameters::SetLayerRecursively(tile->dummyEditorSceneObject, PhysicParameters::editor3DUI);
    InitTile(*tile, fromEditor);
    // The template's parameters are copied before the record is made below, so the saved
    // properties include them. Without a template tile or parameters the new tile keeps its own.
    if (const auto templateTile = ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(template_);
        templateTile && templateTile->tileParameters)
        templateTile->tileParameters->CopyParametersTo(tile->tileParameters.get());
    if (fromEditor)
        tile->PrepareForEditor();
    // The number has to be set before SaveTileAddToLoadMapTempDic, which files the record under
    // the tile's uniqueID.
    tile->uniqueID = number;
    IndexRenumber(tile.get(), number);
    AddToTables(number, tile);
    if (IsSceneTile(*tile))
        tilesSceneList.push_back(tile);
    if (fromEditor) {
        if (registerTileForUI)
            registerTileForUI(tile);
        SaveTileAddToLoadMapTempDic(tile);
    }
    if (number == kLastNumber)
        lastNumberGiven = true;
    // Counts on from the number given, not from the old counter, so numbers skipped as taken are
    // not tried again.
    NEXTUNIQUEID = After(number);
    return tile;
}

void ProTilePropertiesManager::DeleteTile(const lang::Ref<GameObject>& sceneObject)
{
    const lang::Ref<Tile> tile = ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(sceneObject);
    if (!tile)
        lang::Throw<lang::NullReferenceException>(u"DeleteTile: the object holds no tile in its first child.");
    // The record goes whichever tile the number table holds, and its kept properties go with it.
    // NEXTUNIQUEID is not lowered, so the number is not handed out again until the counter is
    // reset.
    loadMapTempDic.erase(TileRecordFile::NumberKey(tile->uniqueID));
    propertiesOf.erase(tile->uniqueID);
    // The callback runs while the tile is still in the number table and the list, so a look-up
    // from inside it can find the tile.
    if (unregisterTileForUI)
        unregisterTileForUI(tile);
    // Only the tile's own entry goes: a number re-used by a pooled tile's new object keeps its
    // entry.
    if (const auto found = tiles.find(tile->uniqueID); found != tiles.end() && found->second == tile)
        tiles.erase(found);
    DropEntriesOf(tile.get());
}

void ProTilePropertiesManager::SaveTileAddToLoadMapTempDic(const lang::Ref<Tile>& tile)
{
    Tile& t = lang::deref(tile);
    JsonNode properties = t.WriteParameters();
    // Leaves before anything is written, so the table and the kept properties stay as they were.
    if (properties.Count() < 1)
        return;
    const platform::Vector3 position = lang::deref(t.transform()).position();
    JsonNode record = JsonNode::Object();
    // Stored as the type's name, the form LoadDummyTileParameters parses back.
    record.Set("type", JsonNode::TextUtf8(worldfiles::TileTypeName(t.tileType)));
    record.Set("properties", std::move(properties));
    record.Set("positionX", JsonNode::Float(position.x));
    record.Set("positionY", JsonNode::Float(position.y));
    record.Set("positionZ", JsonNode::Float(position.z));
    loadMapTempDic[TileRecordFile::NumberKey(t.uniqueID)] = std::move(record);
    // The kept properties came from the record just replaced. Without this the next
    // LoadTileParameters for the number would read the old values.
    propertiesOf.erase(t.uniqueID);
}

void ProTilePropertiesManager::SaveMapFromPartitionSystem(const worldfiles::VellEditorMapName& map, const PartitionChunkRecords& partitionSystem)
{
    // The whole tree is built before the file is written, so an exception while building leaves
    // the file on disk untouched.
    const JsonNode root = TileRecordFile::Build(loadMapTempDic, partitionSystem);
    worldfiles::VellFileUtilities::WriteJSONUtf8(worldfiles::Vell3DMapFileUtils::GetMapVellInfosJSON(map), root.Dump(true), true);
}

void ProTilePropertiesManager::SaveTileProperties(const worldfiles::VellEditorFullObjectForPartition& object, JsonNode& array) const
{
    TileRecordFile::AppendEntry(object, loadMapTempDic, array);
}

// The counter only rises here: at 10, loading tile 4 leaves it at 10, and loading tile 12 makes it
// 13. The order in which tiles load therefore does not matter.
void ProTilePropertiesManager::IncreaseUniqueIdIfNeeded(int32_t uniqueId) { NEXTUNIQUEID = std::max(NEXTUNIQUEID, After(uniqueId)); }

void ProTilePropertiesManager::OpenMenu(bool open)
{
    if (!openTileParametersInterface)
        lang::Throw<lang::NullReferenceException>(u"OpenMenu: openTileParametersInterface is not set.");
    // The interface gets the selected tile, which may be null, and no apply or close callbacks.
    openTileParametersInterface(open, selectedTile, nullptr, nullptr);
}

lang::Ref<Tile> ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(const lang::Ref<GameObject>& sceneObject)
{
    if (!platform::IsAlive(sceneObject))
        return nullptr;
    const auto& transform = sceneObject->TransformRef();
    if (transform.childCount() < 1)
        return nullptr;
    // Only the first child is looked at; a tile on the object itself or on a later child is not
    // found. RegisterTile covers the first of these with directTile.
    auto child = transform.GetChild(0)->gameObject();
    return child ? child->GetComponent<Tile>() : nullptr;
}

} // namespace world
