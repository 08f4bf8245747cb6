/*
 * Opens a bundle of named entries and turns them into engine objects when they are asked for. The
 * bytes are decoded once into entries; a load then finds an entry by name and type, builds its
 * object through a registered factory or a built-in reader, and keeps it by index so later loads
 * share it. Building can re-enter the bundle, because templates and materials look up other assets
 * and sprites need their parent, so the indexes under construction are tracked to stop cycles.
 * Unloading empties the cache and makes later lookups fail.
 */
#include "platform/bundles/AssetBundle.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/bundles/MaterialAsset.h"
#include "platform/bundles/SheetAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoding.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIDocumentAsset.h"
#include "platform/io/FileBytes.h"

#include <algorithm>


namespace platform {

namespace {

// The map is created at the first call, so a factory may be registered during static
// initialisation without depending on the order of source files.
std::map<std::string, AssetBundle::AssetFactory>& Factories()
{
    static std::map<std::string, AssetBundle::AssetFactory> factories;
    return factories;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        // Folds ASCII letters only, 'A' (65) to 'a' (97); other letters must match exactly.
        if (x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = static_cast<char16_t>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

std::u16string_view FileNameOf(std::u16string_view name)
{
    const size_t slash = name.rfind(u'/');
    // "ui/icons/Star.png" gives "Star.png"; a name without a slash comes back whole. The result is
    // a view into the argument.
    return slash == std::u16string_view::npos ? name : name.substr(slash + 1);
}

std::u16string_view WithoutExtension(std::u16string_view name)
{
    const size_t dot = name.rfind(u'.');
    // Cuts at the last dot, so "a.b.png" gives "a.b". A leading dot does not start an extension:
    // ".config" stays whole.
    return dot == std::u16string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// PNG and JPEG files, by their signatures.
bool IsImage(const std::vector<uint8_t>& d)
{
    static const uint8_t png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // The size check comes first, as equal reads 8 bytes from the data.
    if (d.size() >= 8 && std::equal(std::begin(png), std::end(png), d.begin()))
        return true;
    return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF;
}

// MP3 files, by an ID3 tag or a frame sync; other audio goes to the sampled-file decoder.
bool IsMpeg(const std::vector<uint8_t>& d)
{
    if (d.size() >= 3 && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
        return true;
    // A frame begins with 11 set bits: the first byte is 0xFF and the top three bits of the second
    // are set, as in FF FB.
    return d.size() >= 2 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0;
}

// An "AudioClip" entry as a clip: MP3 kept compressed with its decoded length, anything else
// decoded into samples. Null (and the reason) when the bytes are no audio.
lang::Ref<EngineObject> ReadClip(const BundleEntry& entry, std::u16string objectName, std::string& error)
{
    try {
        if (IsMpeg(entry.data)) {
            const auto scan = audio::ScanMpegFile(entry.data);
            // The entry's bytes are copied into the clip, so the entry can build it again if the
            // clip is destroyed.
            return AudioClip::CreateCompressed(std::move(objectName), scan.channels, scan.frequency, scan.frames, entry.data);
        }
        auto decoded = audio::DecodeSampledFile(entry.data);
        return AudioClip::Create(std::move(objectName), decoded.channels, decoded.frequency, std::move(decoded.samples));
    } catch (const lang::ThrownException& e) {
        // Turns the decoder's exception into a text, so that one bad clip gives a log line in
        // MakeAsset and does not break the load.
        error = lang::text::EncodeUtf8(e.Object()->Message());
    }
    return nullptr;
}

// Tries the readers in order and falls back to a plain asset, so an entry whose built-in reader
// fails still yields an object. Readers that may fail get a copy of objectName, because the later
// fallbacks need it; it is moved just where the method is about to return.
lang::Ref<EngineObject> MakeAsset(const BundleEntry& entry, std::u16string objectName, const GameObjectTemplate::AssetResolver& assets,
                                  const std::function<lang::Ref<EngineObject>()>& parent)
{
    // Registered factories come first and can replace a built-in reader. One that returns null
    // passes the entry on to the code below.
    auto it = Factories().find(entry.kind);
    if (it != Factories().end())
        if (auto made = it->second(objectName, entry))
            return made;
    if (entry.kind == "GameObject") {
        std::string error;
        // The resolver lets the template load other assets of this bundle by name, which may lead
        // back into Object.
        auto root = GameObjectTemplate::Read(
            std::string_view(reinterpret_cast<const char*>(entry.data.data()), entry.data.size()), assets, &error);
        if (root) {
            root->SetName(std::move(objectName));
            return root;
        }
        // Left as plain bytes: a typed load of a GameObject finds nothing.
        Debug::LogError(u"The template \"" + lang::text::DecodeUtf8Lossy(entry.name) + u"\" cannot be read: "
            + lang::text::DecodeUtf8Lossy(error));
    }
    // An empty material or image is a placeholder of a listing and stays a plain asset.
    if (entry.kind == "Material" && !entry.data.empty()) {
        std::string error;
        if (auto material = MaterialAsset::Read(objectName,
                std::string_view(reinterpret_cast<const char*>(entry.data.data()), entry.data.size()), assets, &error))
            return material;
        Debug::LogError(u"The material \"" + lang::text::DecodeUtf8Lossy(entry.name) + u"\" cannot be read: "
            + lang::text::DecodeUtf8Lossy(error));
    }
    const std::string_view text(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
    // An empty sprite or clip is a placeholder too.
    if (entry.kind == "Sprite" && !entry.data.empty()) {
        std::string error;
        // The parent is passed as a function so that it is built for sprites alone. It goes
        // through the bundle's cache, so sprites of one sheet share a texture; the cast gives null
        // when the parent is missing or is no Texture.
        if (auto sprite = SheetAsset::ReadSprite(objectName, text, std::dynamic_pointer_cast<Texture>(parent()), &error))
            return sprite;
        Debug::LogError(u"The sprite \"" + lang::text::DecodeUtf8Lossy(entry.name) + u"\" cannot be read: " + lang::text::DecodeUtf8Lossy(error));
    }
    if (entry.kind == "AudioClip" && !entry.data.empty()) {
        std::string error;
        if (auto clip = ReadClip(entry, objectName, error))
            return clip;
        Debug::LogError(u"The audio clip \"" + lang::text::DecodeUtf8Lossy(entry.name) + u"\" cannot be read: " + lang::text::DecodeUtf8Lossy(error));
    }
    if (entry.kind == "UIDocumentAsset" && !entry.data.empty()) {
        std::string error;
        if (auto document = UIDocumentAsset::Read(objectName, entry.data, &error))
            return document;
        Debug::LogError(u"The UI document \"" + lang::text::DecodeUtf8Lossy(entry.name) + u"\" cannot be read: " + lang::text::DecodeUtf8Lossy(error));
    }
    // A top-level texture may be a text description of a sheet instead of an image file. If it
    // cannot be read, the image check below gets its turn.
    if (entry.kind == "Texture2D" && entry.parent == -1 && text.starts_with("sheet "))
        if (auto texture = SheetAsset::ReadTexture(objectName, text))
            return texture;
    if (entry.kind == "Texture2D" && IsImage(entry.data)) {
        auto texture = lang::MakeRef<Texture2D>(1, 1, TextureFormat::RGBA32, false, false);
        // Bytes with a valid signature can still fail to decode; the entry then ends as a
        // BundleAsset.
        if (texture->LoadImage(entry.data)) {
            texture->SetName(std::move(objectName));
            return texture;
        }
    }
    if (entry.kind == "TextAsset")
        return lang::MakeRef<TextAsset>(std::move(objectName), entry.data);
    // The kind goes along with the bytes, so Find can still ask the plain asset whether it matches
    // a wanted type.
    return lang::MakeRef<BundleAsset>(std::move(objectName), entry.kind, entry.data);
}

} // namespace

const lang::TypeInfo& AssetBundle::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AssetBundle",
                                                           .baseType = &EngineObject::StaticType() });
    return type;
}

const lang::TypeInfo& AssetBundleCreateRequest::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AssetBundleCreateRequest",
                                                           .baseType = &WaitCondition::StaticType() });
    return type;
}

AssetBundle::AssetBundle(std::vector<BundleEntry> entries) : m_entries(std::move(entries))
{
    // m_names runs parallel to m_entries, with the same index in both. The names are decoded once
    // here because Find goes over them up to three times per lookup.
    m_names.reserve(m_entries.size());
    for (const BundleEntry& e : m_entries)
        m_names.push_back(lang::text::DecodeUtf8Lossy(e.name));
}

lang::Ref<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes)
{
    std::string error;
    auto entries = BundleFormat::Decode(bytes, &error);
    // Damaged data is reported by a warning and a null bundle, not an exception.
    if (!entries) {
        Debug::LogWarning(u"AssetBundle could not be created: " + lang::text::DecodeUtf8Lossy(error));
        return nullptr;
    }
    return lang::MakeRef<AssetBundle>(std::move(*entries));
}

lang::Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes)
{
    return lang::MakeRef<AssetBundleCreateRequest>(std::move(bytes));
}

lang::Ref<AssetBundle> AssetBundle::LoadFromFile(const std::u16string& path)
{
    auto bytes = TryReadFileBytes(path);
    if (!bytes) {
        Debug::LogWarning(u"AssetBundle could not be created: cannot open " + path);
        return nullptr;
    }
    return LoadFromMemory(*bytes);
}

void AssetBundle::RegisterAssetFactory(const std::string& kind, AssetFactory factory)
{
    // A second registration for the same kind replaces the first.
    Factories()[kind] = std::move(factory);
}

std::vector<std::u16string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::u16string> names;
    if (m_unloaded)
        return names;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].parent == -1)
            names.push_back(m_names[i]);
    return names;
}

// Gives the index of the first matching top-level entry, or -1. With a type it may build objects
// to test them, so a typed lookup can fill the cache and log read errors; without one it compares
// names alone.
int32_t AssetBundle::Find(std::u16string_view name, const lang::TypeInfo* type)
{
    if (m_unloaded || name.empty())
        return -1;
    // Whole names first, then bare file names, then names without extension.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // Sub-assets cannot be found by name; they are reached through their parent.
            if (m_entries[i].parent != -1)
                continue;
            std::u16string_view candidate = m_names[i];
            if (pass >= 1)
                candidate = FileNameOf(candidate);
            if (pass == 2)
                candidate = WithoutExtension(candidate);
            if (!SameIgnoringCase(candidate, name))
                continue;
            if (type == nullptr)
                return static_cast<int32_t>(i);
            // The type is known only from the built object. A mismatch goes on searching, so a
            // texture and a template may share the name "hero" and each be found by its type.
            auto object = Object(static_cast<int32_t>(i));
            if (!object)
                continue;
            const auto* asset = dynamic_cast<const BundleAsset*>(object.get());
            // A plain asset stands for a kind that was not turned into its own class, so it
            // answers for itself; other objects are tested by their real type.
            if (asset != nullptr ? asset->IsOfType(*type) : object->GetType().IsAssignableTo(*type))
                return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Returns the cached object of an entry, building it at first use or again after it was destroyed.
// The index must be a valid position in m_entries, as it is not checked here.
lang::Ref<EngineObject> AssetBundle::Object(int32_t index)
{
    auto& slot = m_loaded[index];
    if (!slot || slot->IsDestroyed()) {
        // A template naming itself (or a cycle of templates) gets null for that asset.
        if (m_building.contains(index))
            return nullptr;
        // Marked before MakeAsset runs, since that call can come back here for the same index. If
        // template A names B and B names A, the inner request for A gets null and the recursion
        // ends.
        m_building.insert(index);
        const BundleEntry& e = m_entries[static_cast<size_t>(index)];
        // The object is named after the bare file name: "ui/Hero.prefab" becomes "Hero".
        auto made = MakeAsset(e, std::u16string(WithoutExtension(FileNameOf(m_names[static_cast<size_t>(index)]))),
            [this](std::u16string_view name) { return LoadAsset(name); },
            [this, &e] { return e.parent >= 0 ? Object(e.parent) : nullptr; });
        m_building.erase(index);
        // Stored after the nested builds have finished; those may have added entries of their own
        // to m_loaded.
        m_loaded[index] = std::move(made);
    }
    return m_loaded[index];
}

bool AssetBundle::Contains(std::u16string_view name) const
{
    // The const_cast does not lead to a change: without a type, Find returns before it reaches
    // Object and the cache.
    return const_cast<AssetBundle*>(this)->Find(name, nullptr) >= 0;
}

lang::Ref<EngineObject> AssetBundle::LoadAsset(std::u16string_view name, const lang::TypeInfo& type)
{
    const int32_t i = Find(name, &type);
    // The typed search has already built this object, so the call normally just reads it from the
    // cache.
    return i < 0 ? nullptr : Object(i);
}

std::vector<lang::Ref<EngineObject>> AssetBundle::LoadAssetWithSubAssets(std::u16string_view name)
{
    // The main asset comes first, then its direct sub-assets in bundle order. An unknown name or
    // an unloaded bundle gives an empty list.
    std::vector<lang::Ref<EngineObject>> objects;
    const int32_t main = Find(name, nullptr);
    if (main < 0)
        return objects;
    objects.push_back(Object(main));
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].parent == main)
            objects.push_back(Object(static_cast<int32_t>(i)));
    return objects;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // Without the flag the bundle just drops its own references, and objects held elsewhere live
    // on.
    if (unloadAllLoadedObjects)
        for (auto& [index, object] : m_loaded)
            EngineObject::DestroyImmediate(object);
    m_loaded.clear();
    // Find and GetAllAssetNames check this flag, so nothing is built from the entries by name
    // after an unload.
    m_unloaded = true;
}

// Decoding runs on another thread, and the lambda owns the bytes, so the caller's buffer may go
// away. Creating the bundle and logging are left to isDone, on the thread that polls.
AssetBundleCreateRequest::AssetBundleCreateRequest(std::vector<uint8_t> bytes)
    : m_parse(std::async(std::launch::async, [bytes = std::move(bytes)] { return BundleFormat::Decode(bytes); }))
{
}

bool AssetBundleCreateRequest::isDone()
{
    // A wait of 0 seconds just polls, so the caller is not held up. The result can be taken from
    // the future once, which m_done and valid() guard.
    if (!m_done && m_parse.valid() && m_parse.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        auto entries = m_parse.get();
        if (entries)
            m_bundle = lang::MakeRef<AssetBundle>(std::move(*entries));
        else
            Debug::LogWarning(u"AssetBundle could not be created: not an asset bundle or damaged");
        // Set after a failure too: a waiting caller must then check assetBundle() for null.
        m_done = true;
    }
    return m_done;
}

lang::Ref<AssetBundle> AssetBundleCreateRequest::assetBundle()
{
    return isDone() ? m_bundle : nullptr;
}

} // namespace platform
