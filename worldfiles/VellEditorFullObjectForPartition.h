// A placed map object as the chunk grid holds it: the placed object plus its template path,
// tile kind, the live tile while it is in the scene, whether it is, and its row of the
// tile-category table once looked up. Only layer, number, transform and kind reach
// "_Partition.json" (VellEditorFullObjectForPartitionJSONCOnverter). Main thread.
#pragma once

#include "platform/scene/Component.h"
#include "worldfiles/TileType.h"
#include "worldfiles/VellEditorObject.h"
#include "worldfiles/VellTileCategoryInfos.h"

#include <memory>

namespace worldfiles {

class VellEditorFullObjectForPartition : public VellEditorObject {
public:
    std::optional<std::u16string> path;
    TileType tileType = TileType::TILE;
    // The live tile (a component of the world's tile classes), else null.
    lang::Ref<platform::Component> tile;
    bool isInScene = false;
    // The row of the category table (shared with the table), null until looked up.
    std::shared_ptr<VellTileCategoryInfos> category;
    // The streaming loop's pool key of `path`, with the path it was made from (remade when
    // the path changes).
    std::optional<std::u16string> poolKeyPath;
    std::u16string poolKey;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorFullObjectForPartition>& Fields();

    // Logs the tile number, "-", the kind's name, the path, " tile=" and the live tile's text
    // (empty without one).
    void Log() const;
    std::u16string LogText() const;
};

} // namespace worldfiles
