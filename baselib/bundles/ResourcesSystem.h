// The holder of the 3D world's asset bundles: the levels-content bundle (the base static
// bundle), the current map's bundle and every map bundle created so far, deciphered with the
// bundle key of BundleCipherSettings. It answers single assets by a project-relative path and
// type, and all assets of a type whose names contain a path. LoadAssetBundle is one bundle
// load job: it reads and deciphers a level or static bundle, creates it and registers it.
// A map bundle that could not be created is not remembered, so a later call may try again;
// a job whose bundle could not be created says so in the log instead of reporting it loaded.
// Deciphered bytes that do not form a bundle (a wrong key or damaged data) raise
// CryptographicException; they are never handed on.
// Main thread only, except the read-and-decipher step of an asynchronous job (a worker).
#pragma once

#include "baselib/bundles/OrvelPackageNamer.h"
#include "lang/Ref.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/routines/Routine.h"

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace baselib {

class ResourcesSystem {
public:
    static inline bool useLevelAssetBundle = true;
    static inline bool CRYPTEDLEVELBUNDLES = true;
    static inline bool baseBundleLoaded = false;
    static inline bool USELEVELCONTENT = true;
    static constexpr std::u16string_view kAssetPrefix = u"assets/Levels/resourcesassetbundle/";

    static const std::vector<uint8_t>& key();
    static const lang::Ref<platform::AssetBundle>& levelscontentAssetBundle();
    static const lang::Ref<platform::AssetBundle>& levelAssetBundle();
    static bool HasLevelAssetBundle(const std::u16string& mapName);

    static void SetLevelAssetBundle(const std::u16string& mapName, const std::optional<std::vector<uint8_t>>& bundleBytes);
    static void SetLevelscontentAssetBundle(const lang::Ref<platform::AssetBundle>& bundle);
    static lang::Ref<platform::EngineObject> Load(std::u16string_view path, const lang::TypeInfo& type);
    static lang::Ref<platform::EngineObject> Load(std::u16string_view path) { return Load(path, platform::EngineObject::StaticType()); }
    template <class T>
    static lang::Ref<T> Load(std::u16string_view path)
    {
        return std::static_pointer_cast<T>(Load(path, T::StaticType()));
    }
    static std::vector<lang::Ref<platform::EngineObject>> LoadAll(std::u16string_view path, const lang::TypeInfo& type);

    // The asset name asked of the bundles for a request.
    static std::u16string formatedPath(std::u16string_view path, const lang::TypeInfo& type);
    static std::u16string GetSuffix(const lang::TypeInfo& type);

    // Deciphers bundle bytes with the bundle key and checks that they form a bundle.
    static std::vector<uint8_t> DecryptBundle(std::span<const uint8_t> bytes);
    // The same in the buffer itself, for bytes the caller gives up.
    static std::vector<uint8_t> DecryptBundle(std::vector<uint8_t>&& bytes);

    static void ResetForTests();

    class LoadAssetBundle {
    public:
        using OnLoaded = std::function<void(const std::u16string& bundlename, const lang::Ref<platform::AssetBundle>& bundle)>;
        using Kind = OrvelPackageNamer::OrvelResourceType;

        LoadAssetBundle(std::u16string bundlename, std::vector<uint8_t> bundleBytes, Kind kind, bool sync, OnLoaded onLoaded);
        LoadAssetBundle(std::u16string bundlename, std::u16string bundleFileName, Kind kind, bool sync, OnLoaded onLoaded);
        ~LoadAssetBundle();
        LoadAssetBundle(const LoadAssetBundle&) = delete;
        LoadAssetBundle& operator=(const LoadAssetBundle&) = delete;

        // Synchronous: returns with the job finished. Asynchronous: the read step goes to a
        // worker and the job's routine to ExecuteRoutines (InvalidOperationException without one).
        void Load();
        void LoadAndDecrypt(const lang::Ref<lang::Object>& context = nullptr);
        platform::Routine PreloadResourceSystemRoutine();
        void Dispose();

        std::u16string bundlename;
        std::u16string bundleFileName;
        bool withPath = false;
        std::vector<uint8_t> bundleBytes;
        Kind orvelResourceType;
        bool sync;
        OnLoaded onLoaded;
        std::atomic<bool> fileFoundAndDecrypted { false };
        lang::Ref<platform::AssetBundle> assetBundle;
        bool loaded = false;
        // The jobs' trace switch (off): one per class, so that it holds from a job's construction.
        static inline bool debug = false;

    private:
        // One step of the routine; true when the job has finished.
        bool Step();
        void Finish(const lang::Ref<platform::AssetBundle>& bundle);

        std::future<void> m_worker;
        lang::Ref<platform::AssetBundleCreateRequest> m_request;
        std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    };
};

} // namespace baselib
