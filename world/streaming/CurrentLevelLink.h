// What the streaming front needs of the level manager before that code exists in this module:
// the chunk grid of the current level (MapLoadingManager.Instance's current level). The 3D
// bridge fills the hook when it makes the level manager; an empty hook, or one answering
// null, means there is no level manager or no current level. Main thread only.
#pragma once

#include "world/bounding/PartitionSystem.h"

#include <functional>

namespace world {

struct CurrentLevelLink {
    static inline std::function<const PartitionSystem*()> grid;

    // The current level's grid, or null.
    static const PartitionSystem* Current() { return grid ? grid() : nullptr; }
    static void ResetForTests() { grid = nullptr; }
};

} // namespace world
