// The stand-in for the platform engine's asset bundles: a bundle is created from bytes in the
// container format of docs/BUNDLES.md (synchronously, asynchronously, or from a file), lists
// the names of its main assets, answers whether it contains an asset, loads one asset by name
// and type (or with its sub-assets), and unloads, optionally destroying every object loaded
// from it. Names compare ignoring ASCII case and may be given whole ("assets/a/b.mat"), as
// the bare file name ("b.mat") or without extension ("b"). Loading one asset twice gives the
// same object. Bytes that do not form a bundle create nothing (null), never a partial bundle.
// Main thread only, except that the parsing of an asynchronous creation runs on a worker.
#pragma once

#include "lang/Ref.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/routines/WaitCondition.h"
#include "platform/scene/EngineObject.h"

#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class AssetBundleCreateRequest;

class AssetBundle : public EngineObject {
    MORVANE_OBJECT_TYPE(AssetBundle)
public:
    using AssetFactory = std::function<lang::Ref<EngineObject>(std::u16string name, const BundleEntry& entry)>;

    // Null (and a warning line) when the bytes are not a bundle.
    static lang::Ref<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes);
    static lang::Ref<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);
    static lang::Ref<AssetBundle> LoadFromFile(const std::u16string& path);

    // Makes assets of that kind load through the factory (a later layer's own type).
    static void RegisterAssetFactory(const std::string& kind, AssetFactory factory);

    std::vector<std::u16string> GetAllAssetNames() const;
    bool Contains(std::u16string_view name) const;
    // The asset of that name whose object is of the type; null when there is none.
    lang::Ref<EngineObject> LoadAsset(std::u16string_view name, const lang::TypeInfo& type);
    lang::Ref<EngineObject> LoadAsset(std::u16string_view name) { return LoadAsset(name, EngineObject::StaticType()); }
    template <class T>
    lang::Ref<T> LoadAsset(std::u16string_view name)
    {
        // A plain asset of a kind named like T (BundleAsset::IsOfType) is not a T.
        return std::dynamic_pointer_cast<T>(LoadAsset(name, T::StaticType()));
    }
    // The main asset and its sub-assets, of any type; empty when there is no such asset.
    std::vector<lang::Ref<EngineObject>> LoadAssetWithSubAssets(std::u16string_view name);
    // Forgets the bundle; with unloadAllLoadedObjects, every object loaded from it is destroyed.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return m_unloaded; }

    explicit AssetBundle(std::vector<BundleEntry> entries);

private:
    int32_t Find(std::u16string_view name, const lang::TypeInfo* type);
    lang::Ref<EngineObject> Object(int32_t index);

    std::vector<BundleEntry> m_entries;
    std::vector<std::u16string> m_names;
    std::map<int32_t, lang::Ref<EngineObject>> m_loaded;
    std::set<int32_t> m_building; // assets being made (a template loads the assets it names)
    bool m_unloaded = false;
};

// An asynchronous creation: done once the worker has parsed the bytes; assetBundle is then
// the bundle (null when the bytes were not one). A routine waits on it with WaitFor.
class AssetBundleCreateRequest : public WaitCondition {
    MORVANE_OBJECT_TYPE(AssetBundleCreateRequest)
public:
    explicit AssetBundleCreateRequest(std::vector<uint8_t> bytes);
    bool isDone();
    lang::Ref<AssetBundle> assetBundle();
    bool KeepWaiting() override { return !isDone(); }

private:
    std::future<std::optional<std::vector<BundleEntry>>> m_parse;
    bool m_done = false;
    lang::Ref<AssetBundle> m_bundle;
};

} // namespace platform
