/*
 * Sorts map objects into a grid of chunks on the x-z plane and answers which chunks lie near a
 * position, under a box or in a camera's view. Boxes and positions become fractional grid
 * coordinates, then half-open index ranges, which are clamped to the grid before chunks are read.
 * Two listings map a tile number back to the chunks holding it; they mirror the chunks' record
 * lists, so whatever changes one must change the other. Load fills the grid first, then the
 * listings, then the table of boxes by path.
 */
#include "world/bounding/PartitionSystem.h"

#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "baselib/bundles/OrvelPackageNamer.h"
#include "world/cities/CityBuildUtils.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace world {

using platform::Vector3;
using worldfiles::PhysicParameters;
using worldfiles::TileType;

namespace {

std::u16string Number(int64_t v) { return lang::text::WidenAscii(std::to_string(v)); }
std::u16string Text(Vector3 v) { return worldfiles::tuple_detail::Text(v); }

// 2^31: locations at or beyond it lie outside every grid.
constexpr float kIndexLimit = 2147483648.0f;

// The first index that fails "upper > i" (ceil), and "upper >= i" (floor + 1), within 64 bits.
int64_t StopBelow(double upper) { return static_cast<int64_t>(std::clamp(std::ceil(upper), -4.0e18, 4.0e18)); }
// For 3.2 both functions give 4; for exactly 3.0 StopBelow gives 3 and this one 4. The clamp keeps
// the cast and the + 1 inside 64 bits.
int64_t StopAtOrBelow(double upper) { return static_cast<int64_t>(std::clamp(std::floor(upper), -4.0e18, 4.0e18)) + 1; }

} // namespace

const lang::TypeInfo& PartitionSystem::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Vell3D.Bounding", .name = "PartitionSystem" });
    return t;
}

// Reads the table at once, so boxes can be looked up by path before a map is loaded. A bad table
// is not reported here, only by Load.
PartitionSystem::PartitionSystem() : bounds(numberOfXChunks, numberOfZChunks) { ReadTileBounds(); }

void PartitionSystem::ReadTileBounds()
{
    // Both are emptied first, so a reread that fails leaves no boxes from the earlier one.
    tilesBounds.clear();
    tilesBoundsDic.clear();
    bool found = false;
    try {
        auto list = worldfiles::VellFileUtilities::LoadJSON<std::vector<JSONTileBoundDefinition>>(worldfiles::DirUtils::TilesBounds(), &found, false);
        if (list)
            tilesBounds = std::move(*list);
        // Absence is tested first because a missing file gives no list either. Moving the rows out
        // leaves list itself set, so !list still means that nothing was read from a file that is
        // there.
        tileBoundsTable = !found ? TileBoundsTable::Absent
            : !list              ? TileBoundsTable::Unreadable
            : tilesBounds.empty() ? TileBoundsTable::Empty
                                  : TileBoundsTable::Usable;
    } catch (...) {
        // A damaged table gives no boxes; Load says so once for the map.
        tilesBounds.clear();
        tileBoundsTable = TileBoundsTable::Unreadable;
    }
    // A row without a path has no key and is left out. For a path listed twice the later row wins,
    // which suits InsertOrOverrideTileBound, as it appends.
    for (const auto& row : tilesBounds)
        if (row.path)
            tilesBoundsDic.insert_or_assign(*row.path, row);
}

// A missing or bad table does not stop the load: the grid and listings are in place by then, and
// the problem is only logged.
void PartitionSystem::Load(const worldfiles::VellEditorMapName& map)
{
    bounds = CityBuildUtils::GetPartitionFromMap(*this, map);
    // Walks the chunks, so it has to follow the assignment of bounds; the old listings would still
    // point at the previous map's chunks.
    IndexListings();
    ReadTileBounds();
    if (tileBoundsTable == TileBoundsTable::Usable)
        return;
    const std::u16string table = worldfiles::DirUtils::TilesBounds() + u".txt";
    const std::u16string why = tileBoundsTable == TileBoundsTable::Absent ? u"is missing"
        : tileBoundsTable == TileBoundsTable::Empty                        ? u"has no rows"
                                                                           : u"cannot be read";
    // A played map reads the table from its level archive; the editor from its folders.
    const std::u16string where = worldfiles::VellFileUtilities::IsFileFromAMap(table)
        ? table.substr(table.rfind(u'/') + 1) + u" of the level archive "
            + baselib::OrvelPackageNamer::GetFileNameForDownload(map.name.value_or(u""), baselib::OrvelPackageNamer::OrvelResourceType::LevelBundle)
        : table + u" read for the map " + map.name.value_or(u"");
    platform::Debug::LogError(u"The tile-bounds table " + where + u" " + why + u": the map's objects are shown by the chunks that list them");
}

void PartitionSystem::IndexListings()
{
    simpleListings.clear();
    otherListings.clear();
    // Sized once for the records there are (most numbers are listed once): no rehash while indexing.
    size_t simple = 0, other = 0;
    // These sums are an upper bound on the distinct numbers, since an object spanning four chunks
    // is counted four times.
    bounds.ForEachChunk([&](const VellBoundsContainerRef& chunk) {
        simple += chunk->containsForSimpleTiles.size();
        other += chunk->containsForOtherTiles.size();
    });
    simpleListings.reserve(simple);
    otherListings.reserve(other);
    bounds.ForEachChunk([&](const VellBoundsContainerRef& chunk) {
        for (size_t i = 0; i < chunk->containsForSimpleTiles.size(); ++i)
            if (const auto& r = chunk->containsForSimpleTiles[i])
                AddListing(chunk, r->tileNumber, true, i);
        for (size_t i = 0; i < chunk->containsForOtherTiles.size(); ++i)
            if (const auto& r = chunk->containsForOtherTiles[i])
                AddListing(chunk, r->tileNumber, false, i);
    });
}

// Notes one more record of this number in the chunk. Only the first call for a chunk stores the
// place, so callers must add in ascending order; IndexListings walks forward and AddBounds
// appends. A number at places 2 and 5 ends as two records with first place 2.
void PartitionSystem::AddListing(const VellBoundsContainerRef& chunk, int32_t tileNumber, bool simpleTiles, size_t place)
{
    auto& chunks = (simpleTiles ? simpleListings : otherListings)[tileNumber];
    const auto it = std::find_if(chunks.begin(), chunks.end(), [&](const Listed& l) { return l.chunk == chunk; });
    if (it == chunks.end())
        chunks.push_back({ chunk, 1, static_cast<uint32_t>(place) });
    else
        ++it->records;
}

// Call it after the records have been erased from the chunk's list, because the second half reads
// the new places from that list.
void PartitionSystem::RemoveListing(const VellBoundsContainer* chunk, int32_t tileNumber, bool simpleTiles)
{
    auto& listings = simpleTiles ? simpleListings : otherListings;
    if (const auto it = listings.find(tileNumber); it != listings.end()) {
        std::erase_if(it->second, [chunk](const Listed& l) { return l.chunk.get() == chunk; });
        // A number that no chunk lists keeps no entry, so the maps do not grow with removed
        // objects.
        if (it->second.empty())
            listings.erase(it);
    }
    // The records behind the removed ones moved up; from the back, so the first place is kept.
    const auto& list = simpleTiles ? chunk->containsForSimpleTiles : chunk->containsForOtherTiles;
    // If [7, 9, 9] lost its 7, the list is now [9, 9]: the walk sets the place for 9 to 1 and then
    // to 0, which stays.
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i])
            continue;
        const auto found = listings.find(list[i]->tileNumber);
        if (found == listings.end())
            continue;
        for (Listed& l : found->second)
            if (l.chunk.get() == chunk)
                l.first = static_cast<uint32_t>(i);
    }
}

// Gives a reference into the live listings, or to a shared empty list for an unknown number.
// AddBounds, RemoveBounds and Load can change or end it, so copy it before altering the grid in a
// loop.
const std::vector<PartitionSystem::Listed>& PartitionSystem::ChunksListing(int32_t tileNumber, bool simpleTiles) const
{
    static const std::vector<Listed> none;
    const auto& listings = simpleTiles ? simpleListings : otherListings;
    const auto it = listings.find(tileNumber);
    return it == listings.end() ? none : it->second;
}

// Turns a grid coordinate into a cell index, or nothing for NaN, infinity and values too large.
// The test must come before the cast, which is undefined for a float that does not fit. 2.9 gives
// 2, and -0.5 gives 0, so a location less than one chunk below the lower edge counts as cell 0.
std::optional<int64_t> PartitionSystem::Index(float location)
{
    if (!std::isfinite(location) || location >= kIndexLimit || location <= -kIndexLimit)
        return std::nullopt;
    return static_cast<int64_t>(location); // truncation toward zero
}

// Only builds the chunk; the caller enters it in the grid. The 1LL makes x + 1 a 64-bit sum, so
// the largest int32_t does not overflow. With chunks 4 wide, x = 3 spans 12 to 16 past CityXMin.
VellBoundsContainerRef PartitionSystem::GetNewVellBoundsContainer(int32_t x, int32_t z) const
{
    auto container = std::make_shared<VellBoundsContainer>();
    container->downLeft = { CityXMin + PhysicParameters::ChunkXExtend * static_cast<float>(x), 0.0f,
        CityZMin + PhysicParameters::ChunkZExtend * static_cast<float>(z) };
    container->upRight = { CityXMin + PhysicParameters::ChunkXExtend * static_cast<float>(x + 1LL), 0.0f,
        CityZMin + PhysicParameters::ChunkZExtend * static_cast<float>(z + 1LL) };
    container->x = x;
    container->z = z;
    return container;
}

// The whole part is the cell and the fraction the place within it: 10 units past CityXMin, with
// chunks 4 wide, gives 2.5. Height is dropped.
Vector3 PartitionSystem::getPartitionLocation(Vector3 p) const
{
    return { (p.x - CityXMin) / PhysicParameters::ChunkXExtend, 0.0f, (p.z - CityZMin) / PhysicParameters::ChunkZExtend };
}

Vector3 PartitionSystem::getDownLeftMinMax(const VellBounds& box) const { return getPartitionLocation(box.downLeft); }

// The added 1 turns the last cell into an exclusive end once truncated: a corner at 2.5 becomes
// 3.5, then 3, so a loop with i < 3 still visits cell 2. A corner exactly on 3.0 gives 4 and takes
// in cell 3.
Vector3 PartitionSystem::getUpRightMinMax(const VellBounds& box) const
{
    const Vector3 l = getPartitionLocation(box.upRight);
    return { l.x + 1.0f, 0.0f, l.z + 1.0f };
}

// Enters the record in every chunk the box touches, or in none. A box from 1.5 to 2.5 along x
// gives the range 1 to 3, hence cells 1 and 2. Adding the same record twice lists it twice; remove
// it first to move it.
void PartitionSystem::AddBounds(const VellBounds& box, const PartitionRecordRef& record)
{
    const PartitionRecord& r = lang::deref(record.get());
    const Vector3 a = getDownLeftMinMax(box);
    const Vector3 b = getUpRightMinMax(box);
    const auto i0 = Index(a.x), i1 = Index(b.x), j0 = Index(a.z), j1 = Index(b.z);
    const bool known = i0 && i1 && j0 && j1;
    // Decided before the grid limits, so an empty box is ignored without an error even when it
    // lies outside the grid.
    const bool empty = known && (*i0 >= *i1 || *j0 >= *j1);
    // The ends are exclusive, so they may equal the grid's size. Both the configured count and the
    // loaded grid's own size must hold, as the smaller one limits what can be set.
    const bool inside = known
        && (empty
            || (*i0 >= 0 && *j0 >= 0 && *i1 <= std::min<int64_t>(numberOfXChunks, bounds.Width())
                && *j1 <= std::min<int64_t>(numberOfZChunks, bounds.Depth())));
    if (!inside) {
        // Nothing is entered: a record half in the grid would stream in some chunks only.
        const auto failure = lang::MakeRef<lang::IndexOutOfRangeException>();
        platform::Debug::LogError(u"AddBounds problem=" + r.path.value_or(u"") + u" min=" + Text(a) + u" max=" + Text(b) + u" exception="
            + failure->Message());
        lang::Throw(failure);
    }
    if (empty)
        return;
    const bool simple = r.tileType == TileType::TILE;
    for (int64_t i = *i0; i < *i1; ++i)
        for (int64_t j = *j0; j < *j1; ++j) {
            VellBoundsContainerRef chunk = bounds.Get(i, j);
            // Chunks exist only where something is listed, so the first record in a cell creates
            // its chunk.
            if (!chunk) {
                chunk = GetNewVellBoundsContainer(static_cast<int32_t>(i), static_cast<int32_t>(j));
                bounds.Set(i, j, chunk);
            }
            auto& list = simple ? chunk->containsForSimpleTiles : chunk->containsForOtherTiles;
            list.push_back(record);
            // Follows the push_back directly, so the last index is the new record's place and the
            // listing stays in step.
            AddListing(chunk, r.tileNumber, simple, list.size() - 1);
        }
}

// Unlike AddBounds it clamps to the grid and never refuses, so a box partly outside is fine. It
// takes out every record of the number in both lists; records outside the box stay.
void PartitionSystem::RemoveBounds(const VellBounds& box, int32_t tileNumber)
{
    const Vector3 a = getDownLeftMinMax(box);
    const Vector3 b = getUpRightMinMax(box);
    const auto i0 = Index(a.x), i1 = Index(b.x), j0 = Index(a.z), j1 = Index(b.z);
    if (!i0 || !i1 || !j0 || !j1)
        return;
    const int64_t iEnd = std::min<int64_t>(*i1, std::min<int64_t>(numberOfXChunks, bounds.Width()));
    const int64_t jEnd = std::min<int64_t>(*j1, std::min<int64_t>(numberOfZChunks, bounds.Depth()));
    auto same = [tileNumber](const PartitionRecordRef& r) { return r && r->tileNumber == tileNumber; };
    for (int64_t i = std::max<int64_t>(*i0, 0); i < iEnd; ++i)
        for (int64_t j = std::max<int64_t>(*j0, 0); j < jEnd; ++j) {
            // Held by value: this keeps the chunk alive after the grid drops it below, while its
            // raw pointer is in use.
            const VellBoundsContainerRef chunk = bounds.Get(i, j);
            if (!chunk)
                continue;
            // The erase comes first, since RemoveListing works out places from what is left.
            if (std::erase_if(chunk->containsForSimpleTiles, same) > 0)
                RemoveListing(chunk.get(), tileNumber, true);
            if (std::erase_if(chunk->containsForOtherTiles, same) > 0)
                RemoveListing(chunk.get(), tileNumber, false);
            // An emptied chunk leaves the grid, so a cell without records reads as null again;
            // AddBounds makes a new one when needed.
            if (chunk->containsForSimpleTiles.empty() && chunk->containsForOtherTiles.empty())
                bounds.Set(i, j, nullptr);
        }
}

// Replaces the square an object was first entered with, maxExtent to each side, by its real box.
// The object is looked up only among the non-simple tiles of the chunk at its position; if it is
// not there, nothing changes.
void PartitionSystem::ModifyTileExtendInPartitionSystemForDynamicBoundTiles(int32_t number, Vector3 position, int32_t maxExtent,
    const VellBounds& newBox)
{
    PartitionRecordRef found;
    if (const VellBoundsContainerRef chunk = GetVellBoundsContainersAt(position))
        for (const auto& r : chunk->containsForOtherTiles)
            if (r && r->tileNumber == number) {
                // Keeps its own reference, because the removals below take the record out of the
                // chunks' lists before it is entered again.
                found = r;
                break;
            }
    if (!found) {
        platform::Debug::Log(u"fullObject not found, aborting ModifyTileExtendInPartitionSystemForDynamicBoundTiles");
        return;
    }
    const float e = static_cast<float>(maxExtent);
    RemoveBounds(VellBounds({ -e, 0.0f, -e }, { e, 0.0f, e }).Move(position), number);
    // Also where the new box lies, so that entering the same box again lists it once.
    RemoveBounds(newBox.Move(position), number);
    AddBounds(newBox.Move(position), found);
}

void PartitionSystem::Save(const worldfiles::VellEditorMapName& map)
{
    // Runs before the write, so the boxes it changes reach the saved file.
    RecalculateDynamicBoundsTilesBounds();
    VellBoundsContainer::SaveVellBoundsContainers(bounds, map);
}

// Null means either that the position is off the grid or that the cell holds no chunk; callers
// cannot tell the two apart.
VellBoundsContainerRef PartitionSystem::GetVellBoundsContainersAt(Vector3 position) const
{
    const Vector3 l = getPartitionLocation(position);
    const auto i = Index(l.x), j = Index(l.z);
    if (!i || !j || *i < 0 || *i >= numberOfXChunks || *j < 0 || *j >= numberOfZChunks)
        return nullptr;
    return bounds.Get(*i, *j);
}

std::vector<VellBoundsContainerRef> PartitionSystem::GetVellBoundsContainersNear(Vector3 position, int32_t left, int32_t right, int32_t up,
    int32_t down, bool debug) const
{
    const Vector3 l = getPartitionLocation(position);
    if (debug)
        platform::Debug::Log(u"position=" + Text(position) + u" location =" + Text(l) + u" numberOfChunksLeft=" + Number(left)
            + u" numberOfChunksRight=numberOfChunksUp=" + Number(up) + u" numberOfChunksDown=" + Number(down));
    std::vector<VellBoundsContainerRef> out;
    const auto ci = Index(l.x), cj = Index(l.z);
    if (!ci || !cj)
        return out;
    // The upper tests compare the float location plus the count with the integer index.
    const double iUpper = static_cast<double>(l.x + static_cast<float>(right));
    const double jUpper = static_cast<double>(l.z + static_cast<float>(up));
    // The lower ends count from the truncated cell, the upper ends from the fractional location.
    // With left and right both 2, a location of 5.5 gives cells 3 to 7 (ceil of 7.5 is 8,
    // exclusive), but exactly 5.0 gives only 3 to 6.
    Collect(*ci - left, StopBelow(iUpper), *cj - down, StopBelow(jUpper), out);
    return out;
}

std::vector<VellBoundsContainerRef> PartitionSystem::GetVellBoundsContainingABound(const VellBounds& box, bool debug) const
{
    const Vector3 a = getDownLeftMinMax(box);
    const Vector3 b = getUpRightMinMax(box);
    if (debug)
        platform::Debug::Log(u"getDownLeftMinMax=" + Text(a) + u" getUpRightMinMax=" + Text(b));
    std::vector<VellBoundsContainerRef> out;
    const auto r = CoveredChunks(a, b);
    if (!r)
        return out;
    if (!debug) {
        Collect(r->i0, r->i1, r->j0, r->j1, out);
        return out;
    }
    // Selects the same chunks as Collect, but visits each cell in turn so that the empty ones can
    // be logged too.
    for (int64_t i = r->i0; i < r->i1; ++i)
        for (int64_t j = r->j0; j < r->j1; ++j) {
            const VellBoundsContainerRef& chunk = bounds.Get(i, j);
            if (chunk)
                out.push_back(chunk);
            platform::Debug::Log(chunk ? u"ADDE TO bound x=" + Number(i) + u" z=" + Number(j)
                                       : u"bound x=" + Number(i) + u" z=" + Number(j) + u" doesnt exists");
        }
    return out;
}

// Answers for one chunk what GetVellBoundsContainingABound would, without building the list. The
// range test also keeps the grid lookup within bounds.
bool PartitionSystem::BoundCoversChunk(const VellBounds& box, const VellBoundsContainer& chunk) const
{
    const auto r = CoveredChunks(getDownLeftMinMax(box), getUpRightMinMax(box));
    const int64_t x = chunk.x, z = chunk.z;
    if (!r || x < r->i0 || x >= r->i1 || z < r->j0 || z >= r->j1)
        return false;
    // Compares identity, not just coordinates: a chunk that was dropped from the grid, or replaced
    // in its cell, is not covered.
    return bounds.Get(x, z).get() == &chunk;
}

// The x end includes a cell that the corner lands on exactly and the z end does not: an upper
// corner of (4.0, 4.0) stops at 5 in x and 4 in z. The corner already carries the + 1 of
// getUpRightMinMax, so the range is never narrower than the one AddBounds fills for the same box.
std::optional<PartitionSystem::ChunkRange> PartitionSystem::CoveredChunks(Vector3 downLeft, Vector3 upRight) const
{
    const auto i0 = Index(downLeft.x), j0 = Index(downLeft.z);
    if (!i0 || !j0 || !std::isfinite(upRight.x) || !std::isfinite(upRight.z))
        return std::nullopt;
    return ClampedToGrid({ *i0, StopAtOrBelow(static_cast<double>(upRight.x)), *j0, StopBelow(static_cast<double>(upRight.z)) });
}

// A range wholly outside the grid comes back empty instead of failing: -5 to -2 becomes 0 to -2,
// and a loop over it does not run.
PartitionSystem::ChunkRange PartitionSystem::ClampedToGrid(ChunkRange r) const
{
    return { std::max<int64_t>(r.i0, 0), std::min<int64_t>({ r.i1, numberOfXChunks, bounds.Width() }),
             std::max<int64_t>(r.j0, 0), std::min<int64_t>({ r.j1, numberOfZChunks, bounds.Depth() }) };
}

// Takes the upright rectangle around the position and the far-plane corners, so chunks beside the
// view cone are included as well.
std::vector<VellBoundsContainerRef> PartitionSystem::GetVellBoundsContainersNearFromFrustrumCam(Vector3 position, const platform::Camera& camera,
    size_t limit) const
{
    std::vector<VellBoundsContainerRef> out;
    Vector3 lo = getPartitionLocation(position);
    Vector3 hi = lo;
    for (const Vector3 corner : camera.FarPlaneCorners()) {
        const Vector3 l = getPartitionLocation(corner);
        lo = Vector3::Min(lo, l);
        hi = Vector3::Max(hi, l);
    }
    const auto i0 = Index(lo.x), j0 = Index(lo.z), i1 = Index(hi.x), j1 = Index(hi.z);
    if (!i0 || !j0 || !i1 || !j1 || limit == 0)
        return out;
    // The upper cells belong to the result while Collect wants exclusive ends, hence the + 1.
    Collect(*i0, *i1 + 1, *j0, *j1 + 1, out);
    // Cuts in grid order, x first and then z, so the chunks kept are not the nearest ones.
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

// Appends the existing chunks of a half-open range to out, skipping empty cells; earlier contents
// of out are kept. It clamps the range itself, so callers may pass ends outside the grid.
void PartitionSystem::Collect(int64_t i0, int64_t i1, int64_t j0, int64_t j1, std::vector<VellBoundsContainerRef>& out) const
{
    const ChunkRange r = ClampedToGrid({ i0, i1, j0, j1 });
    i0 = r.i0, i1 = r.i1, j0 = r.j0, j1 = r.j1;
    if (i0 >= i1 || j0 >= j1)
        return;
    // A window larger than the chunks that exist walks the chunks instead: same chunks, same order.
    const double area = static_cast<double>(i1 - i0) * static_cast<double>(j1 - j0);
    // A window of 100 by 100 cells over a grid holding 300 chunks costs 300 tests this way instead
    // of 10,000 lookups.
    if (area > static_cast<double>(bounds.ChunkCount())) {
        bounds.ForEachChunk([&](const VellBoundsContainerRef& chunk) {
            if (chunk->x >= i0 && chunk->x < i1 && chunk->z >= j0 && chunk->z < j1)
                out.push_back(chunk);
        });
        return;
    }
    for (int64_t i = i0; i < i1; ++i)
        for (int64_t j = j0; j < j1; ++j)
            if (const VellBoundsContainerRef& chunk = bounds.Get(i, j))
                out.push_back(chunk);
}

lang::Ref<PartitionSystem::Window> PartitionSystem::GetMinAndMaxBoundsForPosition(Vector3 position, int32_t n) const
{
    const Vector3 l = getPartitionLocation(position);
    // Truncates in double instead of going through Index, so a far location needs no special case.
    // A location of 5.7 with n = 2 gives 3 to 7.
    const double ti = std::trunc(static_cast<double>(l.x));
    const double tj = std::trunc(static_cast<double>(l.z));
    return lang::MakeRef<Window>(Vector3 { static_cast<float>(ti - n), 0.0f, static_cast<float>(tj - n) },
        Vector3 { static_cast<float>(ti + n), 0.0f, static_cast<float>(tj + n) });
}

bool PartitionSystem::IsInsideMinAndMaxBoundsForPosition(const Window& window, const VellBoundsContainer& container)
{
    return container.upRight.x <= window.second.x && container.upRight.z <= window.second.z && container.downLeft.x >= window.first.x
        && container.downLeft.z >= window.first.z;
}

// Throws for a path without a row, which is every path when the table is missing, empty or
// unreadable. The reference points into the dictionary and ends when Load rereads the table.
const JSONTileBoundDefinition& PartitionSystem::GetBoundForObjectWithPath(const std::u16string& path) const
{
    const auto it = tilesBoundsDic.find(path);
    if (it == tilesBoundsDic.end())
        lang::Throw<lang::KeyNotFoundException>(u"The given key '" + path + u"' was not present in the dictionary.");
    return it->second;
}

} // namespace world
