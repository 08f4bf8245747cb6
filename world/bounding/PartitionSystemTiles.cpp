// The grid's operations that read live tiles.
#include "world/bounding/PartitionSystem.h"

#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/combine/uteTagObject.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/Tile.h"
#include "world/tiles/TileKindParameters.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/mesh/TileMeshFloatPrecisionAdjust.h"

#include <unordered_set>

namespace world {

using Morvane3D::Tiles::Tile;
using platform::Vector3;

namespace {
// Gives null when the record has no tile, holds an object of another type, or its tile is no
// longer alive, so a caller needs a single null check.
lang::Ref<Tile> LiveTile(const PartitionRecord& record)
{
    auto tile = std::dynamic_pointer_cast<Tile>(record.tile);
    return tile && platform::IsAlive(tile) ? tile : nullptr;
}
} // namespace

lang::Ref<Tile> PartitionSystem::GetNearestTile(Vector3 position) const
{
    const VellBoundsContainerRef chunk = GetVellBoundsContainersAt(position);
    if (!chunk)
        return nullptr;
    const PartitionRecord* nearest = nullptr;
    // The search starts from a finite limit and compares strictly: a record 999999 units away or
    // farther is not taken, and of two at equal distance the one listed first stays. The distance
    // includes height.
    float best = 999999.0f;
    for (const auto& r : chunk->containsForSimpleTiles) {
        if (!r)
            continue;
        const float d = Vector3::Distance(r->position, position);
        if (d < best) {
            best = d;
            nearest = r.get();
        }
    }
    // Liveness is tested on the winner alone. When its tile is gone the answer is null, even if a
    // record farther away has a live one.
    return nearest ? LiveTile(*nearest) : nullptr;
}

std::vector<lang::Ref<Tile>> PartitionSystem::GetAllTilesInMap() const
{
    std::vector<lang::Ref<Tile>> tiles;
    // Keyed by tile address, since one object is listed in each chunk its box covers. Null is a
    // key too, so the result can hold one null entry that callers must expect.
    std::unordered_set<const Tile*> seen;
    auto add = [&](const PartitionRecordRef& r) {
        if (!r)
            return;
        // The record's tile value as it is (none included), each once.
        auto tile = std::dynamic_pointer_cast<Tile>(r->tile);
        if (seen.insert(tile.get()).second)
            tiles.push_back(std::move(tile));
    };
    bounds.ForEachChunk([&](const VellBoundsContainerRef& chunk) {
        for (const auto& r : chunk->containsForSimpleTiles)
            add(r);
        for (const auto& r : chunk->containsForOtherTiles)
            add(r);
    });
    return tiles;
}

// A record entered in several chunks is visited once for each of them, so a visitor that needs it
// once must keep track itself.
void PartitionSystem::ForEachRecordInChunkOrder(const RecordVisitor& visit) const
{
    bounds.ForEachChunk([&](const VellBoundsContainerRef& chunk) {
        for (const auto& r : chunk->containsForOtherTiles)
            if (r)
                visit(*r);
        for (const auto& r : chunk->containsForSimpleTiles)
            if (r)
                visit(*r);
    });
}

PartitionRecordRef PartitionSystem::AddObject(platform::GameObject& sceneObject, const std::optional<std::u16string>& forceLayerName)
{
    using worldfiles::TileMeshFloatPrecisionAdjust;
    const auto object = std::static_pointer_cast<platform::GameObject>(sceneObject.shared_from_this());
    // Raises before any chunk or record is touched when the object has no tile.
    Tile& tile = lang::deref(ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(object));
    const std::u16string path = lang::deref(tile.gameObject()).GetName();
    const auto transform = sceneObject.transform();
    const Vector3 position = transform->position();
    const Vector3 scale = transform->localScale();

    // Stays a zero box for dynamic bounds or a path without a row. Moved to x = 10 it is a point
    // at location 2.5, and AddBounds then covers [trunc(2.5), trunc(3.5)), which is column 2
    // alone.
    VellBounds box;
    if (!(tile.tileParameters && tile.tileParameters->hasDynamicBounds)) {
        for (const auto& row : tilesBounds)
            if (row.path == path) {
                box = row.bounds;
                break;
            }
    }
    // Scale works around the box's own centre, so the moved box grows in place. A row of x -2..2
    // at position 10 with scale 3 becomes 8..12, then 4..16, which enters columns 1 to 4.
    box = box.Move(position).Scale(scale);

    auto record = std::make_shared<PartitionRecord>();
    // The record keeps adjusted values, while the box above was built from the raw transform.
    record->position = TileMeshFloatPrecisionAdjust::AdjustPositionOrScale(position);
    record->scale = TileMeshFloatPrecisionAdjust::AdjustPositionOrScale(scale);
    record->rotationEuler = TileMeshFloatPrecisionAdjust::AdjustAngle(transform->rotation()).EulerAngles();
    record->tileNumber = tile.uniqueID;
    if (forceLayerName)
        record->layerName = forceLayerName;
    else if (auto tag = sceneObject.GetComponent<uteTagObject>())
        record->layerName = tag->layerName;
    else
        record->layerName = std::nullopt;
    record->path = path;
    record->tileType = tile.tileType;
    record->category = worldfiles::Vell3DEditorCategoriesManager::GetCategoryByCategoryTilePath(path);
    record->tile = std::static_pointer_cast<Tile>(tile.shared_from_this());
    // Last, because it raises when any part of the box's range is outside the grid; the record is
    // then in no chunk and is not returned.
    AddBounds(box, record);
    return record;
}

void PartitionSystem::RecalculateDynamicBoundsTilesBounds()
{
    const auto registry = ProTilePropertiesManager::Instance;
    if (!registry || !platform::IsAlive(registry))
        return;
    const auto& byNumber = registry->GetTilesDictionnary();
    std::unordered_set<const Tile*> done;
    // Registration order; a tile counts under its own number only (a pooled tile keeps an
    // entry of its old number).
    const auto list = registry->GetTilesList();
    for (const auto& tile : list) {
        // The insert comes last in the test, so only live tiles are marked, and a tile listed
        // twice is re-entered once.
        if (!tile || !platform::IsAlive(tile) || !done.insert(tile.get()).second)
            continue;
        const auto it = byNumber.find(tile->uniqueID);
        if (it == byNumber.end() || it->second != tile || !tile->tileParameters || !tile->tileParameters->hasDynamicBounds)
            continue;
        platform::Debug::Log(u"tile=" + lang::deref(tile->gameObject()).GetName() + u" has dynamic bounds");
        const Vector3 position = registry->GetTilePositionFromRawData(tile->uniqueID);
        const VellBounds& box = tile->tileParameters->dynamicBounds;
        // The callee moves the box by the position, so a box in world space is first made relative
        // to it: x 100..108 at position 102 becomes -2..6 and lands on 100..108 again.
        ModifyTileExtendInPartitionSystemForDynamicBoundTiles(tile->uniqueID, position, tile->tileParameters->dynamicBoundsMaxExtent,
            DynamicBoundsInWorldSpace(*tile->tileParameters) ? box.Move(-position) : box);
    }
}

bool PartitionSystem::DynamicBoundsInWorldSpace(const TileParameters& parameters)
{
    const VellBounds& box = parameters.dynamicBounds;
    const bool computed = box.downLeft != Vector3 {} || box.upRight != Vector3 {};
    // The corner test matters to the caller: a zero box treated as world space would end up at the
    // world origin instead of at the object.
    return computed && dynamic_cast<const TileAmbientSoundParameters*>(&parameters) != nullptr;
}

} // namespace world
