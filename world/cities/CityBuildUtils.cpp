#include "world/cities/CityBuildUtils.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "world/bounding/PartitionSystem.h"
#include "worldfiles/VellEditorMapName.h"

#include <algorithm>
#include <string>

namespace world {

VellBoundsGrid CityBuildUtils::GetPartitionFromMap(PartitionSystem& partitionSystem, const worldfiles::VellEditorMapName& map)
{
    auto list = VellBoundsContainer::LoadVellBoundsContainers(map);
    int32_t maxX = -1;
    int32_t maxZ = -1;
    std::vector<VellBoundsContainerRef> kept;
    kept.reserve(list.size());
    for (auto& saved : list) {
        if (saved->x < 0 || saved->z < 0 || saved->x == INT32_MAX || saved->z == INT32_MAX) {
            platform::Debug::LogError(u"GetPartitionFromMap map=" + map.path.value_or(u"") + map.name.value_or(u"") + u" skips the chunk x="
                + lang::text::WidenAscii(std::to_string(saved->x)) + u" z=" + lang::text::WidenAscii(std::to_string(saved->z))
                + u": chunk index outside the grid");
            continue;
        }
        maxX = std::max(maxX, saved->x);
        maxZ = std::max(maxZ, saved->z);
        kept.push_back(std::move(saved));
    }
    partitionSystem.numberOfXChunks = maxX + 1;
    partitionSystem.numberOfZChunks = maxZ + 1;
    VellBoundsGrid grid(maxX + 1, maxZ + 1);
    for (const auto& saved : kept) {
        VellBoundsContainerRef cell = grid.Get(saved->x, saved->z);
        if (!cell)
            cell = partitionSystem.GetNewVellBoundsContainer(saved->x, saved->z);
        cell->containsForSimpleTiles = std::move(saved->containsForSimpleTiles);
        cell->containsForOtherTiles = std::move(saved->containsForOtherTiles);
        grid.Set(saved->x, saved->z, cell);
    }
    return grid;
}

} // namespace world
