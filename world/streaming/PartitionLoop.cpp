/*
 * Loads and unloads the tiles of a map's chunks as a position moves over the grid.
 * StartPartitionLoop stores the map and starts the routine ActivationOnProximity, which looks at
 * the position once a frame and calls Step when the chunk or the window sizes changed. Step works
 * out one window for simple tiles and one for the others, adds what is new, removes what is left
 * behind and keeps both windows for the next comparison. An object may be listed by several
 * chunks, whose records then share one tile. Chunks with new simple tiles are queued and batched
 * by material on a later, idle frame.
 */
#include "world/streaming/PartitionLoop.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/Waits.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/Tile.h"
#include "worldfiles/PhysicOptimisationsParameters.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/Tuple.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/mesh/MeshCombineUtility.h"

#include <algorithm>
#include <string>

namespace Morvane3D {

using Morvane3D::Tiles::Tile;
using platform::Vector3;
using world::PartitionRecord;
using world::PartitionRecordRef;
using world::VellBounds;
using world::VellBoundsContainer;
using world::VellBoundsContainerRef;
using worldfiles::PhysicOptimisationsParameters;
using worldfiles::Vell3DEditorCategoriesManager;

namespace {

std::u16string Number(int64_t v) { return lang::text::WidenAscii(std::to_string(v)); }

bool Live(const lang::Ref<platform::Component>& tile) { return tile && platform::IsAlive(tile); }

// The result refers into the chunk, so the chunk must outlive it.
const std::vector<PartitionRecordRef>& ListOf(const VellBoundsContainer& chunk, bool simpleTiles)
{
    return simpleTiles ? chunk.containsForSimpleTiles : chunk.containsForOtherTiles;
}

// A window's membership test, taken when the step begins. The grid lists a window's chunks
// column by column (x, then z), so those need no sorting; any other list is sorted.
class ChunkSet {
public:
    explicit ChunkSet(const PartitionLoop::Chunks& chunks)
    {
        m_chunks.reserve(chunks.size());
        // A null chunk gets a filler entry at 0, 0 with a null address. It can match no question,
        // because contains turns null away first.
        for (const auto& c : chunks)
            m_chunks.push_back({ c ? c->x : 0, c ? c->z : 0, c.get() });
        if (!std::is_sorted(m_chunks.begin(), m_chunks.end()))
            std::sort(m_chunks.begin(), m_chunks.end());
    }
    // The steps ask in window order: each answer goes on from where the last one stopped (the
    // entries before it are below the last key); a smaller key starts from the beginning.
    bool contains(const VellBoundsContainer* chunk) const
    {
        if (!chunk)
            return false;
        const Entry key { chunk->x, chunk->z, chunk };
        // The cursor saves searching from the start. With entries (1,1), (1,2), (2,1), asking for
        // (1,2) leaves m_next at 1, and asking for (2,1) then moves one entry on. Asking for (1,1)
        // after that is a smaller key and begins at 0 again.
        const auto from = m_chunks.begin() + static_cast<std::ptrdiff_t>(!m_asked || key < m_lastKey ? 0 : m_next);
        auto at = from;
        // Eight entries are passed one by one; if the ninth is still below the key, a binary
        // search covers the rest.
        for (int steps = 0; at != m_chunks.end() && *at < key; ++at)
            if (++steps > 8) { // far ahead
                at = std::lower_bound(at, m_chunks.end(), key);
                break;
            }
        m_next = static_cast<size_t>(at - m_chunks.begin());
        m_asked = true;
        m_lastKey = key;
        // at is the first entry not below the key, so it is the key itself unless the key is below
        // it.
        return m_next < m_chunks.size() && !(key < m_chunks[m_next]);
    }

private:
    struct Entry {
        int32_t x, z;
        // Not owned: the answers hold only while the list the set was built from keeps its chunks.
        const VellBoundsContainer* chunk;
        // By place, then address (chunks of an earlier grid may share a place).
        bool operator<(const Entry& o) const
        {
            return x != o.x ? x < o.x : z != o.z ? z < o.z : std::less<const VellBoundsContainer*>()(chunk, o.chunk);
        }
    };
    std::vector<Entry> m_chunks;
    // The cursor changes inside the const contains, so even reading one set from two threads would
    // be a race.
    mutable bool m_asked = false;
    mutable Entry m_lastKey {};
    mutable size_t m_next = 0; // lower bound of m_lastKey
};

ChunkSet Set(const PartitionLoop::Chunks& chunks) { return ChunkSet(chunks); }

} // namespace

const lang::TypeInfo& PartitionLoop::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "PartitionLoop",
        .baseType = &platform::ScriptComponent::StaticType() });
    return t;
}

void PartitionLoop::SetPartitionLoopNumberOfChunks(int32_t left, int32_t right, int32_t up, int32_t down, int32_t others)
{
    NumberOfChunksToLoadAroundPositionForGraphicsLeft = left;
    NumberOfChunksToLoadAroundPositionForGraphicsRight = right;
    NumberOfChunksToLoadAroundPositionForGraphicsUp = up;
    NumberOfChunksToLoadAroundPositionForGraphicsDown = down;
    NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles = others;
    // ActivationOnProximity skips frames spent in the same chunk; without this flag a position
    // that stays put would keep its old window.
    PartitionLoopNumberOfChunksChanged = true;
}

// Leaves PartitionLoopNumberOfChunksChanged as it is, so a running loop takes the new size at its
// next full step, for example when the position enters another chunk.
void PartitionLoop::SetPartitionLoopNumberOfChunks(int32_t n)
{
    NumberOfChunksToLoadAroundPositionForGraphicsLeft = n;
    NumberOfChunksToLoadAroundPositionForGraphicsRight = n;
    NumberOfChunksToLoadAroundPositionForGraphicsUp = n;
    NumberOfChunksToLoadAroundPositionForGraphicsDown = n;
    NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles = n;
}

void PartitionLoop::SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum(const lang::Ref<platform::Camera>& camera, bool flag)
{
    frustrumCam = camera;
    useFrustrumCam = flag;
}

void PartitionLoop::ResetForTests()
{
    SetPartitionLoopNumberOfChunks(10);
    PartitionLoopNumberOfChunksChanged = false;
    frustrumCam.reset();
    useFrustrumCam = false;
    objectToFollow.reset();
    counters = {};
}

void PartitionLoop::StartPartitionLoop(const lang::Ref<world::BuildTilesToMap>& builder, const lang::Ref<CityMapObjectAbstract>& root,
    Vector3 startPosition_, bool now_, bool onlyGraphics_, bool batch_)
{
    if (debug)
        platform::Debug::Log(u"ActivationOnProximity PartitionLoop.StartPartitionLoop startPosition=" + worldfiles::tuple_detail::Text(startPosition_));
    batch = batch_;
    buildTilesToMap = builder;
    cityMapObject = root;
    onlyGraphics = onlyGraphics_;
    now = now_;
    startPosition = startPosition_;
    // The first pass of the routine uses startPosition in place of SimpleLoadMap::playerPosition.
    firstTimeUseStartPosition = true;
    // With no last chunk the first pass cannot be skipped as unchanged.
    lastPlayerBound.reset();
    Vell3DEditorCategoriesManager::UnLoad();
    // Started last: when now is set, the routine has no wait ahead of its first Step, so the
    // fields above must already hold this map's values.
    routine = StartCoroutine(ActivationOnProximity());
}

void PartitionLoop::ActivatePartitionLoop()
{
    if (debug)
        platform::Debug::Log(u"ActivatePartitionLoop now=" + std::u16string(now ? u"True" : u"False") + u" position="
            + worldfiles::tuple_detail::Text(SimpleLoadMap::playerPosition) + u" map="
            + (buildTilesToMap && buildTilesToMap->gameObject() ? buildTilesToMap->gameObject()->GetName() : std::u16string()));
    // Raised only around the resume: the routine then passes over its same-chunk shortcut and runs
    // a full Step. Left raised, it would make every later frame a full step.
    forceActivatePartitionLoop = true;
    platform::RoutineRunner::ResumeNow(routine);
    forceActivatePartitionLoop = false;
}

void PartitionLoop::SetActive(bool active)
{
    isInBackGround = !active;
    if (active)
        Vell3DEditorCategoriesManager::UnLoad();
}

// Never ends by itself; StopPartitionLoop stops it. Each way through the loop waits at least one
// frame, so a pass that skips cannot spin.
platform::Routine PartitionLoop::ActivationOnProximity()
{
    // Without now, five frames go by before the first step.
    if (!now)
        for (int i = 0; i < 5; ++i)
            co_await platform::NextFrame();
    for (;;) {
        if (isInBackGround)
            co_await platform::NextFrame();
        Vector3 position = SimpleLoadMap::playerPosition;
        // Used for one pass only; from the next one on the player's position counts.
        if (firstTimeUseStartPosition) {
            position = startPosition;
            firstTimeUseStartPosition = false;
        }
        const auto grid = buildTilesToMap ? buildTilesToMap->partitionSystem : nullptr;
        const VellBoundsContainerRef current = grid ? grid->GetVellBoundsContainersAt(position) : nullptr;
        // A skip needs a chunk: a position outside the grid has no current one and goes on to Step
        // each time. The comparison is by reference, so a chunk of a new grid at the same place
        // counts as a change.
        if (!forceActivatePartitionLoop && current && current == lastPlayerBound && !PartitionLoopNumberOfChunksChanged) {
            // Batching waits for a frame without a full step, so the cost of combining meshes does
            // not fall on the frame that loads the tiles.
            if (batch && !boundsToBatch.empty())
                DoBatchGraphicsForBound();
            ++counters.skippedSteps;
            co_await platform::NextFrame();
            continue;
        }
        Step(position, current);
        co_await platform::NextFrame();
    }
}

void PartitionLoop::Step(Vector3 position, const VellBoundsContainerRef& current)
{
    if (debug)
        platform::Debug::Log(u"ActivationOnProximity2");
    // Lowered before the sizes are read, so a change made during this step, say by a load
    // callback, is still seen by the next pass.
    PartitionLoopNumberOfChunksChanged = false;
    const auto grid = buildTilesToMap ? buildTilesToMap->partitionSystem : nullptr;
    if (!grid)
        return;
    Chunks graphics;
    // When the camera is gone the sized window is used, although the option stays on.
    if (useFrustrumCam && platform::IsAlive(frustrumCam)) {
        // At most as many chunks as the sized window holds.
        const int64_t w = int64_t(NumberOfChunksToLoadAroundPositionForGraphicsLeft) + NumberOfChunksToLoadAroundPositionForGraphicsRight + 1;
        const int64_t h = int64_t(NumberOfChunksToLoadAroundPositionForGraphicsUp) + NumberOfChunksToLoadAroundPositionForGraphicsDown + 1;
        // Sizes of 10 on all four sides give 21 by 21, so at most 441 chunks. Left -5 with right 2
        // gives a width of -2, which counts as 0. The sums are 64-bit because two large 32-bit
        // sizes would overflow, and the upper limit keeps the conversion to a 64-bit size_t in
        // range.
        const double cap = std::max(0.0, static_cast<double>(std::max<int64_t>(w, 0)) * static_cast<double>(std::max<int64_t>(h, 0)));
        graphics = grid->GetVellBoundsContainersNearFromFrustrumCam(position, *frustrumCam, static_cast<size_t>(std::min(cap, 1.0e15)));
    } else {
        graphics = grid->GetVellBoundsContainersNear(position, NumberOfChunksToLoadAroundPositionForGraphicsLeft,
            NumberOfChunksToLoadAroundPositionForGraphicsRight, NumberOfChunksToLoadAroundPositionForGraphicsUp,
            NumberOfChunksToLoadAroundPositionForGraphicsDown, false);
    }
    Chunks effects = grid->GetVellBoundsContainersNear(position, NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles);
    // Adding comes before removing so that an object can pass from one chunk to another. If chunk
    // A leaves, chunk B enters and both list it, B's record takes A's tile here, and RemoveTiles
    // then only drops A's reference. The other order would unload the tile and load it again.
    AddTiles(effectsEnabledBounds, effects, false);
    AddTiles(graphicsEnabledBounds, graphics, true);
    RemoveTiles(effectsEnabledBounds, effects, false);
    RemoveTiles(graphicsEnabledBounds, graphics, true);
    // Replaced only now, since all four calls above compare with the windows of the previous step.
    graphicsEnabledBounds = std::move(graphics);
    effectsEnabledBounds = std::move(effects);
    lastPlayerBound = current;
    ++counters.fullSteps;
    counters.lastFullStepPosition = position;
    if (debug)
        platform::Debug::Log(u"ActivationOnProximity3");
}

bool PartitionLoop::Streamed(PartitionRecord& record, bool lookUp) const
{
    // The category found is kept in the record, so the path is looked up again only while none was
    // found.
    if (!record.category && lookUp && record.path)
        record.category = Vell3DEditorCategoriesManager::GetCategoryByCategoryTilePath(*record.path);
    // A record whose category is unknown counts as streamed; only a category with loadASync off
    // takes it out of the loop's hands.
    return !record.category || record.category->loadASync;
}

// Call it from inside a catch block, as it reads the exception being handled. It logs and returns,
// so the caller's loop goes on with the next record.
void PartitionLoop::RecordFailed(const PartitionRecord& record, const char16_t* what)
{
    ++counters.recordFailures;
    const auto failure = lang::CurrentExceptionObject();
    const auto root = cityMapObject ? cityMapObject->gameObject() : nullptr;
    platform::Debug::LogError(std::u16string(u"PartitionLoop ") + what + u" failed for map=" + (root ? root->GetName() : std::u16string())
        + u" record=" + Number(record.tileNumber) + u" path=" + record.path.value_or(u"") + u": "
        + (failure ? failure->Message() : std::u16string()));
}

// Uses the live tile's dynamic box when a non-simple record has one, else the box listed for its
// path. Both are scaled by the record, and moved to its position unless the box is already in
// world space.
world::VellBounds PartitionLoop::GetBoundForObject(const PartitionRecord& record, bool simpleTiles) const
{
    if (!simpleTiles && buildTilesToMap && buildTilesToMap->playModeProTileParameters) {
        const auto tile = buildTilesToMap->playModeProTileParameters->TileIfExists(record.tileNumber);
        // The uniqueID test guards against a tile found under this number that no longer carries
        // it; such a record falls back to the box of its path.
        if (Live(tile) && tile->uniqueID == record.tileNumber && tile->tileParameters && tile->tileParameters->hasDynamicBounds) {
            const VellBounds scaled = tile->tileParameters->dynamicBounds.Scale(record.scale);
            // A box its kind computed in world space lies where it is already.
            return world::PartitionSystem::DynamicBoundsInWorldSpace(*tile->tileParameters) ? scaled : scaled.Move(record.position);
        }
    }
    const auto& grid = lang::deref(buildTilesToMap).partitionSystem;
    static const std::u16string kNoPath;
    return lang::deref(grid).GetBoundForObjectWithPath(record.path ? *record.path : kNoPath).bounds.Scale(record.scale).Move(record.position);
}

// True when the record's box does not reach the chunk that lists it. AddTiles only logs this
// answer and handles the record either way. Needs a builder with a grid, otherwise deref is
// reached with null.
bool PartitionLoop::BoxMissesChunk(const PartitionRecord& record, bool simpleTiles, const VellBoundsContainer& chunk)
{
    const auto& grid = lang::deref(lang::deref(buildTilesToMap).partitionSystem);
    // Both sides of the choice below are named strings, so path refers to an existing text and no
    // copy is made for each record.
    static const std::u16string kNoPath;
    const std::u16string& path = record.path ? *record.path : kNoPath;
    // The same test as in GetBoundForObject; the two must stay alike, or the box compared here
    // would not be the one that method returns.
    const bool dynamic = !simpleTiles && [&] {
        const auto tile = buildTilesToMap->playModeProTileParameters ? buildTilesToMap->playModeProTileParameters->TileIfExists(record.tileNumber)
                                                                     : nullptr;
        return Live(tile) && tile->uniqueID == record.tileNumber && tile->tileParameters && tile->tileParameters->hasDynamicBounds;
    }();
    if (dynamic)
        return !grid.BoundCoversChunk(GetBoundForObject(record, simpleTiles), chunk);
    const auto row = grid.tilesBoundsDic.find(path);
    // insert reports success only for a path not yet in the set, so 500 records sharing one
    // unlisted path give one log line. A missing box counts as reaching the chunk.
    if (row == grid.tilesBoundsDic.end()) {
        // A table that cannot be used was said once when the map was read.
        if (grid.tileBoundsTable == world::PartitionSystem::TileBoundsTable::Usable && reportedMissingBounds.insert(path).second)
            platform::Debug::LogError(u"PartitionLoop: no tile bounds for path=" + path + u"; its records are shown by the chunks that list them");
        return false;
    }
    // The box GetBoundForObject gives a record without dynamic bounds.
    return !grid.BoundCoversChunk(row->second.bounds.Scale(record.scale).Move(record.position), chunk);
}

// Calls f for the other records of the same object in the grid, leaving out the given record by
// address. The lists are walked in place, so f may change a record but must not add or remove any.
template <class F>
void PartitionLoop::ForEachCopy(const PartitionRecord& record, bool simpleTiles, F&& f) const
{
    const auto& grid = lang::deref(lang::deref(buildTilesToMap).partitionSystem);
    // The index names the chunks that list the number, which spares a search of the whole grid.
    for (const auto& listed : grid.ChunksListing(record.tileNumber, simpleTiles)) {
        const auto& list = ListOf(*listed.chunk, simpleTiles);
        // A chunk listing the number once: its record is where the index says (checked).
        if (listed.records == 1 && listed.first < list.size() && list[listed.first] && list[listed.first]->tileNumber == record.tileNumber) {
            if (list[listed.first].get() != &record)
                f(*list[listed.first]);
            continue;
        }
        // Reached when the chunk lists the number more than once, or when the index's position no
        // longer holds it; then the whole list is searched.
        for (const auto& copy : list)
            if (copy && copy.get() != &record && copy->tileNumber == record.tileNumber)
                f(*copy);
    }
}

// Gives the first live tile held by another record of the object, or null. The record's own tile
// does not count, and RemoveTiles relies on that to learn whether it is the last holder.
lang::Ref<platform::Component> PartitionLoop::SharedTile(const PartitionRecord& record, bool simpleTiles) const
{
    lang::Ref<platform::Component> shared;
    ForEachCopy(record, simpleTiles, [&](const PartitionRecord& copy) {
        if (!shared && Live(copy.tile))
            shared = copy.tile;
    });
    return shared;
}

void PartitionLoop::AddTiles(const Chunks& enabled, const Chunks& newChunks, bool simpleTiles)
{
    if (!buildTilesToMap || !cityMapObject)
        return;
    // Only chunks absent from the previous window are handled: with A and B enabled and B and C
    // wanted, just C is filled. A record whose load fails is therefore not tried again while its
    // chunk stays in the window.
    const auto enabledSet = Set(enabled);
    auto& loader = lang::deref(buildTilesToMap->vellProTileLoader);
    for (const auto& chunk : newChunks) {
        if (!chunk || enabledSet.contains(chunk.get()))
            continue;
        const auto& list = ListOf(*chunk, simpleTiles);
        // Walked by index with the size read each time, and with a reference of its own to the
        // record, because the loader and the callback run in between and might change the list.
        for (size_t n = 0; n < list.size(); ++n) {
            const PartitionRecordRef record = list[n];
            if (!record)
                continue;
            // Guarded record by record, so one that throws costs only itself and the rest of the
            // chunk still loads.
            try {
                if (!Streamed(*record, true) || Live(record->tile))
                    continue;
                if (BoxMissesChunk(*record, simpleTiles, *chunk))
                    platform::Debug::Log(u"PROBLEM");
                // Shared over every chunk that lists the object, whatever its box reaches now.
                if (auto shared = SharedTile(*record, simpleTiles)) {
                    record->tile = std::move(shared);
                    continue;
                }
                auto tile = loader.LoadATile(*record, *cityMapObject);
                if (!tile)
                    continue;
                // Stored before the callback: if that throws, the record still holds the tile and
                // a later removal can unload it.
                record->tile = tile;
                if (onLoadATile)
                    onLoadATile(tile);
            } catch (...) {
                RecordFailed(*record, u"AddTiles");
            }
        }
        // Only queued here; DoBatchGraphicsForBound works the queue off on a later frame.
        if (simpleTiles && PhysicOptimisationsParameters::allowGraphicBatch)
            TryToBatchGraphicsForBound(chunk);
    }
}

// The counterpart of AddTiles for chunks that were in the previous window and are not in the new
// one. A tile is unloaded with its last holder: if A and B both leave, A's record finds B's and
// just lets go, then B's finds none and unloads.
void PartitionLoop::RemoveTiles(const Chunks& enabled, const Chunks& newChunks, bool simpleTiles)
{
    if (!buildTilesToMap || !cityMapObject)
        return;
    const auto newSet = Set(newChunks);
    auto& loader = lang::deref(buildTilesToMap->vellProTileLoader);
    for (const auto& chunk : enabled) {
        if (!chunk || newSet.contains(chunk.get()))
            continue;
        const auto& list = ListOf(*chunk, simpleTiles);
        for (size_t n = 0; n < list.size(); ++n) {
            const PartitionRecordRef record = list[n];
            if (!record)
                continue;
            try {
                if (!Streamed(*record, true) || !Live(record->tile))
                    continue;
                // Still shown while another chunk that lists the object holds its tile.
                if (!SharedTile(*record, simpleTiles)) {
                    // Told before the unload, while the record still holds the tile. The cast is
                    // unchecked, so tiles stored in records must be of type Tile.
                    if (onUnloadATile)
                        onUnloadATile(std::static_pointer_cast<Tile>(record->tile));
                    loader.UnLoadATile(*record, *cityMapObject);
                }
                record->tile = nullptr;
            } catch (...) {
                RecordFailed(*record, u"RemoveTiles");
            }
        }
        // Hides the chunk's combined meshes too; otherwise they would go on showing tiles that
        // have left.
        if (simpleTiles)
            RemoveGraphicBatchedGo(*chunk);
    }
}

// Unloads a chunk's tiles whatever other chunks still list them, unlike RemoveTiles. It is meant
// for ending the loop, when no window is kept.
void PartitionLoop::UnloadBound(const VellBoundsContainer& chunk, bool otherTiles)
{
    if (!buildTilesToMap || !cityMapObject)
        return;
    const bool simpleTiles = !otherTiles;
    auto& loader = lang::deref(buildTilesToMap->vellProTileLoader);
    const auto& list = ListOf(chunk, simpleTiles);
    for (size_t n = 0; n < list.size(); ++n) {
        const PartitionRecordRef record = list[n];
        // No category lookup here: a record without a category counts as streamed, and one without
        // a live tile has nothing to unload.
        if (!record || !Streamed(*record, false) || !Live(record->tile))
            continue;
        try {
            if (onUnloadATile)
                onUnloadATile(std::static_pointer_cast<Tile>(record->tile));
            loader.UnLoadATile(*record, *cityMapObject);
        } catch (...) {
            RecordFailed(*record, u"UnloadBound");
        }
        // Every other record of the object lets go of the pooled tile, so none pools it again.
        ForEachCopy(*record, simpleTiles, [](PartitionRecord& copy) { copy.tile = nullptr; });
        // ForEachCopy leaves out the record itself, so its own reference is dropped here, also
        // after a failed unload.
        record->tile = nullptr;
    }
}

void PartitionLoop::StopPartitionLoop()
{
    // Stopped first, so that no step can fill the windows again while they are being emptied.
    platform::RoutineRunner::Stop(routine);
    routine = {};
    // Both window lists must still be intact here, as they are what tells which chunks hold tiles;
    // they are cleared at the end.
    for (const auto& chunk : graphicsEnabledBounds) {
        RemoveGraphicBatchedGo(*chunk);
        UnloadBound(*chunk, false);
    }
    for (const auto& chunk : effectsEnabledBounds)
        UnloadBound(*chunk, true);
    // The common parent of the objects made by BatchGraphics, which creates a new one when this is
    // gone.
    if (platform::IsAlive(batchedGraphicsGO))
        platform::EngineObject::Destroy(batchedGraphicsGO);
    batchedGraphicsGO.reset();
    graphicsEnabledBounds.clear();
    effectsEnabledBounds.clear();
    lastPlayerBound.reset();
}

void PartitionLoop::TryToBatchGraphicsForBound(const VellBoundsContainerRef& chunk) { boundsToBatch.push_back(chunk); }

void PartitionLoop::DoBatchGraphicsForBound()
{
    // Taken out before the work, so a chunk queued meanwhile waits for the next call. The clear is
    // needed because a moved-from vector is not promised to be empty.
    const Chunks pending = std::move(boundsToBatch);
    boundsToBatch.clear();
    for (const auto& chunk : pending)
        if (chunk)
            BatchGraphicsForBound(*chunk);
}

// Groups the chunk's visible simple tiles by material and shows one combined mesh in place of each
// group of two or more. On a chunk batched before, the combined object of the same material is
// switched on again instead of being built anew.
void PartitionLoop::BatchGraphicsForBound(VellBoundsContainer& chunk)
{
    if (chunk.containsForSimpleTiles.size() < 2)
        return;
    std::vector<std::pair<lang::Ref<platform::Material>, std::vector<TileRef>>> groups;
    for (const auto& record : chunk.containsForSimpleTiles) {
        if (!record || !record->category || !record->category->canBeBatchedGraphics)
            continue;
        auto tile = std::dynamic_pointer_cast<Tile>(record->tile);
        // Skips tiles already hidden behind a batch, so none is combined twice.
        if (!Live(tile) || !platform::IsAlive(tile->visualTile) || tile->isBatchedForGraphics)
            continue;
        const auto renderer = tile->visualTile->GetComponent<platform::MeshRenderer>();
        const auto material = renderer ? renderer->sharedMaterial() : nullptr;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == material; });
        if (it == groups.end())
            it = groups.insert(groups.end(), { material, {} });
        // Several records can share one tile; listing it twice would put its mesh into the batch
        // twice.
        if (std::find(it->second.begin(), it->second.end(), tile) == it->second.end())
            it->second.push_back(tile);
    }
    // Read before the loop because BatchGraphics adds to this list. Asked inside it, a fresh chunk
    // with two materials would look already batched after the first one, and its second material
    // would be skipped.
    const bool hadBatches = !chunk.batchedGraphicGOs.empty();
    for (const auto& [material, tiles] : groups) {
        // A batch of one saves nothing: of three tiles with one material and a fourth with
        // another, the three are combined and the fourth stays as it is.
        if (tiles.size() < 2)
            continue;
        if (!hadBatches) {
            BatchGraphics(chunk, material, tiles);
            continue;
        }
        const auto existing = std::find_if(chunk.batchedGraphicGOs.begin(), chunk.batchedGraphicGOs.end(),
            [&](const auto& entry) { return entry.first == material; });
        if (existing == chunk.batchedGraphicGOs.end() || !platform::IsAlive(existing->second))
            continue; // a new material of an already batched chunk is left as it is
        // The combined mesh takes the place of these tiles, so they are hidden before it is shown.
        for (const auto& tile : tiles) {
            tile->isBatchedForGraphics = true;
            tile->visualTile->SetActive(false);
        }
        existing->second->SetActive(true);
    }
}

void PartitionLoop::BatchGraphics(VellBoundsContainer& chunk, const lang::Ref<platform::Material>& material, const std::vector<TileRef>& tiles)
{
    std::vector<worldfiles::MeshCombineUtility::MeshInstance> instances;
    for (const auto& tile : tiles) {
        tile->isBatchedForGraphics = true;
        const auto filter = tile->visualTile->GetComponent<platform::MeshFilter>();
        // One instance for each submesh, so a mesh with three submeshes adds three. Each carries
        // its tile's matrix to world space.
        if (filter && filter->sharedMesh())
            for (int32_t s = 0; s < filter->sharedMesh()->subMeshCount(); ++s)
                instances.push_back({ filter->sharedMesh(), s, tile->visualTile->transform()->localToWorldMatrix() });
        tile->visualTile->SetActive(false);
    }
    auto mesh = worldfiles::MeshCombineUtility::Combine(instances, false);
    // Made on first need and shared by the batches of all chunks. It stays at the origin,
    // unrotated and with scale one, because the instances already carry world matrices; any other
    // placement would shift the combined meshes.
    if (!platform::IsAlive(batchedGraphicsGO)) {
        batchedGraphicsGO = platform::GameObject::Create(u"graphic Batch bounds");
        batchedGraphicsGO->transform()->SetPosition({});
        batchedGraphicsGO->transform()->SetRotation(platform::Quaternion::Identity());
        batchedGraphicsGO->transform()->SetLocalScale(Vector3::One());
    }
    auto go = platform::GameObject::Create(u"graphic Batch bound");
    go->transform()->SetParent(batchedGraphicsGO->transform(), false);
    // Neutral under the parent for the same reason.
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalRotation(platform::Quaternion::Identity());
    go->transform()->SetLocalScale(Vector3::One());
    go->AddComponent<platform::MeshFilter>()->SetSharedMesh(mesh);
    auto renderer = go->AddComponent<platform::MeshRenderer>();
    renderer->SetShadowCastingMode(platform::ShadowCastingMode::On);
    renderer->SetReceiveShadows(true);
    renderer->SetMotionVectorGenerationMode(platform::MotionVectorGenerationMode::ForceNoMotion);
    renderer->SetLightProbeUsage(platform::LightProbeUsage::Off);
    renderer->SetReflectionProbeUsage(platform::ReflectionProbeUsage::Off);
    renderer->SetSharedMaterial(material);
    // Filed under its material, the key by which BatchGraphicsForBound finds it when the chunk
    // comes back.
    chunk.batchedGraphicGOs.emplace_back(material, go);
}

// Only switches the objects off. Their entries stay with the chunk, so a return to the window can
// show them again without combining.
void PartitionLoop::RemoveGraphicBatchedGo(const VellBoundsContainer& chunk)
{
    for (const auto& [material, go] : chunk.batchedGraphicGOs)
        if (platform::IsAlive(go))
            go->SetActive(false);
}

void PartitionLoop::BatchPhysicForBound(VellBoundsContainer& chunk, CityMapObjectAbstract& root)
{
    std::vector<worldfiles::MeshCombineUtility::MeshInstance> instances;
    for (const auto& record : chunk.containsForSimpleTiles) {
        if (!record)
            continue;
        // The cast gives null for an empty record or a component of another type, and Live then
        // skips it.
        auto tile = std::dynamic_pointer_cast<Tile>(record->tile);
        if (!Live(tile) || !platform::IsAlive(tile->physicTile))
            continue;
        if (!record->category && record->path)
            record->category = Vell3DEditorCategoriesManager::GetCategoryByCategoryTilePath(*record->path);
        if (!((record->category && record->category->canBeBatchedPhysic) || !PhysicOptimisationsParameters::allowPhysicBatch))
            continue;
        tile->isBatchedForPhysic = true;
        const auto filter = tile->physicTile->GetComponent<platform::MeshFilter>();
        if (filter && filter->sharedMesh())
            for (int32_t s = 0; s < filter->sharedMesh()->subMeshCount(); ++s)
                instances.push_back({ filter->sharedMesh(), s, lang::deref(tile->gameObject()).transform()->localToWorldMatrix() });
    }
    auto mesh = worldfiles::MeshCombineUtility::Combine(instances, false);
    ++batchedMeshNumber;
    // The running number keeps names apart: for a root named Town and a counter that has just
    // become 3 the name is batchPhysic--Town-3-.
    const std::u16string name = u"batchPhysic--" + lang::deref(root.gameObject()).GetName() + u"-" + Number(batchedMeshNumber) + u"-";
    auto go = platform::GameObject::Create(name);
    go->SetStatic(true);
    go->SetLayer(worldfiles::PhysicParameters::groundLayerMask);
    if (root.batchedPhysicTransform)
        go->transform()->SetParent(root.batchedPhysicTransform, false);
    if (mesh)
        mesh->SetName(name);
}

// Lets go of everything the loop refers to, including whatever the two callbacks captured. No tile
// is unloaded here; StopPartitionLoop does that and has to come before, since UnloadBound returns
// at once without the builder and the root.
void PartitionLoop::EndDestroy()
{
    ScriptComponent::EndDestroy();
    buildTilesToMap.reset();
    cityMapObject.reset();
    graphicsEnabledBounds.clear();
    effectsEnabledBounds.clear();
    lastPlayerBound.reset();
    boundsToBatch.clear();
    batchedGraphicsGO.reset();
    onLoadATile = nullptr;
    onUnloadATile = nullptr;
}

} // namespace Morvane3D
