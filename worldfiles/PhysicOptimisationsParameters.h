// The 3D world's static switches and window counts of physics, batching and tile loading.
// Plain constants; any thread.
#pragma once

#include "platform/loop/ThreadPriority.h"

#include <cstdint>

namespace worldfiles {

class PhysicOptimisationsParameters {
public:
    static constexpr bool threadedPhysic = false;
    static constexpr float threadedPhysicTimeStep = 1.0f / 30.0f;
    static constexpr int32_t batchMeshWithTrianglesCountUnder = 14;
    static constexpr int32_t useConvexTriangleMeshShapeInsteadOfBvhTriangleMeshShapeIfFinalPhysicMeshTriangleCountUnder = 0;
    static constexpr int32_t cullTest = 10;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForGraphicsLeft = 2;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForGraphicsRight = 2;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForGraphicsUp = 3;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForGraphicsDown = 1;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles = 3;
    static constexpr int32_t NumberOfChunksToLoadAroundPositionForPhysics = 1;
    static constexpr bool loadTilesOnDemandAsync = true;
    static constexpr bool preloadEveryInteriorsJSONsInCity = true;
    static inline bool allowPhysicBatch = false; // a switch: the batching tests turn them on
    static inline bool allowGraphicBatch = false;
    static constexpr platform::ThreadPriority loadTilesAsyncPriority = platform::ThreadPriority::Low;
};

} // namespace worldfiles
