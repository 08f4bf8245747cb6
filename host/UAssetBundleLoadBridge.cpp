/*
 * Loads an asset as the engine's base object type through the header's template and trades it for
 * a store handle.
 */
#include "host/UAssetBundleLoadBridge.h"

#include "host/NativeScriptBindingsObjectStore.h"
#include "platform/Log.h"

namespace host {

int32_t UAssetBundleLoadBridge::Load(const lang::Ref<lang::String>& assebundleName, const lang::Ref<lang::String>& objectName)
{
    lang::Ref<platform::EngineObject> obj = LoadAssetFromAssetBundleName<platform::EngineObject>(assebundleName, objectName);
    if (!obj) {
        // Null names are logged as empty text, so building the message doesn't dereference them.
        platform::Debug::Log(u"Load assebundleName=" + (assebundleName ? assebundleName->Units() : std::u16string()) + u" objectName="
                             + (objectName ? objectName->Units() : std::u16string()) + u" NOT FOUND");
        return -1;
    }
    return NativeScriptBindingsObjectStore::GetHandle(obj);
}

} // namespace host
