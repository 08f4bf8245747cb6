// The tile registry of one map (one per map builder, one per interior the door linker looks
// at): the live tiles by their unique number, in registration order and, for scene categories,
// in a list of their own; and the map's tile records ("_VellInfos.json", TileRecordFile.h) by
// the decimal text of the number. In play only tiles with a record are registered; in the
// editor every loaded or placed tile is, and placing one makes its record.
//
// Numbers: NEXTUNIQUEID stays above every loaded number; RegisterTile hands out the first
// number from it on that is neither a key of the tiles nor of the records (two objects would
// otherwise share a record) and counts on from there, stopping at 2,147,483,647, which is
// handed out once: when no free number is left, RegisterTile fails with
// InvalidOperationException and registers nothing. A pooled tile stays under its old number
// until that number is registered again: callers check the tile's uniqueID where that matters.
//
// The editor's user-interface hooks are plain callbacks; OpenMenu without one raises
// NullReferenceException. Main thread only.
#pragma once

#include "world/registry/PartitionChunkRecords.h"
#include "world/registry/TileRecordFile.h"
#include "world/tiles/Tile.h"
#include "worldfiles/VellEditorMapName.h"

#include "platform/math/Vector3.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace world {

using Morvane3D::Tiles::Tile;

class ProTilePropertiesManager : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ProTilePropertiesManager)
    MORVANE_DECLARED_FIELDS(ProTilePropertiesManager, NEXTUNIQUEID, IsInstance, fileLoaded, openTileParametersInterface, registerTileForUI,
        unregisterTileForUI, tiles, tilesList, listHoles, listPlaces, listByNumber, indexedWrites, tilesSceneList, loadMapTempDic, selectedTile,
        lastNumberGiven)
public:
    static constexpr int32_t editorListInitCount = 1000;
    static constexpr int32_t sceneListInitCount = 256;

    using OpenInterface = std::function<void(bool open, const lang::Ref<Tile>& tile, const std::function<void()>& onApply,
        const std::function<void()>& onClose)>;
    using TileCallback = std::function<void(const lang::Ref<Tile>& tile)>;

    ProTilePropertiesManager();

    // Published by a registry with IsInstance when it wakes, or by SetInstance.
    static inline lang::Ref<ProTilePropertiesManager> Instance;

    int32_t NEXTUNIQUEID = 0;
    bool IsInstance = false;
    bool fileLoaded = false;
    OpenInterface openTileParametersInterface;
    TileCallback registerTileForUI;
    TileCallback unregisterTileForUI;

    void Awake() override;
    void SetInstance();

    // Play and map building.

    // Reads the map's record file into the records. A missing file logs
    // "couldnt load properties json " and raises NullReferenceException; a file without
    // "Array", with a repeated number, or that is not JSON fails with its own error
    // (TileRecordFile::AddEntries, JsonReadException) and adds nothing.
    void PreLoadMap(const worldfiles::VellEditorMapName& map);
    // Initialises the tile of a freshly placed template instance, gives it its record and
    // registers it (in play only when it has a record). template_ is not used. A record whose
    // "properties" is missing, or that is no object, raises NullReferenceException; a
    // "properties" that is not an object, InvalidCastException.
    void LoadTileParameters(int32_t tileNumber, const lang::Ref<platform::GameObject>& sceneObject,
        const lang::Ref<platform::GameObject>& template_, bool fromEditor);
    // A bare house, door or spawn tile for a record, on a new object under the registry's
    // object (for the door linker); null when there is no file or no record, or the record is
    // of another kind (its empty object stays). A "type" that names no kind raises
    // ArgumentException before anything is made.
    lang::Ref<Tile> LoadDummyTileParameters(int32_t tileNumber);
    lang::Ref<Tile> TileIfExists(int32_t number) const;
    std::vector<lang::Ref<Tile>> GetTiles(worldfiles::TileType tileType) const;
    lang::Ref<Tile> GetUniqueTileScene(worldfiles::TileType tileType) const;
    const std::vector<lang::Ref<Tile>>& GetTilesList() const
    {
        CompactList();
        return tilesList;
    }
    const std::unordered_map<int32_t, lang::Ref<Tile>>& GetTilesDictionnary() const { return tiles; }
    // The record of the number (nothing for a file entry that was no object);
    // KeyNotFoundException for a number without one.
    std::optional<worldfiles::JsonNode> GetTileRawData(int32_t tileNumber) const;
    // ("positionX", "positionY", "positionZ") of the record, as floats.
    platform::Vector3 GetTilePositionFromRawData(int32_t tileNumber) const;
    void Reset();

    // Editor.

    // Registers a newly placed object under the next number (see the numbers above); the
    // tile is the object's own (directTile) or its first child's. Answers the tile, null when
    // there is none ("Problem: tile = null").
    lang::Ref<Tile> RegisterTile(const lang::Ref<platform::GameObject>& sceneObject, const lang::Ref<platform::GameObject>& template_,
        bool fromEditor, bool directTile);
    // Forgets a placed object (its first child's tile): its record, its entry and its place in
    // the list; the scene list is kept. NullReferenceException when the object has no tile.
    void DeleteTile(const lang::Ref<platform::GameObject>& sceneObject);
    // Makes or replaces the tile's record; a tile with nothing to save stores nothing (an
    // earlier record stays).
    void SaveTileAddToLoadMapTempDic(const lang::Ref<Tile>& tile);
    // Writes the record file of the grid's objects (TileRecordFile::Build) through WriteJSON.
    void SaveMapFromPartitionSystem(const worldfiles::VellEditorMapName& map, const PartitionChunkRecords& partitionSystem);
    void SaveTileProperties(const worldfiles::VellEditorFullObjectForPartition& object, worldfiles::JsonNode& array) const;
    void RESETUNIQUEID() { NEXTUNIQUEID = 0; }
    // NEXTUNIQUEID = max(NEXTUNIQUEID, uniqueId + 1), stopping at 2,147,483,647.
    void IncreaseUniqueIdIfNeeded(int32_t uniqueId);
    void OpenMenu(bool open);

    // The records copied in replace the ones read so far.
    void DeclaredFieldsCopied() { propertiesOf.clear(); }

    // The record table itself (tests, the benchmark, the door linker).
    const TileRecordTable& Records() const { return loadMapTempDic; }

private:
    // Whether the object's name falls into a scene category.
    static bool IsSceneTile(const Tile& tile);
    void AddToTables(int32_t number, const lang::Ref<Tile>& tile);

    // The list's index: re-registering a number drops every list entry of a tile now holding
    // that number, in list order as a scan would, but found through the index. Dropped entries
    // are left as empty places and squeezed out (order kept) before the list is read or when
    // they outnumber the rest.
    struct ListPlaces {
        const Tile* tile = nullptr;
        std::vector<uint32_t> places; // of the tile's entries in tilesList
        int32_t indexedNumber = 0;    // the tile's uniqueID when indexed
        bool linked = false;          // in the chain of its number
        ListPlaces* prev = nullptr;   // the chain of the tiles indexed under one number
        ListPlaces* next = nullptr;
    };
    // Tile::Init, the index kept current through it.
    void InitTile(Tile& tile, bool fromEditor);
    void IndexPush(const lang::Ref<Tile>& tile);
    void IndexRenumber(const Tile* tile, int32_t number);
    void Link(ListPlaces& entry, int32_t number) const;
    void Unlink(ListPlaces& entry) const;
    void DropEntriesOf(const Tile* tile);
    void DropEntriesNumbered(int32_t number);
    void RebuildIndex() const;
    void CompactList() const;

    std::unordered_map<int32_t, lang::Ref<Tile>> tiles;
    mutable std::vector<lang::Ref<Tile>> tilesList;
    mutable size_t listHoles = 0;
    // Nodes stay when their tile leaves the list (their buffers are reused); heads stay when
    // their chain empties. A rebuild drops both.
    mutable std::unordered_map<const Tile*, ListPlaces> listPlaces;
    mutable std::unordered_map<int32_t, ListPlaces*> listByNumber;
    // Tile::uniqueIdWrites when the index last matched every tile's number.
    mutable uint64_t indexedWrites = 0;
    std::vector<lang::Ref<Tile>> tilesSceneList;
    TileRecordTable loadMapTempDic;
    // The "properties" of the records read so far, with their parameter record as first read,
    // by tile number (dropped with their record).
    struct RecordKept {
        worldfiles::JsonNode properties;
        Tile::KeptRecord parameters;
    };
    std::unordered_map<int32_t, RecordKept> propertiesOf;
    RecordKept& CachedRecord(const std::optional<worldfiles::JsonNode>& record, int32_t number);
    lang::Ref<Tile> selectedTile;
    // The last number has been handed out by RegisterTile.
    bool lastNumberGiven = false;
};

// A placed object of the editor holds its template instance as its first child.
class ProTileToVellEditorUtilities : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ProTileToVellEditorUtilities)
public:
    // The tile of the object's first child; null for no object, no child or no tile there.
    static lang::Ref<Tile> GetTileFromProTileSceneObject(const lang::Ref<platform::GameObject>& sceneObject);
};

} // namespace world
