/*
 * Holds loaded bundles in three maps under one name: the handle, the byte size and a digest of the
 * content. LoadAssetBundleAtPath takes the name from the path, decides whether what is registered
 * can stay, and otherwise runs a ResourcesSystem job and registers its result. Adding and
 * unloading keep the maps in step. The maps are shared without a lock.
 */
#include "baselib/bundles/BundleAssetDictionary.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <openssl/evp.h>

namespace baselib {

namespace {

struct Registry {
    std::map<std::u16string, lang::Ref<platform::AssetBundle>> bundles;
    std::map<std::u16string, int32_t> sizes;
    std::map<std::u16string, BundleAssetDictionary::Digest> digests;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

std::u16string TrueFalse(bool v) { return v ? u"True" : u"False"; }

} // namespace

// SHA-256 of the content, which lets a forced reload tell apart two bundles of equal size.
BundleAssetDictionary::Digest BundleAssetDictionary::DigestOf(std::span<const uint8_t> bytes)
{
    Digest digest {};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_sha256(), nullptr);
    return digest;
}

void BundleAssetDictionary::AddToAssetBundlesLoaded(const std::u16string& name, const lang::Ref<platform::AssetBundle>& assetbundle, int32_t bytesSize)
{
    if (debug)
        platform::Debug::Log(u"BundleAssetDictionary.AddToAssetBundlesLoaded name=" + name + u" assetbundle=" + (assetbundle ? assetbundle->ToString() : u"null"));
    Registry& r = State();
    r.bundles[name] = assetbundle;
    r.sizes[name] = bytesSize;
    // The old digest describes the former content; left in place, it could make a later forced
    // reload skip wrongly. LoadAssetBundleAtPath stores the new one after this call.
    r.digests.erase(name);
}

// The handle may be null, since AddToAssetBundlesLoaded accepts one; the entry is then just
// removed. An unknown name throws.
void BundleAssetDictionary::UnloadAssetBundle(const std::u16string& bundlename)
{
    Registry& r = State();
    auto it = r.bundles.find(bundlename);
    if (it == r.bundles.end())
        lang::Throw<lang::KeyNotFoundException>(u"The given key '" + bundlename + u"' was not present in the dictionary.");
    if (it->second)
        it->second->Unload(true);
    r.bundles.erase(it);
    r.sizes.erase(bundlename);
    r.digests.erase(bundlename);
}

bool BundleAssetDictionary::ContainsAssetBundle(const std::u16string& bundlename)
{
    const bool present = State().bundles.contains(bundlename);
    if (debug)
        platform::Debug::Log(u"BundleAssetDictionary.ContainsAssetBundle name=" + bundlename + u" =" + TrueFalse(present));
    return present;
}

// Gives -1 for an unknown name, where GetAssetBundle throws.
int32_t BundleAssetDictionary::GetAssetBundleSize(const std::u16string& bundlename)
{
    const Registry& r = State();
    auto it = r.sizes.find(bundlename);
    if (debug)
        platform::Debug::Log(u"BundleAssetDictionary.ContainsAssetBundle name=" + bundlename + u" =" + TrueFalse(it != r.sizes.end()));
    return it == r.sizes.end() ? -1 : it->second;
}

lang::Ref<platform::AssetBundle> BundleAssetDictionary::GetAssetBundle(const std::u16string& bundlename)
{
    const Registry& r = State();
    auto it = r.bundles.find(bundlename);
    if (it == r.bundles.end())
        lang::Throw<lang::KeyNotFoundException>(u"The given key '" + bundlename + u"' was not present in the dictionary.");
    return it->second;
}

// The dash is looked for after the last slash, so dashes in folder names do not count:
// "a-b/town-12.txt" gives "town". Paths that differ only in folder or after the first dash share
// one name, and so one registry entry.
std::u16string BundleAssetDictionary::GetBundleNameFromPath(std::u16string_view path)
{
    const size_t slash = path.rfind(u'/');
    const std::u16string_view file = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const size_t dash = file.find(u'-');
    if (dash == std::u16string_view::npos)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"length: the bundle file name holds no '-'.");
    return std::u16string(file.substr(0, dash));
}

std::optional<std::u16string> BundleAssetDictionary::LoadAssetBundleAtPath(const std::u16string& path, bool forcereload, std::span<const uint8_t> bytes)
{
    const std::u16string name = GetBundleNameFromPath(path);
    Registry& r = State();
    const Digest digest = DigestOf(bytes);
    // Forcing reloads only changed content: size and digest must both match to keep the bundle.
    // One registered through AddToAssetBundlesLoaded alone has no digest and counts as changed.
    if (forcereload && r.bundles.contains(name)) {
        auto size = r.sizes.find(name);
        auto known = r.digests.find(name);
        const bool same = size != r.sizes.end() && size->second == static_cast<int32_t>(bytes.size()) && known != r.digests.end()
            && known->second == digest;
        if (same) {
            if (debug)
                platform::Debug::Log(u"BundleAssetDictionary LoadAssetBundleAtPath ContainsAssetBundle=" + path + u" forcereload but same size, skipping");
            return name;
        }
        if (debug)
            platform::Debug::Log(u"BundleAssetDictionary LoadAssetBundleAtPath ContainsAssetBundle=" + path + u" forcereload different size, unloading before reload");
        // Removes the entry so that the test below does not return early. If the load then fails,
        // the name stays unregistered.
        UnloadAssetBundle(name);
    }
    // Without forcing, a registered name is enough and the given bytes are not compared.
    if (r.bundles.contains(name))
        return name;

    using Kind = OrvelPackageNamer::OrvelResourceType;
    Kind kind = Kind::AssetBundle;
    if (std::u16string_view(path).ends_with(u".levelbundle.txt"))
        kind = Kind::LevelBundle;
    else if (std::u16string_view(path).ends_with(u".staticbundle.txt"))
        kind = Kind::StaticBundle;
    ResourcesSystem::LoadAssetBundle job(name, std::vector<uint8_t>(bytes.begin(), bytes.end()), kind, true, nullptr);
    job.Load();
    // The handle is taken before Dispose, so this function holds its own reference when the job is
    // cleaned up.
    lang::Ref<platform::AssetBundle> bundle = job.assetBundle;
    job.Dispose();
    if (bundle) {
        AddToAssetBundlesLoaded(name, bundle, static_cast<int32_t>(bytes.size()));
        // Must follow AddToAssetBundlesLoaded, which erases the digest of that name.
        r.digests[name] = digest;
    }
    if (!bundle) {
        platform::Debug::Log(u"no asset bundle at=" + path);
        return std::nullopt;
    }
    return name;
}

// An unknown name and a null handle both give nullopt, which differs from a bundle with an empty
// list of assets.
std::optional<std::vector<std::u16string>> BundleAssetDictionary::ListAssetBundleContent(const std::u16string& bundlename)
{
    const Registry& r = State();
    auto it = r.bundles.find(bundlename);
    if (it == r.bundles.end() || !it->second)
        return std::nullopt;
    return it->second->GetAllAssetNames();
}

// Drops the handles without calling Unload on the bundles.
void BundleAssetDictionary::ResetForTests() { State() = Registry {}; }

} // namespace baselib
