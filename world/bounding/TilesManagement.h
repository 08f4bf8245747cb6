// The native-facing tile lookup: the tile a transform belongs to. Main thread only.
#pragma once

#include "lang/Object.h"
#include "lang/Ref.h"

namespace platform {
class Transform;
}
namespace Morvane3D::Tiles {
class Tile;
}

namespace Morvane3D {

class TilesManagement final : public lang::Object {
    MORVANE_OBJECT_TYPE(TilesManagement)
public:
    // The Tile on the transform itself, else on its nearest ancestor that has one; none when
    // the root is reached without one (or for no transform).
    static lang::Ref<Tiles::Tile> FindTileInParent(const lang::Ref<platform::Transform>& transform);
};

} // namespace Morvane3D
