// The streaming loop of one map: a routine that, one step a frame (every second frame while
// the map is cached), shows the streamed tiles of the chunks around the followed position and
// hides the others. A full step runs only when the position has entered another chunk, the
// window sizes changed through the five-value setter, or a step is forced; it computes the
// window of simple tiles and the square window of the other tiles, loads the objects of the
// chunks that entered a window (before) and unloads those of the chunks that left it (after),
// so an object covering an entering and a leaving chunk keeps its tile. The copies of one
// object in several chunks share one live tile, found by tileNumber in every chunk that lists
// it (the grid's index), also where its current box no longer reaches ("PROBLEM") or its path
// has no box: a stop or an unload pools each tile once. One bad record never ends the
// streaming: a path missing from a usable tile-bounds table is said once per path, any other
// failure on a record is logged with the map, its number and path, and the record skipped for
// that step. Window sizes, the frustum option and the followed object are static, shared by
// the loops of all maps.
// Main thread only.
#pragma once

#include "platform/render/Camera.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/ScriptComponent.h"
#include "world/bounding/PartitionSystem.h"

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Morvane3D::Tiles {
class Tile;
}
namespace world {
class BuildTilesToMap;
}
namespace platform {
class Material;
}

namespace Morvane3D {

class CityMapObjectAbstract;

// What the loops of every map did, for the run summary.
struct StreamingCounters {
    int64_t fullSteps = 0;
    platform::Vector3 lastFullStepPosition {};
    int64_t skippedSteps = 0;
    int64_t recordFailures = 0;
};

class PartitionLoop : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(PartitionLoop)
    MORVANE_DECLARED_FIELDS(PartitionLoop, buildTilesToMap, cityMapObject, graphicsEnabledBounds, effectsEnabledBounds, lastPlayerBound,
        startPosition, firstTimeUseStartPosition, now, batch, onlyGraphics, debug, forceActivatePartitionLoop, isInBackGround, boundsToBatch,
        batchedGraphicsGO, batchedMeshNumber, onLoadATile, onUnloadATile, routine, reportedMissingBounds)
public:
    using TileRef = lang::Ref<Morvane3D::Tiles::Tile>;
    using Chunks = std::vector<world::VellBoundsContainerRef>;
    using OnLoadATile = std::function<void(const TileRef&)>;
    using OnUnloadATile = std::function<void(const TileRef&)>;

    PartitionLoop() = default;

    static inline int32_t NumberOfChunksToLoadAroundPositionForGraphicsLeft = 10;
    static inline int32_t NumberOfChunksToLoadAroundPositionForGraphicsRight = 10;
    static inline int32_t NumberOfChunksToLoadAroundPositionForGraphicsUp = 10;
    static inline int32_t NumberOfChunksToLoadAroundPositionForGraphicsDown = 10;
    static inline int32_t NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles = 10;
    static inline bool PartitionLoopNumberOfChunksChanged = false;
    static inline lang::Ref<platform::Camera> frustrumCam;
    static inline bool useFrustrumCam = false;
    static inline lang::Ref<platform::GameObject> objectToFollow;
    static inline StreamingCounters counters;

    lang::Ref<world::BuildTilesToMap> buildTilesToMap;
    lang::Ref<CityMapObjectAbstract> cityMapObject;
    Chunks graphicsEnabledBounds;
    Chunks effectsEnabledBounds;
    world::VellBoundsContainerRef lastPlayerBound;
    platform::Vector3 startPosition {};
    bool firstTimeUseStartPosition = false;
    bool now = false;
    bool batch = false;
    bool onlyGraphics = false;
    bool debug = false;
    bool forceActivatePartitionLoop = false;
    bool isInBackGround = false;
    Chunks boundsToBatch;
    lang::Ref<platform::GameObject> batchedGraphicsGO;
    int32_t batchedMeshNumber = 0;
    OnLoadATile onLoadATile;
    OnUnloadATile onUnloadATile;

    static void SetPartitionLoopNumberOfChunks(int32_t left, int32_t right, int32_t up, int32_t down, int32_t others);
    static void SetPartitionLoopNumberOfChunks(int32_t n);
    static void SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum(const lang::Ref<platform::Camera>& camera, bool flag);
    static void SetObjectToFollow(const lang::Ref<platform::GameObject>& object) { objectToFollow = object; }
    // The statics back to their start values (tests).
    static void ResetForTests();

    void StartPartitionLoop(const lang::Ref<world::BuildTilesToMap>& builder, const lang::Ref<CityMapObjectAbstract>& root,
        platform::Vector3 startPosition_, bool now_, bool onlyGraphics_, bool batch_);
    void StopPartitionLoop();
    // One forced step at once (from a step boundary in the foreground: one full step).
    void ActivatePartitionLoop();
    void SetActive(bool active);
    platform::Routine ActivationOnProximity();
    bool IsRunning() const { return routine.IsRunning(); }
    const platform::RoutineHandle& RoutineHandle() const { return routine; }

    void AddTiles(const Chunks& enabled, const Chunks& newChunks, bool simpleTiles);
    void RemoveTiles(const Chunks& enabled, const Chunks& newChunks, bool simpleTiles);
    // The object's world box: the live registered tile's dynamic bounds (other tiles only) or
    // the template's box, scaled by the record's scale about its centre and moved by its
    // position (a dynamic box in world space is not moved again). KeyNotFoundException for a
    // template missing from the tile-bounds table.
    world::VellBounds GetBoundForObject(const world::PartitionRecord& record, bool simpleTiles) const;
    void UnloadBound(const world::VellBoundsContainer& chunk, bool otherTiles);

    void TryToBatchGraphicsForBound(const world::VellBoundsContainerRef& chunk);
    void DoBatchGraphicsForBound();
    void BatchGraphicsForBound(world::VellBoundsContainer& chunk);
    void BatchGraphics(world::VellBoundsContainer& chunk, const lang::Ref<platform::Material>& material, const std::vector<TileRef>& tiles);
    void RemoveGraphicBatchedGo(const world::VellBoundsContainer& chunk);
    void BatchPhysicForBound(world::VellBoundsContainer& chunk, CityMapObjectAbstract& root);

protected:
    void EndDestroy() override;

private:
    void Step(platform::Vector3 position, const world::VellBoundsContainerRef& current);
    // The record's box, where the tile-bounds table gives one, does not reach `chunk`.
    bool BoxMissesChunk(const world::PartitionRecord& record, bool simpleTiles, const world::VellBoundsContainer& chunk);
    // f(copy) for every other record of the object in the chunks that list it.
    template <class F>
    void ForEachCopy(const world::PartitionRecord& record, bool simpleTiles, F&& f) const;
    // The live tile one of the object's other records holds, or none.
    lang::Ref<platform::Component> SharedTile(const world::PartitionRecord& record, bool simpleTiles) const;
    bool Streamed(world::PartitionRecord& record, bool lookUp) const;
    void RecordFailed(const world::PartitionRecord& record, const char16_t* what);

    platform::RoutineHandle routine;
    std::unordered_set<std::u16string> reportedMissingBounds;
};

} // namespace Morvane3D
