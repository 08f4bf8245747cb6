/*
 * Finds the tile a transform belongs to by climbing its parents, and defines the class's type info
 * once, on first use.
 */
#include "world/bounding/TilesManagement.h"

#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/Tile.h"

namespace Morvane3D {

const lang::TypeInfo& TilesManagement::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TilesManagement",
        .baseType = &lang::Object::StaticType() });
    return t;
}

lang::Ref<Tiles::Tile> TilesManagement::FindTileInParent(const lang::Ref<platform::Transform>& transform)
{
    // A transform that is no longer alive ends the climb, so its ancestors are not searched.
    for (auto t = transform; t && platform::IsAlive(t); t = t->parent())
        if (auto go = t->gameObject())
            if (auto tile = go->GetComponent<Tiles::Tile>())
                return tile;
    return nullptr;
}

} // namespace Morvane3D
