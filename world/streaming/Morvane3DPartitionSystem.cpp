/*
 * Forwards the native scripts' calls to PartitionLoop's static settings and, for the nearest tile,
 * to the grid that CurrentLevelLink gives. No state is kept here, so the order of calls matters
 * only as far as PartitionLoop makes it matter.
 */
#include "world/streaming/Morvane3DPartitionSystem.h"

#include "world/streaming/CurrentLevelLink.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/Tile.h"

namespace Morvane3D {

const lang::TypeInfo& PartitionSystem::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "PartitionSystem",
        .baseType = &lang::Object::StaticType() });
    return type;
}

void PartitionSystem::SetPartitionLoopNumberOfChunks(int32_t left, int32_t right, int32_t up, int32_t down, int32_t others)
{
    PartitionLoop::SetPartitionLoopNumberOfChunks(left, right, up, down, others);
}

lang::Ref<Tiles::Tile> PartitionSystem::GetNearestTile(platform::Vector3 position)
{
    // Asked anew on each call, since the current level can change or be absent; the pointer is not
    // owned and not kept.
    const world::PartitionSystem* grid = world::CurrentLevelLink::Current();
    return grid ? grid->GetNearestTile(position) : nullptr;
}

void PartitionSystem::SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum(const lang::Ref<platform::Camera>& cam, bool doset)
{
    PartitionLoop::SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum(cam, doset);
}

void PartitionSystem::SetPartitionLoopObjectToFollow(const lang::Ref<platform::GameObject>& objectToFollow)
{
    PartitionLoop::SetObjectToFollow(objectToFollow);
}

void PartitionSystem::UnsetPartitionLoopObjectToFollow() { PartitionLoop::SetObjectToFollow(nullptr); }

} // namespace Morvane3D
