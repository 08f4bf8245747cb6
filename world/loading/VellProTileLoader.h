// The tile loader of a map: instantiates tile templates. At build time it places the objects
// of the groups that are not streamed; while the map is played it hands the streaming loop a
// tile for a record (the oldest hidden tile of the same template, else a new instance) and
// takes it back into that template's pool. The template cache, the pools and the pool root
// "queuesTransform" are static: shared by every map and never emptied (a pooled tile that
// was destroyed meanwhile is dropped when met). A template's key is its resource path
// (VellFileUtilities::GetAssetPathFromResources(path, true)). Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"
#include "world/bounding/PathKeys.h"
#include "world/bounding/VellBoundsContainer.h"
#include "worldfiles/VellEditorObjectGroup.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace worldfiles {
class VellEditorMapName;
}
namespace Morvane3D {
class CityMapObjectAbstract;
}
namespace Morvane3D::Tiles {
class Tile;
}

namespace world {

class ProTilePropertiesManager;

struct TileLoaderCounters {
    int64_t poolLoads = 0; // tiles taken from a pool
    int64_t newLoads = 0;  // new instances
    int64_t unloads = 0;   // tiles put back into a pool
    int64_t missing = 0;   // loads that gave no tile (template missing, or no Tile on it)
};

class VellProTileLoader : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(VellProTileLoader)
    MORVANE_DECLARED_FIELDS(VellProTileLoader, loadTileInstancesAsync, proTilePropertiesManager, objectGroups)
public:
    using TileRef = lang::Ref<Morvane3D::Tiles::Tile>;

    VellProTileLoader() = default;

    static inline std::unordered_map<std::u16string, lang::Ref<platform::GameObject>> templates;
    static inline std::unordered_map<std::u16string, std::deque<TileRef>, PathHash, PathEqual> queuesTemplates;
    static inline lang::Ref<platform::Transform> queuesTransform;

    bool loadTileInstancesAsync = false;

    // What the loaders of every map handed out and took back, for the run summary.
    static inline TileLoaderCounters counters;

    // Keeps the registry, reads the map's tile records (PreLoadMap: a missing record file
    // raises) and builds the map root (LoadMapForAsyncLoad or LoadFullMap), named by the map.
    // The instance pre-loading and the loading over time are not offered: both flags must
    // be false (ArgumentException otherwise).
    lang::Ref<platform::GameObject> LoadMap(const worldfiles::VellEditorMapName& map, const lang::Ref<ProTilePropertiesManager>& registry,
        bool asyncLoad, bool loadSceneTiles, bool loadTileInstancesAsync_, bool preLoadAPartOfTileInstances);
    // The root with "simpleTilesTransform" and "otherTilesTransform"; only the groups whose
    // category streams neither its template nor its objects are placed (scene categories only
    // with loadSceneTiles); a missing template skips its group with the error
    // "tile at=" key " does not exists :(".
    lang::Ref<platform::GameObject> LoadMapForAsyncLoad(const worldfiles::VellEditorMapName& map, bool loadSceneTiles);
    // The root with "STATIC" and "DYNAMIC"; every group placed (scene categories only with
    // loadSceneTiles); a missing template fails the load when it is instantiated.
    lang::Ref<platform::GameObject> LoadFullMap(const worldfiles::VellEditorMapName& map, bool loadSceneTiles);

    // The record's tile under the map root: from the pool placed at the record's transform,
    // else a new instance. None (logged) when the template is missing or the instance has
    // no Tile (the instance is then destroyed). The root's live count goes up per tile given.
    // A record whose parameters do not read leaves nothing behind: the pooled tile goes back
    // to its pool (a new instance is destroyed) and the failure reaches the caller.
    TileRef LoadATile(PartitionRecord& record, Morvane3D::CityMapObjectAbstract& root);
    // Hides the record's tile into its template's pool (its visual part shown again, its
    // batched flags cleared); the root's live count goes down. The record's tile is left to
    // the caller. None when the record has no tile.
    TileRef UnLoadATile(PartitionRecord& record, Morvane3D::CityMapObjectAbstract& root);

    // For the door linker: the registry gets the map's records (PreLoadMap: a missing record
    // file raises) and a bare tile (ProTilePropertiesManager::LoadDummyTileParameters) for
    // every object of the groups whose record is a house, door or spawn; other objects make
    // nothing. With leftOut given, a record whose tile cannot be made (its parameters do not
    // read) is reported there with the reason, its object removed, and the load goes on;
    // without, the error reaches the caller. Defined in VellProTileLoaderDoorLinker.cpp.
    using DummyTileLeftOut = std::function<void(int32_t tileNumber, const std::u16string& reason)>;
    void LoadDummyMapForCityDoorLinker(const worldfiles::VellEditorMapName& map, ProTilePropertiesManager& registry,
        const std::vector<worldfiles::VellEditorObjectGroup>& objectGroups, const DummyTileLeftOut& leftOut = {});

    // The pooled tiles of a key that are still alive.
    static size_t PoolSize(const std::u16string& key);
    static std::u16string KeyOf(const std::optional<std::u16string>& path);
    // The same, kept with the record.
    static const std::u16string& KeyOf(PartitionRecord& record);
    // Drops the cache, the pools, the pool root and the counters.
    static void ResetForTests();

    const std::vector<worldfiles::VellEditorObjectGroup>& ObjectGroups() const { return objectGroups; }

protected:
    void EndDestroy() override;

private:
    lang::Ref<platform::GameObject> Template(const std::u16string& key);
    static const lang::Ref<platform::Transform>& QueuesTransform();
    lang::Ref<platform::GameObject> Build(const worldfiles::VellEditorMapName& map, bool loadSceneTiles, bool full);

    lang::Ref<ProTilePropertiesManager> proTilePropertiesManager;
    std::vector<worldfiles::VellEditorObjectGroup> objectGroups;
};

} // namespace world
