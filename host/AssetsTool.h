// The shared rule by which the native scripts' bridges take one asset out of a loaded bundle:
// the bundle must be registered in BundleAssetDictionary, the bundle's own test must accept the
// asset name as given, the asset is then loaded (typed loads under the lower-cased name,
// the untyped load under the name unchanged) and takes the requested name. Missing bundles
// and assets are logged and give null; a name registered without a bundle is a null reference,
// a null bundle name an ArgumentNullException. LoadTemplateAndInstantiate also places a copy
// of a scene-object template in the active scene (the template itself stays unplaced).
// A start-scene component; Instance is the last one woken, and the operations need none.
// Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/ScriptComponent.h"

namespace host {

class AssetsTool : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(AssetsTool)
public:
    static inline lang::Ref<AssetsTool> Instance;

    void Awake() override;

    // The asset whose object is of `type`, or null.
    static lang::Ref<platform::EngineObject> LoadTemplate(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name,
                                                          const lang::TypeInfo& type);
    template <class T>
    static lang::Ref<T> LoadTemplate(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name)
    {
        return std::static_pointer_cast<T>(LoadTemplate(bundlename, name, T::StaticType()));
    }
    // Untyped: any asset of that name, looked up by the name unchanged.
    static lang::Ref<platform::EngineObject> LoadTemplate(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name);
    // The placed copy for a scene object, else the asset itself; null when there is none.
    static lang::Ref<platform::EngineObject> LoadTemplateAndInstantiate(const lang::Ref<lang::String>& bundlename,
                                                                        const lang::Ref<lang::String>& name, const lang::TypeInfo& type);

    static void ResetForTests() { Instance = nullptr; }
};

} // namespace host
