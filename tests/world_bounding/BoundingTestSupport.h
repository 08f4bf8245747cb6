// The chunk-grid tests' fixture: the world-file folders of a temporary root (so the tile-bounds
// table and "_Partition.json" files are the test's own) and small record and box makers.
#pragma once

#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "platform/loop/Engine.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/bounding/PartitionSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace bounding_tests {

using namespace worldfiles_tests;
using platform::Vector3;
using world::PartitionRecord;
using world::PartitionRecordRef;
using world::PartitionSystem;
using world::VellBounds;
using world::VellBoundsContainerRef;
using worldfiles::TileType;

inline PartitionRecordRef Record(int32_t number, TileType kind = TileType::TILE, std::u16string path = u"Tiles/A", Vector3 position = {})
{
    auto r = std::make_shared<PartitionRecord>();
    r->tileNumber = number;
    r->tileType = kind;
    r->path = std::move(path);
    r->position = position;
    r->scale = Vector3::One();
    return r;
}

// A box over X [x0, x1] and Z [z0, z1] at height 0.
inline VellBounds Box(float x0, float z0, float x1, float z1) { return VellBounds({ x0, 0.0f, z0 }, { x1, 0.0f, z1 }); }

// The (x, z) of each chunk, in order.
inline std::vector<std::pair<int32_t, int32_t>> Cells(const std::vector<VellBoundsContainerRef>& chunks)
{
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& c : chunks)
        cells.emplace_back(c->x, c->z);
    return cells;
}

class BoundingTest : public WorldFilesTest {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        WorldFilesTest::SetUp();
    }
    void TearDown() override
    {
        DestroyAllObjects();
        WorldFilesTest::TearDown();
        platform::Engine::ResetForTests();
    }
    // Destroys every scene object the way the engine does (components let go of what they
    // hold), so that references between components (a map root and its spawn, a builder and
    // its loop) do not outlive the test.
    static void DestroyAllObjects()
    {
        for (const auto& go : platform::SceneManager::AllRootObjects())
            if (platform::IsAlive(go))
                platform::EngineObject::DestroyImmediate(go);
    }
};

} // namespace bounding_tests
