/*
 * Builds the one-line report on 3D activity from static counters and from the level that is still
 * live. CollectSummary3D first decides whether 3D was entered or attempted at all, then whether a
 * switch failed, and only for a run without a failure goes on to ActiveLevelFacts. The counters
 * are read without the level manager, while the figures on records, chunks and shown tiles need
 * live level objects and stay zero when these are gone.
 */
#include "app/Summary3D.h"

#include "lang/TextCodec.h"
#include "platform/scene/EngineObject.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/VellProTileLoader.h"
#include "world/streaming/PartitionLoop.h"

#include <cstdio>

namespace app {

namespace {

// Each count starts at zero and keeps that value when the part of the level it comes from is
// absent.
struct LevelFacts {
    int64_t records = 0;
    int64_t chunks = 0;
    int64_t shown = 0;
};

// The active level's placed objects, grid chunks and live streamed tiles.
LevelFacts ActiveLevelFacts()
{
    LevelFacts facts;
    const auto manager = world::MapLoadingManager::Instance();
    const auto& level = manager ? manager->currentLevel : nullptr;
    // A reference can still be held to a level the engine has destroyed, so a null test alone is
    // not enough before reading its builder.
    if (!level || level->IsDestroyed() || !level->buildTilesToMap)
        return facts;
    const auto& builder = *level->buildTilesToMap;
    // The loader, the partition system and the map object are tested one by one, so a missing one
    // leaves its own figure at zero and does not hide the others.
    if (builder.vellProTileLoader)
        for (const auto& group : builder.vellProTileLoader->ObjectGroups())
            facts.records += static_cast<int64_t>(group.objects.size());
    if (builder.partitionSystem)
        facts.chunks = static_cast<int64_t>(builder.partitionSystem->bounds.ChunkCount());
    if (const auto& root = level->CityMapObject(); root && !root->IsDestroyed())
        facts.shown = root->numberOfObjectsInScene;
    return facts;
}

std::string Position(float x, float y, float z)
{
    // A text longer than the buffer is cut by snprintf, not written past the end.
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
    return text;
}

} // namespace

Summary3D CollectSummary3D()
{
    const auto& switches = world::MapLoadingManager::counters;
    Summary3D summary;
    // A non-empty level name in either counter counts as a switch even when the mode flag is off
    // by now.
    summary.switched = world::UMorvane3DBridge::mode3D || !switches.level.empty() || !switches.failedLevel.empty();
    if (!summary.switched)
        return summary;
    // A failure takes precedence: the counts of levels loaded before it are left out of the line.
    if (!switches.failedLevel.empty()) {
        summary.failed = true;
        summary.line = "3D: level \"" + lang::text::EncodeUtf8(switches.failedLevel) + "\" failed: " + lang::text::EncodeUtf8(switches.failure);
        return summary;
    }
    const LevelFacts level = ActiveLevelFacts();
    const auto& streaming = Morvane3D::PartitionLoop::counters;
    const auto& loads = world::VellProTileLoader::counters;
    const auto& bridge = world::Morvane3DBridge::counters;
    const auto& at = streaming.lastFullStepPosition;
    // The load total is the sum of both sources: 30 pool loads and 12 new ones read "loads 42
    // (from pools 30)".
    summary.line = "3D: level \"" + lang::text::EncodeUtf8(switches.level) + "\" loaded " + std::to_string(switches.loaded) + ", entered " +
                   std::to_string(switches.entered) + "; records " + std::to_string(level.records) + ", chunks " +
                   std::to_string(level.chunks) + "; placed at load " + std::to_string(switches.placedAtLoad) + "; full steps " +
                   std::to_string(streaming.fullSteps) + ", loads " + std::to_string(loads.poolLoads + loads.newLoads) +
                   " (from pools " + std::to_string(loads.poolLoads) + "), unloads " + std::to_string(loads.unloads) + "; shown " +
                   std::to_string(level.shown) + "; last full step at " + Position(at.x, at.y, at.z) + "; player reports " +
                   std::to_string(bridge.playerReports) + "; Update3D calls " + std::to_string(bridge.update3DCalls);
    return summary;
}

} // namespace app
