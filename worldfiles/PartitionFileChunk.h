// The layout of a map's "_Partition.json": a JSON array of chunks, each with its objects
// grouped by template path in two lists (simple tiles, other tiles), its grid indices "x" and
// "z" and its box corners "downLeft" and "upRight". The objects are in the converter form
// {"layer", "num", "trans"[, "t"]} and carry no path: whoever builds the grid gives them the
// group's. Plain values, read and written with VellFileUtilities.
#pragma once

#include "platform/math/Vector3.h"
#include "worldfiles/VellEditorFullObjectForPartition.h"

#include <vector>

namespace worldfiles {

struct PartitionFileGroup {
    std::optional<std::u16string> path;
    std::vector<VellEditorFullObjectForPartition> objects;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<PartitionFileGroup>& Fields();
};

struct PartitionFileChunk {
    std::vector<PartitionFileGroup> containsForSimpleTilesByType;
    std::vector<PartitionFileGroup> containsForOtherTilesByType;
    int32_t x = 0;
    int32_t z = 0;
    platform::Vector3 downLeft {};
    platform::Vector3 upRight {};

    static const lang::TypeInfo& StaticType();
    static const FieldTable<PartitionFileChunk>& Fields();
};

} // namespace worldfiles
