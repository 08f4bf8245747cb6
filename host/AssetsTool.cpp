/*
 * Finds an asset by bundle name and asset name, and can place a copy of it when it is a scene
 * object. Both LoadTemplate forms go through one file-local Load and differ only in the type they
 * ask for and the spelling used for the load; LoadTemplateAndInstantiate builds on the typed form.
 * A miss is logged by Load and again by LoadTemplateAndInstantiate, so one failed call there
 * leaves two log lines.
 */
#include "host/AssetsTool.h"

#include "baselib/TString.h"
#include "baselib/bundles/BundleAssetDictionary.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace host {

namespace {

// Decides only the spelling handed to LoadAsset; the Contains test and the final object name use
// the caller's spelling in both cases.
enum class Lookup { LowerCased, Unchanged };

const std::u16string& BundleName(const lang::Ref<lang::String>& bundlename)
{
    if (!bundlename)
        lang::Throw<lang::ArgumentNullException>(u"key: the bundle name is null");
    return bundlename->Units();
}

lang::Ref<platform::EngineObject> Load(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name,
                                       const lang::TypeInfo& type, Lookup lookup)
{
    const std::u16string& bundle = BundleName(bundlename);
    // A null asset name is looked up as "" instead of raising, unlike a null bundle name.
    const std::u16string finalName = name ? name->Units() : std::u16string();
    if (!baselib::BundleAssetDictionary::ContainsAssetBundle(bundle)) {
        platform::Debug::Log(u"bundlename=" + bundle + u" doesnt exist");
        return nullptr;
    }
    platform::AssetBundle& assets = lang::deref(baselib::BundleAssetDictionary::GetAssetBundle(bundle));
    lang::Ref<platform::EngineObject> obj;
    // With LowerCased, "Props/Tree" is tested as "Props/Tree", loaded as "props/tree" and then
    // named "Props/Tree".
    if (assets.Contains(finalName)) {
        if (lookup == Lookup::LowerCased)
            obj = assets.LoadAsset(baselib::TString(finalName).ToLower()->View(), type);
        else
            obj = assets.LoadAsset(finalName, type);
    }
    // Reached both when the bundle does not list the name and when LoadAsset gave no object of the
    // wanted type.
    if (!obj) {
        platform::Debug::Log(u"LoadTemplate DOESNT EXISTS IN bundlename=" + bundle + u" name=" + finalName + u" obj=" + u" finalName=" + finalName);
        return nullptr;
    }
    obj->SetName(finalName);
    return obj;
}

} // namespace

const lang::TypeInfo& AssetsTool::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "AssetsTool",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void AssetsTool::Awake() { Instance = SelfRef<AssetsTool>(); }

lang::Ref<platform::EngineObject> AssetsTool::LoadTemplate(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name,
                                                           const lang::TypeInfo& type)
{
    return Load(bundlename, name, type, Lookup::LowerCased);
}

lang::Ref<platform::EngineObject> AssetsTool::LoadTemplate(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& name)
{
    return Load(bundlename, name, platform::EngineObject::StaticType(), Lookup::Unchanged);
}

lang::Ref<platform::EngineObject> AssetsTool::LoadTemplateAndInstantiate(const lang::Ref<lang::String>& bundlename,
                                                                         const lang::Ref<lang::String>& name, const lang::TypeInfo& type)
{
    lang::Ref<platform::EngineObject> obj = LoadTemplate(bundlename, name, type);
    const std::u16string requested = name ? name->Units() : std::u16string();
    if (!obj) {
        platform::Debug::Log(u"LoadTemplateAndInstantiate for=" + requested + u" is null");
        return nullptr;
    }
    // Other kinds of asset skip the copy, so the caller then gets the loaded object itself.
    if (auto scene = lang::TryCast<platform::GameObject>(obj))
        obj = platform::Instantiate(scene);
    // Load named the template; the name is set again because obj may now be the copy.
    obj->SetName(requested);
    return obj;
}

} // namespace host
