#include "bindings/host/World3DEntries.h"

#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "world/camera/InternalExtensions3D.h"
#include "world/render/RenderSettings3D.h"
#include "world/streaming/Morvane3DPartitionSystem.h"
#include "world/tiles/Tile.h"

namespace bindings {

namespace {

using lang::Ref;
using world::InternalExtensions3D;
using world::RenderSettings3D;

Ref<RenderSettings3D> NewRenderSettings3D() { return lang::MakeRef<RenderSettings3D>(); }
Ref<InternalExtensions3D> NewInternalExtensions3D() { return lang::MakeRef<InternalExtensions3D>(); }
Ref<Morvane3D::PartitionSystem> NewPartitionSystem() { return lang::MakeRef<Morvane3D::PartitionSystem>(); }

bool OldPlayerSystemEnabled() { return InternalExtensions3D::oldPlayerSystemEnabled; }
void SetOldPlayerSystemEnabled(bool value) { InternalExtensions3D::oldPlayerSystemEnabled = value; }
bool SyncServerPlayers() { return InternalExtensions3D::syncServerPlayersTransformFromMorvaneLegacySystem; }
void SetSyncServerPlayers(bool value) { InternalExtensions3D::syncServerPlayersTransformFromMorvaneLegacySystem = value; }

} // namespace

#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

void ProvideWorld3DEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_RenderSettings3DConstructor) != nullptr)
        return;
    MORVANE_PROVIDE_NEW(&NewRenderSettings3D, RenderSettings3DConstructor);
    MORVANE_PROVIDE(&RenderSettings3D::maincamera, RenderSettings3DPropertyGet_Maincamera);
    MORVANE_PROVIDE(&RenderSettings3D::OverridePointLightsIntensity, RenderSettings3DMethodOverridePointLightsIntensity_levelSystemSystem_Single);
    MORVANE_PROVIDE(&RenderSettings3D::OverridePointLightsRange, RenderSettings3DMethodOverridePointLightsRange_rangeSystemSystem_Single);
    MORVANE_PROVIDE(&RenderSettings3D::EnableAllPointLight, RenderSettings3DMethodEnableAllPointLight_enableSystemSystem_Boolean);

    MORVANE_PROVIDE_NEW(&NewInternalExtensions3D, InternalExtensions3DConstructor);
    MORVANE_PROVIDE(&OldPlayerSystemEnabled, InternalExtensions3DPropertyGet_OldPlayerSystemEnabled);
    MORVANE_PROVIDE(&SetOldPlayerSystemEnabled, InternalExtensions3DPropertySet_OldPlayerSystemEnabled);
    MORVANE_PROVIDE(&SyncServerPlayers, InternalExtensions3DPropertyGet_SyncServerPlayersTransformFromMorvaneLegacySystem);
    MORVANE_PROVIDE(&SetSyncServerPlayers, InternalExtensions3DPropertySet_SyncServerPlayersTransformFromMorvaneLegacySystem);

    using Morvane3D::PartitionSystem;
    MORVANE_PROVIDE_NEW(&NewPartitionSystem, Morvane3DPartitionSystemConstructor);
    MORVANE_PROVIDE(&PartitionSystem::SetPartitionLoopNumberOfChunks,
                    Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunks_numberOfChunksToLoadAroundPositionForGraphicsLeft_numberOfChunksToLoadAroundPositionForGraphicsRight_numberOfChunksToLoadAroundPositionForGraphicsUp_numberOfChunksToLoadAroundPositionForGraphicsDown_numberOfChunksToLoadAroundPositionForOthersThanSimpleTilesSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32);
    MORVANE_PROVIDE(&PartitionSystem::GetNearestTile, Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3);
    MORVANE_PROVIDE(&PartitionSystem::SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum,
                    Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum_cam_dosetEngineEngine_Camera_SystemSystem_Boolean);
    MORVANE_PROVIDE(&PartitionSystem::SetPartitionLoopObjectToFollow,
                    Morvane3DPartitionSystemMethodSetPartitionLoopObjectToFollow_objectToFollowEngineEngine_GameObject);
    MORVANE_PROVIDE(&PartitionSystem::UnsetPartitionLoopObjectToFollow, Morvane3DPartitionSystemMethodUnsetPartitionLoopObjectToFollow);
}

#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings
