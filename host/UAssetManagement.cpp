/*
 * Registers asset bundles in BundleAssetDictionary and answers questions about them and about the
 * active scene. LoadBundle fetches the bytes by file name but registers them by the full path; the
 * bundle queries then look the bundle up by name, with BundleName refusing a null one first.
 * ListSceneTransform collects the scene's tree in one string that PreOrderTraversal appends to.
 * Loading a single asset is left to AssetsTool.
 */
#include "host/UAssetManagement.h"

#include "baselib/bundles/BundleAssetDictionary.h"
#include "host/AssetsTool.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace host {

namespace {

using baselib::BundleAssetDictionary;

// Returns a reference into the caller's string object, which must stay alive while the name is in
// use.
const std::u16string& BundleName(const lang::Ref<lang::String>& bundlename)
{
    if (!bundlename)
        lang::Throw<lang::ArgumentNullException>(u"key: the bundle name is null");
    return bundlename->Units();
}

} // namespace

void UAssetManagement::LoadBundle(const lang::Ref<lang::String>& assetbundlePath)
{
    const std::u16string& path = lang::deref(assetbundlePath).Units();
    const size_t slash = path.rfind(u'/');
    // For "a/b/c.x" the last slash is at 3 and the file name is "c.x"; a path without "/" is used
    // whole.
    const std::u16string fileName = slash == std::u16string::npos ? path : path.substr(slash + 1);
    lang::Ref<baselib::TStream> stream = UMorvaneHostBridge::getFileAsTStream(lang::String::FromUtf16(fileName));
    if (!stream)
        lang::Throw<lang::NullReferenceException>(u"LoadBundle: the file service has no file " + fileName);
    // Disposes the stream on each way out, a throw included. The span below doesn't own its bytes,
    // so the release has to come after their last use.
    struct Release {
        baselib::TStream& stream;
        ~Release() { stream.Dispose(); }
    } release { *stream };
    const std::span<const uint8_t> bytes = stream->Data();
    // When loading reports failure, the name derived from the path is still recorded, with a null
    // bundle and the byte count.
    if (!BundleAssetDictionary::LoadAssetBundleAtPath(path, true, bytes))
        BundleAssetDictionary::AddToAssetBundlesLoaded(BundleAssetDictionary::GetBundleNameFromPath(path), nullptr,
                                                       static_cast<int32_t>(bytes.size()));
}

bool UAssetManagement::AssetBundleLoaded(const lang::Ref<lang::String>& bundlename)
{
    return BundleAssetDictionary::ContainsAssetBundle(BundleName(bundlename));
}

bool UAssetManagement::AssetBundleContains(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& assetName)
{
    const std::u16string& name = BundleName(bundlename);
    if (!BundleAssetDictionary::ContainsAssetBundle(name))
        return false;
    // A null asset name is looked up as empty text instead of throwing.
    return lang::deref(BundleAssetDictionary::GetAssetBundle(name)).Contains(assetName ? std::u16string_view(assetName->Units()) : std::u16string_view());
}

lang::Ref<lang::String> UAssetManagement::ListAssetBundleContent(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& pattern)
{
    const std::u16string& name = BundleName(bundlename);
    // The two special answers start with a space and come back in place of a list, so a caller has
    // to tell them from asset names.
    if (!BundleAssetDictionary::ContainsAssetBundle(name))
        return lang::String::FromUtf16(u" no package named" + name);
    const std::vector<std::u16string> names = lang::deref(BundleAssetDictionary::GetAssetBundle(name)).GetAllAssetNames();
    if (names.empty())
        return lang::String::FromUtf16(u" emptypackage" + name);
    const std::u16string_view suffix = pattern ? std::u16string_view(pattern->Units()) : std::u16string_view();
    std::u16string joined;
    bool first = true;
    for (const std::u16string& asset : names) {
        // The pattern is an exact ending, not a wildcard: ".wav" keeps "a.wav" and drops "a.mp3".
        // Null or empty keeps each name, and no match gives an empty string.
        if (!suffix.empty() && !std::u16string_view(asset).ends_with(suffix))
            continue;
        if (!first)
            joined.push_back(u',');
        joined += asset;
        first = false;
    }
    return lang::String::FromUtf16(std::move(joined));
}

// Writes an object before its children, with two dashes per level: a root A with a child B gives
// the lines "A" and "--B". Children that are null or have no living owner are left out with all
// below them.
void UAssetManagement::PreOrderTraversal(const platform::GameObject& object, int32_t level, std::u16string& text)
{
    text.append(static_cast<size_t>(2 * level), u'-');
    text += object.GetName();
    text.push_back(u'\n');
    // The scene holds every object walked here, so no shares are taken on the way down.
    for (const lang::Ref<platform::Transform>& child : object.TransformRef().Children())
        if (const platform::GameObject* owner = child ? child->OwnerIfAlive() : nullptr)
            PreOrderTraversal(*owner, level + 1, text);
}

lang::Ref<lang::String> UAssetManagement::ListSceneTransform()
{
    std::u16string text;
    for (const lang::Ref<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects()) {
        PreOrderTraversal(lang::deref(root), 0, text);
        // An empty line closes each root's tree, the last one included.
        text.push_back(u'\n');
    }
    return lang::String::FromUtf16(std::move(text));
}

lang::Ref<platform::EngineObject> UAssetManagement::LoadAssetFromAssetBundleName(const lang::Ref<lang::String>& assetbundleName,
                                                                                 const lang::Ref<lang::String>& objectName)
{
    return AssetsTool::LoadTemplate(assetbundleName, objectName);
}

} // namespace host
