/*
 * Serves assets by path from one process-wide map. AddBundle loads a bundle's assets and files
 * them under shortened names through Add, and Load finds them by exact, case-sensitive path.
 */
#include "platform/resources/Resources.h"

#include "platform/bundles/AssetBundle.h"

#include <map>

namespace platform {

namespace {

// The transparent comparator lets Load search with a string view without building a string.
std::map<std::u16string, lang::Ref<EngineObject>, std::less<>>& Store()
{
    static std::map<std::u16string, lang::Ref<EngineObject>, std::less<>> store;
    return store;
}

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// "assets/resources/a/b.txt" (any ASCII case) -> "a/b"; other names lose their extension only.
std::u16string ResourcePathOf(std::u16string name)
{
    static constexpr std::u16string_view prefix = u"assets/resources/";
    if (name.size() >= prefix.size()) {
        bool same = true;
        // Only the comparison ignores case; the rest of the name keeps its own.
        for (size_t i = 0; i < prefix.size() && same; ++i)
            same = LowerAscii(name[i]) == prefix[i];
        if (same)
            name.erase(0, prefix.size());
    }
    const size_t slash = name.find_last_of(u'/');
    const size_t dot = name.find_last_of(u'.');
    // A dot in a folder name is no extension: "a.b/c" stays whole.
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
        name.erase(dot);
    return name;
}

} // namespace

lang::Ref<EngineObject> Resources::Load(std::u16string_view path, const lang::TypeInfo& type)
{
    const auto& store = Store();
    const auto it = store.find(path);
    // Absent, null and destroyed assets, like those of another type below, all read as null.
    if (it == store.end() || !it->second || it->second->IsDestroyed())
        return nullptr;
    if (!it->second->GetType().IsAssignableTo(type))
        return nullptr;
    return it->second;
}

// An asset already under the path is replaced, so "a/b.png" and "a/b.txt" from a bundle share
// "a/b" and the later one stays.
void Resources::Add(std::u16string path, lang::Ref<EngineObject> asset) { Store()[std::move(path)] = std::move(asset); }

void Resources::AddBundle(AssetBundle& bundle)
{
    for (const std::u16string& name : bundle.GetAllAssetNames()) {
        lang::Ref<EngineObject> asset = bundle.LoadAsset(name);
        if (asset)
            Add(ResourcePathOf(name), std::move(asset));
    }
}

void Resources::ResetForTests() { Store().clear(); }

} // namespace platform
