// The chunk grid of one loaded map: square chunks of PhysicParameters::ChunkXExtend by
// ChunkZExtend (4.0) world units on the X/Z plane, from the origin (CityXMin, CityZMin) = (0, 0).
// A world position's partition location is ((x - CityXMin) / 4, 0, (z - CityZMin) / 4); where
// an index is needed it is truncated toward zero, so -4 < x < 0 falls into column 0 and
// further out lies outside. Negative indices, indices beyond the size, non-finite positions
// and locations beyond the 32-bit range are outside: lookups answer none or skip them.
// Window loops run in 64-bit and are clamped to the grid, so any window costs at most the grid.
// The size is 999 x 999 at construction; Load replaces the grid by the map's saved one.
// The copies of one object in several chunks are found through an index from tile number to
// the chunks that list it, with how many records of the number each lists and the place of
// the first (one index per kind of list), built by Load and kept by AddBounds and
// RemoveBounds: a map saved before the tile-bounds table changed lists objects in chunks
// their current box no longer reaches, and a path without a row has no box at all. Records
// replaced in place keep the index true as long as they keep their numbers.
// Main thread only.
#pragma once

#include "world/bounding/JSONTileBoundDefinition.h"
#include "world/bounding/PathKeys.h"
#include "world/bounding/VellBoundsContainer.h"
#include "world/registry/PartitionChunkRecords.h"
#include "worldfiles/Tuple.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Camera;
class GameObject;
}

namespace Morvane3D::Tiles {
class Tile;
}

namespace worldfiles {
class VellEditorMapName;
}

namespace world {

class TileParameters;

class PartitionSystem : public PartitionChunkRecords {
public:
    using Window = worldfiles::Tuple<platform::Vector3, platform::Vector3>;

    float CityXMin = 0.0f;
    float CityZMin = 0.0f;
    int32_t numberOfXChunks = 999;
    int32_t numberOfZChunks = 999;
    // [x, z]; an empty chunk is null.
    VellBoundsGrid bounds;
    std::vector<JSONTileBoundDefinition> tilesBounds;
    // By path; a later row of the same path replaces an earlier one.
    std::unordered_map<std::u16string, JSONTileBoundDefinition, PathHash, PathEqual> tilesBoundsDic;

    // Whether the tile-bounds table as last read can give boxes: missing, not readable as a
    // list of rows, or without a row, it cannot (every path then lacks a box).
    enum class TileBoundsTable { Usable, Absent, Unreadable, Empty };
    TileBoundsTable tileBoundsTable = TileBoundsTable::Usable;

    static const lang::TypeInfo& StaticType();

    // Origin 0, 999 x 999 empty chunks, the tile-bounds table read.
    PartitionSystem();

    // The map's saved grid (CityBuildUtils::GetPartitionFromMap), its index of listing chunks,
    // and the tile-bounds table again. A table that cannot be used is said once, as an error
    // naming the map's level archive.
    void Load(const worldfiles::VellEditorMapName& map);

    // A chunk whose list of one kind holds records of a number: how many, and the place of
    // the first in that list.
    struct Listed {
        VellBoundsContainerRef chunk;
        uint32_t records = 0;
        uint32_t first = 0;
    };
    // The chunks whose list of that kind (simple or other tiles) holds a record of the number,
    // each once, in the order they came to list it; empty for a number listed nowhere.
    const std::vector<Listed>& ChunksListing(int32_t tileNumber, bool simpleTiles) const;

    // Enters the record into every chunk of [trunc(a.x), trunc(b.x)) x [trunc(a.z), trunc(b.z))
    // with a = getDownLeftMinMax(box), b = getUpRightMinMax(box): simple tiles (kind TILE)
    // into containsForSimpleTiles, the others into containsForOtherTiles. The whole range is
    // checked first: when any of it lies outside, the error "AddBounds problem=" path " min="
    // a " max=" b " exception=" text is logged, IndexOutOfRangeException raised and no chunk
    // entered.
    void AddBounds(const VellBounds& box, const PartitionRecordRef& record);
    // Over the same range (parts outside skipped): removes every record of that number from
    // both lists of each chunk; a chunk left with nothing becomes empty.
    void RemoveBounds(const VellBounds& box, int32_t tileNumber);
    // Editor: the object's first child's tile entered with its template's box (or a zero box
    // for dynamic bounds), moved by its world position and scaled by its local scale. A
    // template without a tile-bounds row is entered by the chunk of its position alone (as
    // the streaming loop streams such a record). NullReferenceException without a tile.
    PartitionRecordRef AddObject(platform::GameObject& sceneObject, const std::optional<std::u16string>& forceLayerName);
    // Re-enters the record of that number found among the other tiles of the chunk under the
    // position: removed from the chunks of (-e, 0, -e)..(e, 0, e) and of newBox, both moved to
    // the position, then entered with newBox moved to the position. Not found: "fullObject not
    // found, aborting ModifyTileExtendInPartitionSystemForDynamicBoundTiles", nothing changed.
    void ModifyTileExtendInPartitionSystemForDynamicBoundTiles(int32_t number, platform::Vector3 position, int32_t maxExtent, const VellBounds& newBox);
    // Every tile of the published registry that is live under its own number and has dynamic
    // bounds: "tile=" name " has dynamic bounds", then re-entered at its record's position
    // (a box already in world space is entered where it lies).
    void RecalculateDynamicBoundsTilesBounds();
    // Whether the kind computes its dynamic box in world space: an ambient sound's box around
    // the sound, as its record saves it. A box never computed (both corners at the origin) is
    // not: it stands for the object's own place.
    static bool DynamicBoundsInWorldSpace(const TileParameters& parameters);
    void Save(const worldfiles::VellEditorMapName& map);

    // A new empty chunk of (x, z) with its world box (Y 0).
    VellBoundsContainerRef GetNewVellBoundsContainer(int32_t x, int32_t z) const;
    platform::Vector3 getPartitionLocation(platform::Vector3 position) const;
    platform::Vector3 getDownLeftMinMax(const VellBounds& box) const;
    // The upper corner's location plus 1 on X and Z.
    platform::Vector3 getUpRightMinMax(const VellBounds& box) const;

    // The chunk under the position (null outside or empty).
    VellBoundsContainerRef GetVellBoundsContainersAt(platform::Vector3 position) const;
    // i from trunc(cx) - left while cx + right > i, j from trunc(cz) - down while cz + up > j;
    // in-grid non-empty chunks, i outer. debug logs "position=" p " location =" l
    // " numberOfChunksLeft=" left " numberOfChunksRight=numberOfChunksUp=" up
    // " numberOfChunksDown=" down.
    std::vector<VellBoundsContainerRef> GetVellBoundsContainersNear(platform::Vector3 position, int32_t left, int32_t right, int32_t up,
        int32_t down, bool debug) const;
    std::vector<VellBoundsContainerRef> GetVellBoundsContainersNear(platform::Vector3 position, int32_t n) const
    {
        return GetVellBoundsContainersNear(position, n, n, n, n, false);
    }
    std::vector<VellBoundsContainerRef> GetVellBoundsContainersNear(platform::Vector3 position, int32_t nx, int32_t nz) const
    {
        return GetVellBoundsContainersNear(position, nx, nx, nz, nz, false);
    }
    // i from trunc(a.x) while b.x >= i, j from trunc(a.z) while b.z > j (a, b as AddBounds).
    // debug logs "getDownLeftMinMax=" a " getUpRightMinMax=" b, then per in-grid chunk
    // "ADDE TO bound x=" i " z=" j or "bound x=" i " z=" j " doesnt exists".
    std::vector<VellBoundsContainerRef> GetVellBoundsContainingABound(const VellBounds& box, bool debug) const;
    // Whether GetVellBoundsContainingABound(box, false) holds `chunk`, without listing them.
    bool BoundCoversChunk(const VellBounds& box, const VellBoundsContainer& chunk) const;
    // The in-grid non-empty chunks of the X/Z rectangle spanning the position and the four
    // corners of the camera's far plane, i outer and j inner, at most `limit` of them (so a far
    // plane of 1,000 units costs no more than the window it stands for).
    std::vector<VellBoundsContainerRef> GetVellBoundsContainersNearFromFrustrumCam(platform::Vector3 position, const platform::Camera& camera,
        size_t limit) const;

    // ((trunc(cx) - n, 0, trunc(cz) - n), (trunc(cx) + n, 0, trunc(cz) + n)).
    lang::Ref<Window> GetMinAndMaxBoundsForPosition(platform::Vector3 position, int32_t n) const;
    static bool IsInsideMinAndMaxBoundsForPosition(const Window& window, const VellBoundsContainer& container);

    // The nearest record's live tile among the simple tiles of the chunk under the position.
    lang::Ref<Morvane3D::Tiles::Tile> GetNearestTile(platform::Vector3 position) const;
    // Every distinct tile value of all records, chunk by chunk, simple records first.
    std::vector<lang::Ref<Morvane3D::Tiles::Tile>> GetAllTilesInMap() const;
    // KeyNotFoundException for a path missing from the table.
    const JSONTileBoundDefinition& GetBoundForObjectWithPath(const std::u16string& path) const;

    // For saving the tile records: other records, then simple ones, chunk by chunk.
    void ForEachRecordInChunkOrder(const RecordVisitor& visit) const override;

    // Every non-empty chunk, column by column.
    template <class F>
    void ForEachChunk(F&& f) const { bounds.ForEachChunk(std::forward<F>(f)); }

private:
    void ReadTileBounds();
    void IndexListings();
    // The record of the number at `place` of the chunk's list (after the ones listed before).
    void AddListing(const VellBoundsContainerRef& chunk, int32_t tileNumber, bool simpleTiles, size_t place);
    // After the chunk's list of that kind lost every record of the number: the chunk no longer
    // lists it, and the first places of the numbers it still lists are found again.
    void RemoveListing(const VellBoundsContainer* chunk, int32_t tileNumber, bool simpleTiles);
    // A rectangle of chunk indices, [i0, i1) x [j0, j1).
    struct ChunkRange {
        int64_t i0, i1, j0, j1;
    };
    // The in-grid rectangle that GetVellBoundsContainingABound walks for a box's corners, or
    // nothing when a corner is not finite or beyond 32 bits.
    std::optional<ChunkRange> CoveredChunks(platform::Vector3 downLeft, platform::Vector3 upRight) const;
    ChunkRange ClampedToGrid(ChunkRange r) const;
    // The in-grid non-empty chunks of [i0, i1) x [j0, j1), i outer, j inner.
    void Collect(int64_t i0, int64_t i1, int64_t j0, int64_t j1, std::vector<VellBoundsContainerRef>& out) const;
    // The truncated index of a location, or nothing when it is not finite or beyond 32 bits.
    static std::optional<int64_t> Index(float location);

    std::unordered_map<int32_t, std::vector<Listed>> simpleListings;
    std::unordered_map<int32_t, std::vector<Listed>> otherListings;
};

} // namespace world
