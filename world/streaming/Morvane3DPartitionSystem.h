// The native scripts' front of the streaming loop (type Morvane3D.PartitionSystem): the window
// sizes, the camera-frustum option and the followed object, all statics of PartitionLoop shared
// by the loops of every map, and the nearest tile of the current level. Window sizes are stored
// as given, negative or huge: the loop clamps its windows to the grid. Instances hold nothing.
// Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace Morvane3D {

namespace Tiles {
class Tile;
}

class PartitionSystem final : public lang::Object {
    MORVANE_OBJECT_TYPE(PartitionSystem)
public:
    PartitionSystem() = default;

    // The five window sizes; marks them changed, so the next streaming step is a full one.
    static void SetPartitionLoopNumberOfChunks(int32_t numberOfChunksToLoadAroundPositionForGraphicsLeft,
        int32_t numberOfChunksToLoadAroundPositionForGraphicsRight, int32_t numberOfChunksToLoadAroundPositionForGraphicsUp,
        int32_t numberOfChunksToLoadAroundPositionForGraphicsDown, int32_t numberOfChunksToLoadAroundPositionForOthersThanSimpleTiles);
    // The current level's grid's nearest tile; none without a current level.
    static lang::Ref<Tiles::Tile> GetNearestTile(platform::Vector3 position);
    static void SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum(const lang::Ref<platform::Camera>& cam, bool doset);
    static void SetPartitionLoopObjectToFollow(const lang::Ref<platform::GameObject>& objectToFollow);
    // Streaming follows the local player again.
    static void UnsetPartitionLoopObjectToFollow();
};

} // namespace Morvane3D
