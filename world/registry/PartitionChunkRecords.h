// What saving a map's tile records needs of its chunk grid: the object records of every chunk
// in the grid's order. The map's chunk grid (world::PartitionSystem) implements it; tests use
// a small grid of their own. Main thread only.
#pragma once

#include "worldfiles/VellEditorFullObjectForPartition.h"

#include <functional>

namespace world {

class PartitionChunkRecords {
public:
    using RecordVisitor = std::function<void(const worldfiles::VellEditorFullObjectForPartition&)>;

    virtual ~PartitionChunkRecords() = default;

    // Calls visit for each object record of each non-empty chunk: chunks by x from 0 up and,
    // within one x, by z from 0 up; in each chunk first every record of its
    // containsForOtherTiles, then every record of its containsForSimpleTiles, in list order.
    // An object that overlaps several chunks is visited once per chunk.
    virtual void ForEachRecordInChunkOrder(const RecordVisitor& visit) const = 0;
};

} // namespace world
