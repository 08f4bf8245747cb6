// The grid's operations that read live tiles.
#include "world/bounding/PartitionSystem.h"

#include "lang/Cast.h"
#include "platform/scene/EngineObject.h"
#include "world/tiles/Tile.h"

#include <unordered_set>

namespace world {

using Morvane3D::Tiles::Tile;
using platform::Vector3;

namespace {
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
    return nearest ? LiveTile(*nearest) : nullptr;
}

std::vector<lang::Ref<Tile>> PartitionSystem::GetAllTilesInMap() const
{
    std::vector<lang::Ref<Tile>> tiles;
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

} // namespace world
