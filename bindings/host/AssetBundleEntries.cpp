#include "bindings/host/AssetBundleEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/UAssetBundleLoadBridge.h"
#include "host/UAssetManagement.h"

namespace bindings {

void ProvideAssetBundleEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneUAssetManagementMethodLoadBundle_assetbundlePathSystemSystem_String) != nullptr)
        return;
    using host::UAssetManagement;
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
    MORVANE_PROVIDE(&host::UAssetBundleLoadBridge::Load, MorvaneUAssetBundleLoadBridgeMethodLoad_assebundleName_objectNameSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&UAssetManagement::ListSceneTransform, MorvaneUAssetManagementMethodListSceneTransform);
    MORVANE_PROVIDE(&UAssetManagement::LoadBundle, MorvaneUAssetManagementMethodLoadBundle_assetbundlePathSystemSystem_String);
    MORVANE_PROVIDE(&UAssetManagement::ListAssetBundleContent,
                    MorvaneUAssetManagementMethodListAssetBundleContent_bundlename_patternSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&UAssetManagement::AssetBundleLoaded, MorvaneUAssetManagementMethodAssetBundleLoaded_bundlenameSystemSystem_String);
    MORVANE_PROVIDE(&UAssetManagement::AssetBundleContains,
                    MorvaneUAssetManagementMethodAssetBundleContains_bundlename_assetNameSystemSystem_String_SystemSystem_String);
#undef MORVANE_PROVIDE
}

} // namespace bindings
