/*
 * Keeps the base bundle, the current map's bundle and the map bundles made so far in one static
 * state, and looks assets up in them by a name built from path and type. Its load job works in two
 * stages: LoadAndDecrypt fills bundleBytes, on a worker when asynchronous, and Step, on the main
 * thread, creates the bundle from them and registers it through Finish. The flag
 * fileFoundAndDecrypted hands the bytes from one stage to the other. The job does not set the base
 * or map bundle itself; the two Set methods do that.
 */
#include "baselib/bundles/ResourcesSystem.h"

#include "baselib/TString.h"
#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "baselib/files/StreamingAssetsReader.h"
#include "baselib/http/ExecuteRoutines.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/routines/Waits.h"

namespace baselib {

namespace {

// level is the current map's bundle and shares its reference with an entry of levels, so switching
// back to a known map needs no new load.
struct Bundles {
    lang::Ref<platform::AssetBundle> levelscontent;
    lang::Ref<platform::AssetBundle> level;
    std::map<std::u16string, lang::Ref<platform::AssetBundle>> levels;
    std::optional<std::vector<std::u16string>> allPaths;
};

Bundles& State()
{
    static Bundles bundles;
    return bundles;
}

std::u16string Lower(std::u16string_view s) { return std::u16string(TString(s).ToLower()->View()); }

// A BundleAsset answers for itself which type it stands for; other objects are judged by their
// engine type. A null object matches nothing.
bool IsOfType(const lang::Ref<platform::EngineObject>& object, const lang::TypeInfo& type)
{
    if (!object)
        return false;
    if (const auto* asset = dynamic_cast<const platform::BundleAsset*>(object.get()))
        return asset->IsOfType(type);
    return object->GetType().IsAssignableTo(type);
}

// The padding check lets some wrong keys through; the container's own check does not.
std::vector<uint8_t> CheckedBundle(std::vector<uint8_t> plain)
{
    if (!platform::BundleFormat::Decode(plain))
        lang::Throw<lang::CryptographicException>(u"The bundle could not be deciphered: wrong key or damaged data.");
    return plain;
}

std::u16string Digits(size_t v) { return lang::text::WidenAscii(std::to_string(v)); }

} // namespace

const std::vector<uint8_t>& ResourcesSystem::key() { return BundleCipherSettings::Key(); }
// The reference is to the held slot itself and shows later changes; copy the Ref to keep hold of
// one bundle.
const lang::Ref<platform::AssetBundle>& ResourcesSystem::levelscontentAssetBundle() { return State().levelscontent; }
const lang::Ref<platform::AssetBundle>& ResourcesSystem::levelAssetBundle() { return State().level; }
bool ResourcesSystem::HasLevelAssetBundle(const std::u16string& mapName) { return State().levels.contains(mapName); }

std::vector<uint8_t> ResourcesSystem::DecryptBundle(std::span<const uint8_t> bytes)
{
    return CheckedBundle(Cipher::Decrypt(bytes, key()));
}

std::vector<uint8_t> ResourcesSystem::DecryptBundle(std::vector<uint8_t>&& bytes) { return CheckedBundle(Cipher::Decrypt(std::move(bytes), key())); }

// Makes a map's bundle current, creating it on the first call for that name. For a known map the
// bytes are ignored and may be missing.
void ResourcesSystem::SetLevelAssetBundle(const std::u16string& mapName, const std::optional<std::vector<uint8_t>>& bundleBytes)
{
    Bundles& s = State();
    auto it = s.levels.find(mapName);
    if (it == s.levels.end()) {
        if (!bundleBytes)
            lang::Throw<lang::ArgumentNullException>(u"bundleBytes: the map has no bundle yet.");
        lang::Ref<platform::AssetBundle> bundle;
        // If deciphering raises, nothing has been changed yet and the former map's bundle stays
        // current. A bundle that comes back null instead clears the current one.
        if (CRYPTEDLEVELBUNDLES)
            bundle = platform::AssetBundle::LoadFromMemory(DecryptBundle(*bundleBytes));
        else
            bundle = platform::AssetBundle::LoadFromMemory(*bundleBytes);
        if (!bundle) {
            // Not remembered: a later call with good bytes may still create it.
            s.level = nullptr;
            return;
        }
        it = s.levels.emplace(mapName, bundle).first;
    }
    s.level = it->second;
}

void ResourcesSystem::SetLevelscontentAssetBundle(const lang::Ref<platform::AssetBundle>& bundle)
{
    State().levelscontent = bundle;
    if (!bundle)
        return;
    baseBundleLoaded = true;
    std::u16string line = u"SetLevelscontentAssetBundle bundle contains=\\n";
    for (const auto& name : bundle->GetAllAssetNames())
        line += name + u"\\n";
    platform::Debug::Log(line);
}

// Material, GameObject and Sprite are matched by type name, the engine's base type by identity.
// Other types get no ending, so their request must carry it in the path.
std::u16string ResourcesSystem::GetSuffix(const lang::TypeInfo& type)
{
    const std::string& name = type.Name();
    if (name == "Material")
        return u".mat";
    if (name == "GameObject" || &type == &platform::EngineObject::StaticType())
        return u".prefab";
    if (name == "Sprite")
        return u".asset";
    return {};
}

// Lower-cases the path alone: "Props/Crate" as a GameObject gives kAssetPrefix followed by
// "props/crate.prefab".
std::u16string ResourcesSystem::formatedPath(std::u16string_view path, const lang::TypeInfo& type)
{
    return std::u16string(kAssetPrefix) + Lower(path) + GetSuffix(type);
}

// Asks the base bundle first, then the current map's, so the base wins when both hold the name.
// While USELEVELCONTENT is on, a missing base bundle ends the search at once, even if the map's
// bundle has the asset; when it is off, just the map's bundle is asked.
lang::Ref<platform::EngineObject> ResourcesSystem::Load(std::u16string_view path, const lang::TypeInfo& type)
{
    Bundles& s = State();
    const std::u16string name = formatedPath(path, type);
    if (USELEVELCONTENT && !s.levelscontent) {
        platform::Debug::Log(u"ResourcesSystem.Load levelscontent AssetBundle not loaded, trying to load object=" + std::u16string(path));
        return nullptr;
    }
    lang::Ref<platform::EngineObject> found;
    if (USELEVELCONTENT)
        found = s.levelscontent->LoadAsset(name, type);
    if (!found && s.level)
        found = s.level->LoadAsset(name, type);
    return found;
}

// Searches the base bundle and not the map's. The path may occur anywhere in an asset name, and an
// empty path matches every name.
std::vector<lang::Ref<platform::EngineObject>> ResourcesSystem::LoadAll(std::u16string_view path, const lang::TypeInfo& type)
{
    Bundles& s = State();
    std::vector<lang::Ref<platform::EngineObject>> kept;
    if (!s.levelscontent)
        return kept;
    if (!s.allPaths)
        s.allPaths = s.levelscontent->GetAllAssetNames();
    const std::u16string needle = Lower(path);
    for (const auto& name : *s.allPaths) {
        if (name.find(needle) == std::u16string::npos)
            continue;
        // One name can yield several objects, so the type is tested on each object and not on the
        // name.
        for (auto& object : s.levelscontent->LoadAssetWithSubAssets(name))
            if (IsOfType(object, type))
                kept.push_back(object);
    }
    return kept;
}

void ResourcesSystem::ResetForTests()
{
    State() = Bundles {};
    useLevelAssetBundle = true;
    CRYPTEDLEVELBUNDLES = true;
    baseBundleLoaded = false;
    USELEVELCONTENT = true;
}

using Job = ResourcesSystem::LoadAssetBundle;

Job::LoadAssetBundle(std::u16string name, std::vector<uint8_t> bytes, Kind kind, bool isSync, OnLoaded callback)
    : bundlename(std::move(name)), bundleBytes(std::move(bytes)), orvelResourceType(kind), sync(isSync), onLoaded(std::move(callback))
{
    if (debug)
        platform::Debug::Log(u"LoadAssetBundle bundlename=" + bundlename + u" bundlePath=" + bundleFileName + u" sync=" + (sync ? u"True" : u"False"));
}

Job::LoadAssetBundle(std::u16string name, std::u16string fileName, Kind kind, bool isSync, OnLoaded callback)
    : bundlename(std::move(name)), bundleFileName(std::move(fileName)), withPath(true), orvelResourceType(kind), sync(isSync),
      onLoaded(std::move(callback))
{
    if (debug)
        platform::Debug::Log(u"LoadAssetBundle bundlename=" + bundlename + u" bundlePath=" + bundleFileName + u" sync=" + (sync ? u"True" : u"False"));
}

// Clearing the flag makes the waiting routine stop before it touches the job again. The worker
// writes to this object's fields, so it has to end before they go.
Job::~LoadAssetBundle()
{
    *m_alive = false;
    if (m_worker.valid())
        m_worker.wait();
}

// Fills bundleBytes from the file when the job was given one, then deciphers level and static
// bundles; plain asset bundles pass as they are. A failure leaves the flag false.
void Job::LoadAndDecrypt(const lang::Ref<lang::Object>&)
{
    if (withPath)
        bundleBytes = StreamingAssetsReader::ReadAllBytes(bundleFileName);
    if (orvelResourceType == Kind::LevelBundle || orvelResourceType == Kind::StaticBundle)
        bundleBytes = DecryptBundle(std::move(bundleBytes));
    if (debug)
        platform::Debug::Log(u"LoadAssetBundle bundlename=" + bundlename + u"length= " + Digits(bundleBytes.size()) + u" decrypted");
    // Has to be the last step: the release store pairs with the acquire load in Step, so that the
    // main thread sees the finished bundleBytes.
    fileFoundAndDecrypted.store(true, std::memory_order_release);
}

// Ends the job for success and failure alike. The callback also runs with a null bundle, and
// loaded then means finished, not created. The registered size is that of the deciphered bytes, so
// bundleBytes must still be filled here.
void Job::Finish(const lang::Ref<platform::AssetBundle>& bundle)
{
    assetBundle = bundle;
    if (bundle) {
        BundleAssetDictionary::AddToAssetBundlesLoaded(bundlename, bundle, static_cast<int32_t>(bundleBytes.size()));
        platform::Debug::Log(u"AssetBundle=" + bundlename + u" loaded");
    } else {
        platform::Debug::LogError(u"AssetBundle=" + bundlename + u" could not be created");
    }
    if (onLoaded)
        onLoaded(bundlename, bundle);
    loaded = true;
}

// Called again and again until it returns true; once the job has finished, further calls do
// nothing.
bool Job::Step()
{
    if (loaded)
        return true;
    if (!fileFoundAndDecrypted.load(std::memory_order_acquire)) {
        // A failed worker ends the job with its failure.
        if (m_worker.valid() && m_worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            m_worker.get();
        return false;
    }
    if (sync) {
        Finish(platform::AssetBundle::LoadFromMemory(bundleBytes));
        return true;
    }
    // The request is made once and polled by the later steps, one per frame from the routine.
    if (!m_request)
        m_request = platform::AssetBundle::LoadFromMemoryAsync(bundleBytes);
    if (!m_request->isDone())
        return false;
    Finish(m_request->assetBundle());
    m_request = nullptr;
    return true;
}

platform::Routine Job::PreloadResourceSystemRoutine()
{
    // The routine's own share of the flag outlives the job, so the loop can test it before calling
    // Step on this.
    auto alive = m_alive;
    while (*alive && !Step())
        co_await platform::NextFrame();
}

void Job::Load()
{
    if (sync) {
        LoadAndDecrypt();
        // LoadAndDecrypt has either raised or set the flag, so the first Step finishes the job.
        while (!Step()) {
        }
        return;
    }
    // Checked before the worker starts, so that a missing runner leaves no work behind.
    ExecuteRoutines* runner = ExecuteRoutines::Instance();
    if (runner == nullptr)
        lang::Throw<lang::InvalidOperationException>(u"No ExecuteRoutines component runs the bundle load routines.");
    m_worker = std::async(std::launch::async, [this] { LoadAndDecrypt(); });
    runner->ExecuteRoutine(PreloadResourceSystemRoutine());
}

// Gives back the memory of the bytes; clear alone would keep the capacity. The wait keeps the
// worker from writing to the buffer meanwhile. Call it after the job has finished, because Step
// and Finish still read bundleBytes; assetBundle and loaded stay as they are.
void Job::Dispose()
{
    if (m_worker.valid())
        m_worker.wait();
    bundleBytes.clear();
    bundleBytes.shrink_to_fit();
}

} // namespace baselib
