#include "bindings/host/Bridge3DEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "bindings/runtime/Registration.h"
#include "lang/Reflection.h"
#include "bindings/runtime/ops/ComponentFamilies.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "platform/scene/ComponentTypes.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/camera/PlayerCamera.h"
#include "world/players/UPlayer3D.h"

namespace bindings {

namespace {

using lang::Ref;
using world::UMorvane3DBridge;
using world::UPlayer3D;
using world::UServerNPC3D;
using world::UServerPlayer3D;

const lang::String& Deref(const Ref<lang::String>& text)
{
    if (!text)
        lang::Throw<lang::NullReferenceException>();
    return *text;
}

// A null text is the operation's own to log (it reports no failure).
void SetServerPlayerProperties(UServerPlayer3D& self, int32_t oaniattr, const Ref<lang::String>& received1)
{
    self.SetServerPlayerProperties(oaniattr, received1 ? std::optional<std::u16string_view>(received1->Units()) : std::nullopt);
}
// Through the receiver's class: an NPC runs its own.
void SetVisible(UServerPlayer3D& self, bool visible) { self.SetVisible(visible); }
void SetNpcVisible(UServerNPC3D& self, bool visible) { self.SetVisible(visible); }
void SetGlobalX(UServerPlayer3D& self, float x) { self.SetGlobalX(x); }
void SetGlobalY(UServerPlayer3D& self, float y) { self.SetGlobalY(y); }
void SetGlobalZ(UServerPlayer3D& self, float z) { self.SetGlobalZ(z); }
Ref<UPlayer3D> PlayerInstance() { return UPlayer3D::Instance(); }
void SetPlayerInstance(const Ref<UPlayer3D>& value) { UPlayer3D::SetInstance(value); }
void TryMove3D(UPlayer3D& self, float x, float z, float movespeed) { self.TryMove3D(x, z, movespeed); }
void WarpTo(UPlayer3D& self, float x, float y, float z, bool sety) { self.WarpTo(x, y, z, sety); }
void WarpZ(UPlayer3D& self, float z) { self.WarpZ(z); }
void DontAcceptWarp(UPlayer3D& self, bool donotaccept) { self.DontAcceptWarpBecauseSideLevel(donotaccept); }
Ref<lang::String> GetPlayerProperty(UPlayer3D& self, int32_t oaniattr) { return lang::String::FromUtf16(self.GetPlayerProperty(oaniattr)); }
void DoGoToRandomSpawn() { UPlayer3D::DoGoToRandomSpawnAfterNextWarp(); }
void Load3DAssets() { UMorvane3DBridge::Load3DAssets(); }
void LoadScene(const Ref<lang::String>& assetBundleSceneName, const Ref<lang::String>& assetBundleName, bool sync)
{
    UMorvane3DBridge::LoadScene(assetBundleSceneName ? assetBundleSceneName->Units() : std::u16string_view {},
        assetBundleName ? assetBundleName->Units() : std::u16string_view {}, sync);
}
void SetLevelActive(const Ref<lang::String>& scenename, bool active, const Ref<lang::String>& path)
{
    const auto& name = Deref(scenename);
    UMorvane3DBridge::SetLevelActive(name.Units(), active, path ? path->Units() : std::u16string_view {});
}
void SetPlayer3DSpeed(float val) { UMorvane3DBridge::SetPlayer3DSpeed(val); }
void SetPlayerOrientationDegree(float val) { UMorvane3DBridge::SetPlayerOrientationDegree(val); }
Ref<UServerPlayer3D> CreatePlayer(const Ref<lang::String>& name) { return UMorvane3DBridge::CreateAUServerPlayer3D(Deref(name).Units()); }
Ref<UServerNPC3D> CreateNpc(const Ref<lang::String>& name) { return UMorvane3DBridge::CreateAUServerNPC3D(Deref(name).Units()); }
void DestroyPlayer(const Ref<UServerPlayer3D>& player) { UMorvane3DBridge::DestroyAUServerPlayer3D(player); }
void DestroyNpc(const Ref<UServerNPC3D>& npc) { UMorvane3DBridge::DestroyAUServerNPC3D(npc); }
void SetMode3D(bool threed) { UMorvane3DBridge::SetMode3D(threed); }
Ref<UServerPlayer3D> AvatarOf(const Ref<platform::GameObject>& go) { return world::Morvane3DUseFull::GetServerPlayer3DFromSceneObjectOrParents(go); }

} // namespace

#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

void ProvideBridge3DEntries()
{
    // Entry 6013 adds cameras by type.
    if (!platform::ComponentTypes::IsRegistered(world::PlayerCamera::StaticType()))
        platform::ComponentTypes::Register<world::PlayerCamera>();
    // The web build's start-up calls the 3D bridge by name.
    AddAssemblyTypes("Morvane3D.UMorvane3DBridge", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane3D", "UMorvane3DBridge").AddMethod(lang::MethodInfo("Load3DAssets", {}, [](const lang::ObjectArgs&) -> Ref<lang::Object> {
            UMorvane3DBridge::Load3DAssets();
            return nullptr;
        }));
    });
    if (ProvidedEntry(MORVANE_ENTRY_Morvane3DUMorvane3DBridgeMethodLoad3DAssets) != nullptr)
        return;
    using world::PlayerCamera;
    MORVANE_PROVIDE(&ops::GetComponentOfObjectFamily<PlayerCamera>::Run, EngineGameObjectMethodGetComponentPlayerCamera);
    MORVANE_PROVIDE_NEW(&ops::AddComponentFamily<PlayerCamera>::Run, EngineGameObjectMethodAddComponentPlayerCamera);

    MORVANE_PROVIDE(&SetServerPlayerProperties, UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1SystemSystem_Int32_SystemSystem_String);
    MORVANE_PROVIDE(&SetVisible, UServerPlayer3DMethodSetVisible_visibleSystemSystem_Boolean);
    MORVANE_PROVIDE(&SetGlobalX, UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single);
    MORVANE_PROVIDE(&SetGlobalY, UServerPlayer3DMethodSetGlobalY_ySystemSystem_Single);
    MORVANE_PROVIDE(&SetGlobalZ, UServerPlayer3DMethodSetGlobalZ_zSystemSystem_Single);
    MORVANE_PROVIDE(&PlayerInstance, UPlayer3DPropertyGet_Instance);
    MORVANE_PROVIDE(&SetPlayerInstance, UPlayer3DPropertySet_Instance);
    MORVANE_PROVIDE(&TryMove3D, UPlayer3DMethodTryMove3D_x_z_movespeedSystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    MORVANE_PROVIDE(&WarpTo, UPlayer3DMethodWarpTo_x_y_z_setySystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Boolean);
    MORVANE_PROVIDE(&WarpZ, UPlayer3DMethodWarpZ_zSystemSystem_Single);
    MORVANE_PROVIDE(&DontAcceptWarp, UPlayer3DMethodDontAcceptWarpBecauseSideLevel_donotacceptSystemSystem_Boolean);
    MORVANE_PROVIDE(&GetPlayerProperty, UPlayer3DMethodGetPlayerProperty_oaniattrSystemSystem_Int32);
    MORVANE_PROVIDE(&DoGoToRandomSpawn, UPlayer3DMethodDoGoToRandomSpawnAfterNextWarp);
    MORVANE_PROVIDE(&SetNpcVisible, UServerNPC3DMethodSetVisible_visibleSystemSystem_Boolean);
    MORVANE_PROVIDE(&Load3DAssets, Morvane3DUMorvane3DBridgeMethodLoad3DAssets);
    MORVANE_PROVIDE(&LoadScene,
        Morvane3DUMorvane3DBridgeMethodLoadScene_assetBundleSceneName_assetBundleName_syncSystemSystem_String_SystemSystem_String_SystemSystem_Boolean);
    MORVANE_PROVIDE(&SetLevelActive,
        Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String);
    MORVANE_PROVIDE(&SetPlayer3DSpeed, Morvane3DUMorvane3DBridgeMethodSetPlayer3DSpeed_valSystemSystem_Single);
    MORVANE_PROVIDE(&SetPlayerOrientationDegree, Morvane3DUMorvane3DBridgeMethodSetPlayerOrientationDegree_valSystemSystem_Single);
    MORVANE_PROVIDE_NEW(&CreatePlayer, Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_nameSystemSystem_String);
    MORVANE_PROVIDE(&DestroyPlayer, Morvane3DUMorvane3DBridgeMethodDestroyAUServerPlayer3D_serverPlayer3DUServerPlayer3D);
    MORVANE_PROVIDE_NEW(&CreateNpc, Morvane3DUMorvane3DBridgeMethodCreateAUServerNPC3D_nameSystemSystem_String);
    MORVANE_PROVIDE(&DestroyNpc, Morvane3DUMorvane3DBridgeMethodDestroyAUServerNPC3D_serverNPC3dUServerNPC3D);
    MORVANE_PROVIDE(&SetMode3D, Morvane3DUMorvane3DBridgeMethodSetMode3D_threedSystemSystem_Boolean);
    MORVANE_PROVIDE(&AvatarOf, Morvane3DUseFullMethodGetServerPlayer3DFromSceneObjectOrParents_goEngineEngine_GameObject);
}

} // namespace bindings
