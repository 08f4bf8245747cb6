#include "world/bounding/VellBoundsContainer.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <string>

namespace world {

using worldfiles::PartitionFileChunk;
using worldfiles::PartitionFileGroup;
using worldfiles::VellFileUtilities;

namespace {

std::u16string Number(int64_t v) { return lang::text::WidenAscii(std::to_string(v)); }

// The groups in file order into the flat list (each object given its group's path), and the
// grouped form kept beside it with the same records; objects placed at no finite transform
// are left out.
void ReadGroups(std::vector<PartitionFileGroup>& groups, std::vector<PartitionRecordRef>& flat, std::vector<VellBoundsContainerByType>& byType,
    worldfiles::NonFiniteTransforms& refused)
{
    for (auto& group : groups) {
        VellBoundsContainerByType kept { group.path, {} };
        for (auto& object : group.objects) {
            if (refused.Refuse(object))
                continue;
            auto record = std::make_shared<PartitionRecord>(std::move(object));
            record->path = group.path;
            flat.push_back(record);
            kept.objects.push_back(std::move(record));
        }
        byType.push_back(std::move(kept));
    }
}

std::vector<VellBoundsContainerByType> Group(const std::vector<PartitionRecordRef>& flat)
{
    std::vector<VellBoundsContainerByType> groups;
    for (const auto& record : flat) {
        if (!record)
            continue;
        VellBoundsContainerByType* group = nullptr;
        for (auto& g : groups)
            if (g.path == record->path) {
                group = &g;
                break;
            }
        if (!group)
            group = &groups.emplace_back(VellBoundsContainerByType { record->path, {} });
        group->objects.push_back(record);
    }
    return groups;
}

std::vector<PartitionFileGroup> ToFile(const std::vector<VellBoundsContainerByType>& groups)
{
    std::vector<PartitionFileGroup> out;
    out.reserve(groups.size());
    for (const auto& g : groups) {
        PartitionFileGroup& f = out.emplace_back();
        f.path = g.path;
        f.objects.reserve(g.objects.size());
        for (const auto& record : g.objects)
            if (record)
                f.objects.push_back(*record);
    }
    return out;
}

} // namespace

const lang::TypeInfo& VellBoundsContainer::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Vell3D.Bounding", .name = "VellBoundsContainer",
        .baseType = &VellBounds::StaticType() });
    return t;
}

void VellBoundsContainer::Log() const
{
    platform::Debug::Log(u"----------------------VellBoundsContainer at= " + Number(x) + u"-" + Number(z));
    platform::Debug::Log(u"--containsForSimpleTiles");
    for (const auto& record : containsForSimpleTiles)
        if (record)
            record->Log();
    platform::Debug::Log(u"--containsForOtherTiles");
    for (const auto& record : containsForOtherTiles)
        if (record)
            record->Log();
    platform::Debug::Log(u"----------------------");
}

std::vector<VellBoundsContainerRef> VellBoundsContainer::LoadVellBoundsContainers(const worldfiles::VellEditorMapName& map)
{
    bool loaded = false;
    const std::u16string file = worldfiles::Vell3DMapFileUtils::GetMapPartitionJSON(map);
    auto chunks = VellFileUtilities::LoadJSON<std::vector<PartitionFileChunk>>(file, &loaded, true);
    worldfiles::NonFiniteTransforms refused(file + u".txt");
    std::vector<VellBoundsContainerRef> list;
    if (!chunks)
        return list;
    list.reserve(chunks->size());
    for (auto& chunk : *chunks) {
        auto container = std::make_shared<VellBoundsContainer>();
        container->downLeft = chunk.downLeft;
        container->upRight = chunk.upRight;
        container->x = chunk.x;
        container->z = chunk.z;
        ReadGroups(chunk.containsForSimpleTilesByType, container->containsForSimpleTiles, container->containsForSimpleTilesByType, refused);
        ReadGroups(chunk.containsForOtherTilesByType, container->containsForOtherTiles, container->containsForOtherTilesByType, refused);
        list.push_back(std::move(container));
    }
    return list;
}

void VellBoundsContainer::CreateByType(const std::vector<VellBoundsContainerRef>& list)
{
    for (const auto& container : list) {
        if (!container)
            continue;
        container->containsForSimpleTilesByType = Group(container->containsForSimpleTiles);
        container->containsForOtherTilesByType = Group(container->containsForOtherTiles);
    }
}

void VellBoundsContainer::SaveVellBoundsContainers(const worldfiles::VellEditorMapName& map, const std::vector<VellBoundsContainerRef>& list)
{
    CreateByType(list);
    std::vector<PartitionFileChunk> chunks;
    chunks.reserve(list.size());
    for (const auto& container : list) {
        if (!container)
            continue;
        PartitionFileChunk& chunk = chunks.emplace_back();
        chunk.containsForSimpleTilesByType = ToFile(container->containsForSimpleTilesByType);
        chunk.containsForOtherTilesByType = ToFile(container->containsForOtherTilesByType);
        chunk.x = container->x;
        chunk.z = container->z;
        chunk.downLeft = container->downLeft;
        chunk.upRight = container->upRight;
    }
    VellFileUtilities::WriteJSONObject(worldfiles::Vell3DMapFileUtils::GetMapPartitionJSON(map), chunks, true);
}

void VellBoundsContainer::SaveVellBoundsContainers(const VellBoundsGrid& grid, const worldfiles::VellEditorMapName& map)
{
    std::vector<VellBoundsContainerRef> list;
    list.reserve(grid.ChunkCount());
    grid.ForEachChunk([&](const VellBoundsContainerRef& c) { list.push_back(c); });
    SaveVellBoundsContainers(map, list);
}

const VellBoundsContainerRef& VellBoundsGrid::Get(int64_t i, int64_t j) const
{
    static const VellBoundsContainerRef none;
    if (!InGrid(i, j))
        return none;
    const auto it = m_cells.find(Key(i, j));
    return it == m_cells.end() ? none : it->second;
}

void VellBoundsGrid::Set(int64_t i, int64_t j, VellBoundsContainerRef container)
{
    if (!InGrid(i, j))
        lang::Throw<lang::IndexOutOfRangeException>();
    if (container)
        m_cells[Key(i, j)] = std::move(container);
    else
        m_cells.erase(Key(i, j));
}

std::vector<const VellBoundsContainerRef*> VellBoundsGrid::Ordered() const
{
    std::vector<std::pair<uint64_t, const VellBoundsContainerRef*>> keyed;
    keyed.reserve(m_cells.size());
    for (const auto& [key, cell] : m_cells)
        keyed.emplace_back(key, &cell);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const VellBoundsContainerRef*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed)
        out.push_back(k.second);
    return out;
}

} // namespace world
