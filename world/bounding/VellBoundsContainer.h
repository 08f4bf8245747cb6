// One chunk of a map's chunk grid: its world box, its indices and the placed objects whose
// boxes overlap it, split into simple tiles (kind TILE) and the other kinds. The flat lists
// are what the grid and the streaming loop use; the lists grouped by template path are the
// form "_Partition.json" holds (VellBoundsContainerByType). Records are shared, not copied,
// between the chunks that one editor object covers; records read from a file are separate
// per chunk and linked only by their tileNumber. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "world/bounding/VellBounds.h"
#include "worldfiles/VellEditorFullObjectForPartition.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
class Material;
}

namespace worldfiles {
class VellEditorMapName;
}

namespace world {

class PartitionSystem;
class VellBoundsGrid;

using PartitionRecord = worldfiles::VellEditorFullObjectForPartition;
using PartitionRecordRef = std::shared_ptr<PartitionRecord>;

// The records of one template path within one chunk.
struct VellBoundsContainerByType {
    std::optional<std::u16string> path;
    std::vector<PartitionRecordRef> objects;
};

class VellBoundsContainer : public VellBounds {
public:
    int32_t x = 0;
    int32_t z = 0;
    std::vector<PartitionRecordRef> containsForSimpleTiles;
    std::vector<PartitionRecordRef> containsForOtherTiles;
    std::vector<VellBoundsContainerByType> containsForSimpleTilesByType;
    std::vector<VellBoundsContainerByType> containsForOtherTilesByType;
    // Material -> the object that draws the chunk's batched simple tiles of that material
    // (streaming state; in the order the materials were first met).
    std::vector<std::pair<lang::Ref<platform::Material>, lang::Ref<platform::GameObject>>> batchedGraphicGOs;

    static const lang::TypeInfo& StaticType();

    int32_t GetX() const { return x; }
    int32_t GetZ() const { return z; }
    void SetX(int32_t v) { x = v; }
    void SetZ(int32_t v) { z = v; }

    // "----------------------VellBoundsContainer at= " x "-" z, "--containsForSimpleTiles" and
    // each simple record's Log, "--containsForOtherTiles" and each other record's, then
    // "----------------------".
    void Log() const;

    // The saved chunks of a map's "_Partition.json" (external rule; a played map's file comes
    // from its level archive): each group's objects get the group's path and land, in order,
    // in the flat list of their group's kind; an object placed at no finite transform is left
    // out with one error line (worldfiles::NonFiniteTransforms). A missing file gives an empty
    // list; a damaged one raises JsonReadException naming the file.
    static std::vector<std::shared_ptr<VellBoundsContainer>> LoadVellBoundsContainers(const worldfiles::VellEditorMapName& map);
    // CreateByType, then the list written as the map's "_Partition.json" (external rule).
    static void SaveVellBoundsContainers(const worldfiles::VellEditorMapName& map, const std::vector<std::shared_ptr<VellBoundsContainer>>& list);
    // The grid's non-empty chunks, column by column (x, then z ascending), written as above.
    static void SaveVellBoundsContainers(const VellBoundsGrid& grid, const worldfiles::VellEditorMapName& map);
    // Rebuilds both grouped lists of every container from its flat lists: one group per
    // distinct path in the order of first appearance, records in list order.
    static void CreateByType(const std::vector<std::shared_ptr<VellBoundsContainer>>& list);
};

using VellBoundsContainerRef = std::shared_ptr<VellBoundsContainer>;

// The chunk cells of a grid, [x, z], an empty cell being null. Only non-empty cells are
// stored (by their indices), so a grid of 999 x 999 that nobody fills costs nothing and a
// saved chunk far out costs no more than a near one; the answers are those of the dense
// array. Indices are 64-bit so that callers' window arithmetic never wraps.
class VellBoundsGrid {
public:
    VellBoundsGrid() = default;
    VellBoundsGrid(int32_t width, int32_t depth) : m_width(width > 0 ? width : 0), m_depth(depth > 0 ? depth : 0) {}

    int32_t Width() const { return m_width; }
    int32_t Depth() const { return m_depth; }
    bool InGrid(int64_t i, int64_t j) const { return i >= 0 && j >= 0 && i < m_width && j < m_depth; }
    // The cell, null when empty or outside.
    const VellBoundsContainerRef& Get(int64_t i, int64_t j) const;
    // Stores a cell (null empties it); IndexOutOfRangeException outside.
    void Set(int64_t i, int64_t j, VellBoundsContainerRef container);
    // The non-empty cells, column by column (x, then z ascending).
    template <class F>
    void ForEachChunk(F&& f) const
    {
        for (const VellBoundsContainerRef* cell : Ordered())
            f(*cell);
    }
    size_t ChunkCount() const { return m_cells.size(); }

private:
    static uint64_t Key(int64_t i, int64_t j) { return (static_cast<uint64_t>(i) << 32) | static_cast<uint32_t>(j); }
    std::vector<const VellBoundsContainerRef*> Ordered() const;

    int32_t m_width = 0;
    int32_t m_depth = 0;
    std::unordered_map<uint64_t, VellBoundsContainerRef> m_cells;
};

} // namespace world
