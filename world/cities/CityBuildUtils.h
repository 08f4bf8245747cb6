// Helpers of map building shared by every map load.
#pragma once

#include "world/bounding/VellBoundsContainer.h"

namespace worldfiles {
class VellEditorMapName;
}

namespace world {

class PartitionSystem;

class CityBuildUtils {
public:
    // The map's saved grid: numberOfXChunks and numberOfZChunks set to the largest saved x
    // and z plus 1 (0 by 0 for none), and at each saved (x, z) a fresh chunk of the grid
    // carrying the saved flat lists (a later chunk of the same indices replaces the lists of
    // an earlier one). A saved chunk with a negative index is skipped with an error naming
    // the map and the chunk.
    static VellBoundsGrid GetPartitionFromMap(PartitionSystem& partitionSystem, const worldfiles::VellEditorMapName& map);
};

} // namespace world
