/*
 * Turns the logical name of a world file into text read from an archive table, a folder or a
 * bundle, and writes such text back. Loads funnel into LoadJSONFileUtf8, which tries its sources
 * in turn and answers the first text found; the UTF-16 and object-model forms only convert that
 * result. Saves funnel into WriteJSONUtf8, which picks the archive or a folder. The switches in
 * CompressLevels and ResourcesSystem are read on each call, so changing one changes where the next
 * call looks, and bundle lookups answer nothing until the base bundle is loaded. Around these
 * stand path-text helpers, a folder lister and the shared converter lists.
 */
#include "worldfiles/files/VellFileUtilities.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "baselib/files/TFiles.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/io/FileBytes.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/archive/FileTable.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/WorldConverters.h"

#include <simdjson.h>

#include <cstring>
#include <filesystem>

namespace worldfiles {

namespace fs = std::filesystem;

namespace {

// Cuts each occurrence found in one pass from left to right: "Assets/Assets/a" without "Assets/"
// becomes "a". Matching is case-sensitive.
std::u16string RemoveAll(std::u16string text, std::u16string_view part)
{
    // An empty part would be found at every position and erase nothing, so the loop below would
    // never end.
    if (part.empty())
        return text;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

bool EndsWith(std::u16string_view text, std::u16string_view end)
{
    // The size test must come first: with a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The text after the last slash of either kind, as the archive table is searched by bare file
// name: "maps/a_main.json.txt" gives "a_main.json.txt".
std::u16string FilePart(std::u16string_view name)
{
    const size_t at = name.find_last_of(u"/\\");
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(at + 1));
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates, values past
// U+10FFFF or cut sequences): exactly the texts the lossy decoding leaves unchanged.
bool IsValidUtf8(std::span<const uint8_t> bytes) { return simdjson::validate_utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

// Only a view: the bytes must outlive it.
std::string_view AsChars(std::span<const uint8_t> bytes) { return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

// A folder read as the platform's whole-file text read does it: a leading byte-order mark
// goes. A failure is logged as the exception it is and answers nothing.
std::optional<VellFileUtilities::Utf8Text> ReadFileText(const std::u16string& path)
{
    std::optional<std::vector<uint8_t>> bytes = platform::TryReadFileBytes(path);
    if (!bytes) {
        // The file system is asked only after the read has failed, to choose which exception to
        // log. If that question fails too, exists is false and the file is reported as not found.
        std::error_code ec;
        const bool exists = fs::exists(baselib::TFiles::ToPath(path), ec);
        lang::Ref<lang::Exception> error = exists
            ? lang::Ref<lang::Exception>(lang::MakeRef<lang::IOException>(u"Could not read the file \"" + path + u"\""))
            : lang::Ref<lang::Exception>(lang::MakeRef<lang::FileNotFoundException>(u"Could not find file \"" + path + u"\""));
        platform::Debug::LogException(error);
        return std::nullopt;
    }
    std::span<const uint8_t> text(*bytes);
    // The size test keeps the three-byte comparison inside files shorter than a mark.
    // Utf8Text::FromBytes has no such step, so archive entries keep a leading mark.
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
        text = text.subspan(3);
    if (IsValidUtf8(text))
        return VellFileUtilities::Utf8Text(std::string(AsChars(text)));
    // Decoding and encoding again replaces the invalid bytes, so the parsers downstream always get
    // valid UTF-8.
    return VellFileUtilities::Utf8Text(lang::text::EncodeUtf8(lang::text::DecodeUtf8Lossy(AsChars(text))));
}

// Keeps "no text" apart from an empty text: nothing stays nothing, while "" becomes an empty
// Utf8Text.
std::optional<VellFileUtilities::Utf8Text> AsUtf8(const std::optional<std::u16string>& text)
{
    if (!text)
        return std::nullopt;
    return VellFileUtilities::Utf8Text(lang::text::EncodeUtf8(*text));
}

void LogMissing(const std::u16string& name) { platform::Debug::Log(u"LoadJSONFile from filesystem doesnt exists at :" + name); }

std::u16string RelativeName(std::u16string_view path) { return RemoveAll(std::u16string(path), u"Assets/"); }

} // namespace

VellFileUtilities::Utf8Text VellFileUtilities::Utf8Text::FromBytes(std::span<const uint8_t> bytes)
{
    if (!IsValidUtf8(bytes))
        return Utf8Text(lang::text::EncodeUtf8(lang::text::DecodeUtf8Lossy(AsChars(bytes))));
    Utf8Text text;
    // m_ownsText stays false, so View() answers this borrowed view. Copying or moving the object
    // is harmless to it, since it points at the outside bytes and not into m_owned.
    text.m_view = AsChars(bytes);
    return text;
}

std::optional<std::u16string> VellFileUtilities::LoadJSONFile(const std::u16string& path, bool fromExternal, bool noPathModification)
{
    const std::optional<Utf8Text> text = LoadJSONFileUtf8(path, fromExternal, noPathModification);
    if (!text)
        return std::nullopt;
    return lang::text::DecodeUtf8Lossy(text->View());
}

std::optional<VellFileUtilities::Utf8Text> VellFileUtilities::LoadJSONFileUtf8(const std::u16string& path, bool fromExternal,
                                                                                bool noPathModification)
{
    const std::u16string name = path + u".txt";
    // In this mode fromExternal and noPathModification have no effect, and neither the folders nor
    // the built-in resources are tried: a name comes from the archive table or the bundle, or not
    // at all.
    if (CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES) {
        if (IsFileFromAMap(name)) {
            // The result may be a view into the entry's bytes, so it must be used up before the
            // table changes. A map file the table lacks goes on to the bundle.
            if (const FileTable::Entry* entry = CompressLevels::loadedFromZip.FindIgnoringCase(FilePart(name)))
                return Utf8Text::FromBytes(*entry->bytes);
        }
        std::optional<std::u16string> text = LoadFromRessourcesAssetBundle(name);
        if (!text)
            LogMissing(name);
        return AsUtf8(text);
    }
    // Tested before fromExternal, so when both are set the path is not joined to the persistent
    // folder.
    if (noPathModification) {
        // A path the caller gives whole, read as it stands.
        if (std::optional<Utf8Text> text = ReadFileText(name))
            return text;
        std::optional<std::u16string> text = LoadFromRessourcesAssetBundle(name);
        if (!text)
            LogMissing(name);
        return AsUtf8(text);
    }
    if (fromExternal) {
        // A refused name and a failed read both fall through to the bundle; neither ends the
        // lookup.
        if (const std::optional<std::u16string> full = JoinForRead(platform::Application::persistentDataPath(), name))
            if (std::optional<Utf8Text> text = ReadFileText(*full))
                return text;
        return AsUtf8(LoadFromRessourcesAssetBundle(name));
    }
    if (const std::optional<std::u16string> full = JoinForRead(platform::Application::dataPath(), RelativeName(name)))
        if (std::optional<Utf8Text> text = ReadFileText(*full))
            return text;
    // Built-in resources are looked up without folder prefix or extensions:
    // "Assets/Levels/Resources/town.json.txt" loses its folder and ".txt" to become "town.json",
    // then ".json" to become "town".
    const std::u16string resource = RemoveAll(GetAssetPathFromResources(name, true), u".json");
    if (const auto asset = platform::Resources::Load<platform::TextAsset>(resource))
        return AsUtf8(asset->text());
    return AsUtf8(LoadFromRessourcesAssetBundle(name));
}

void VellFileUtilities::LoadJSON(const std::u16string& path, std::optional<JsonNode>& json, bool& loaded, bool fromExternal)
{
    const std::optional<Utf8Text> text = LoadJSONFileUtf8(path, fromExternal, false);
    if (!text) {
        loaded = false;
        // Cleared so that a caller reusing the variable does not go on with the previous file's
        // data.
        json.reset();
        platform::Debug::Log(u"coundnt load JSON at:" + path);
        return;
    }
    // The flag is set only after the parse: if ParseDeferred throws, json and loaded keep the
    // values the caller passed in.
    json = JsonNode::ParseDeferred(text->View(), StoredName(path));
    loaded = true;
    if (logJSON)
        platform::Debug::Log(u"JSON :" + path + u" loaded =" + lang::text::DecodeUtf8Lossy(text->View()));
}

void VellFileUtilities::WriteJSON(const std::u16string& path, const std::u16string& json, bool toExternal)
{
    WriteJSONUtf8(path, lang::text::EncodeUtf8(json), toExternal);
}

void VellFileUtilities::WriteJSONUtf8(const std::u16string& path, std::string_view json, bool toExternal)
{
    const std::u16string name = path + u".txt";
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    // The archive takes the whole stored name, not joined to any folder, so toExternal plays no
    // part here. The bytes are copied because json belongs to the caller.
    if (CompressLevels::SAVEMAPTOZIPHACK) {
        CompressLevels::AddToZip(name, std::vector<uint8_t>(data.begin(), data.end()));
        return;
    }
    // Relative writes land where relative reads look, never in the process's current folder.
    const std::u16string full = toExternal ? JoinForWrite(platform::Application::persistentDataPath(), name)
                                           : JoinForWrite(platform::Application::dataPath(), RelativeName(name));
    std::error_code ec;
    const fs::path folder = baselib::TFiles::ToPath(full).parent_path();
    // The folder has to exist before the file can be written into it. One that exists already is
    // no error, and with no parent part ec stays clear, so the check below passes.
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not create the folder of " + full + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
    if (logJSON)
        platform::Debug::Log(u"wrote JSON at " + (toExternal ? full : name) + u"--->" + lang::text::DecodeUtf8Lossy(json));
    WriteFileAtomically(full, data);
}

// Compares the end of the stored name, so ".txt" must already be appended: "town_main.json" is no
// match, "town_main.json.txt" is. Case matters here, although the table search that follows
// ignores it.
bool VellFileUtilities::IsFileFromAMap(std::u16string_view name)
{
    for (std::u16string_view end : { u"_main.json.txt", u"_info.json.txt", u"_layers.json.txt", u"_VellInfos.json.txt", u"_Partition.json.txt" })
        if (EndsWith(name, end))
            return true;
    // These shared files count as map files only while USELEVELCONTENT is off; otherwise the
    // archive table is not asked for them.
    if (!baselib::ResourcesSystem::USELEVELCONTENT)
        for (std::u16string_view end : { u"tileBounds.json.txt", u"uteCategories.json.txt", u"uteCategoriesInfos.json.txt" })
            if (EndsWith(name, end))
                return true;
    return false;
}

std::optional<std::u16string> VellFileUtilities::LoadFromRessourcesAssetBundle(const std::u16string& path)
{
    // Answers quietly, without the error line below, so loads made before the base bundle is ready
    // do not fill the log.
    if (!baselib::ResourcesSystem::baseBundleLoaded)
        return std::nullopt;
    const std::u16string resource = RemoveAll(path, u"Assets/Levels/ResourcesAssetBundle/");
    const auto asset = baselib::ResourcesSystem::Load<platform::TextAsset>(resource);
    if (!asset) {
        platform::Debug::LogError(u"ERROR LoadFromRessourcesAssetBundle path=" + path + u" == null");
        return std::nullopt;
    }
    return asset->text();
}

std::u16string VellFileUtilities::ConvertToExternalPath(std::u16string_view path)
{
    // Uses the read form of the join, which answers nothing for a refused path where the write
    // form throws; that nothing becomes "".
    return JoinForRead(platform::Application::persistentDataPath(), path).value_or(u"");
}

std::u16string VellFileUtilities::ConvertToRelativePath(std::u16string_view path)
{
    return JoinForRead(platform::Application::dataPath(), RelativeName(path)).value_or(u"");
}

void VellFileUtilities::CreateDirectory(std::u16string_view directory, bool external)
{
    // JoinForWrite throws for a refused name, so nothing has been created by then.
    const std::u16string full = external ? JoinForWrite(platform::Application::persistentDataPath(), directory)
                                         : JoinForWrite(platform::Application::dataPath(), RelativeName(directory));
    const fs::path folder = baselib::TFiles::ToPath(full);
    std::error_code ec;
    if (fs::is_regular_file(folder, ec))
        return;
    // Success clears ec, so whatever the file test above left in it does not reach the check
    // below.
    fs::create_directories(folder, ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not create the folder " + full + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
}

void VellFileUtilities::CreateExportDirectory() { CreateDirectory(ExportDirectory, false); }

// Only "/" separates here, unlike in FilePart. A path without one comes back whole, and one ending
// in "/" gives "".
std::u16string VellFileUtilities::GetAssetNameFromPath(std::u16string_view path)
{
    const size_t at = path.find_last_of(u'/');
    return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

// The dot is not part of the answer: "a/b.png" gives "png". A path without any dot comes back
// whole, not empty, so callers can't test for "" to find a missing extension.
std::u16string VellFileUtilities::GetAssetExtensionFromPath(std::u16string_view path)
{
    const size_t at = path.find_last_of(u'.');
    return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

std::u16string VellFileUtilities::GetAssetNameFromPathWithoutExtension(std::u16string_view path)
{
    // Taking the name first keeps dots in folder names out of the search. Only the last extension
    // goes: "x/a.json.txt" gives "a.json".
    const std::u16string name = GetAssetNameFromPath(path);
    const size_t at = name.find_last_of(u'.');
    return at == std::u16string::npos ? name : name.substr(0, at);
}

// The folder comes without its closing "/": "a/b/c.txt" gives "a/b". A path without "/" comes back
// unchanged, file name and all.
std::u16string VellFileUtilities::GetPathFromFilePath(std::u16string_view filePath)
{
    const size_t at = filePath.find_last_of(u'/');
    return std::u16string(at == std::u16string_view::npos ? filePath : filePath.substr(0, at));
}

std::u16string VellFileUtilities::GetAssetPathFromResources(std::u16string_view path, bool removeSuffix)
{
    std::u16string result(path);
    result = RemoveAll(std::move(result), u"Assets/Levels/ResourcesAssetBundle/");
    result = RemoveAll(std::move(result), DirUtils::DecalsDirectory());
    result = RemoveAll(std::move(result), DirUtils::ParticlesDirectory());
    result = RemoveAll(std::move(result), DirUtils::ambientSoundsDirectory());
    result = RemoveAll(std::move(result), DirUtils::skyboxesDirectory());
    // Comes after the other folders: if one of them lies below this folder, removing this part
    // first would keep its full text from matching.
    result = RemoveAll(std::move(result), u"Assets/Levels/Resources/");
    if (removeSuffix) {
        // At most one suffix goes, so "a.png.txt" becomes "a.png".
        if (EndsWith(result, TemplateFileSuffix)) {
            result.resize(result.size() - TemplateFileSuffix.size());
        } else {
            for (std::u16string_view end : { u".png", u".psd", u".txt", u".mat", u".FBX" })
                if (EndsWith(result, end)) {
                    // Fits because each suffix in the list has four characters; one of another
                    // length would need its own size here. The comparison is case-sensitive, so
                    // ".fbx" stays.
                    result.resize(result.size() - 4);
                    break;
                }
        }
    }
    return result;
}

std::vector<std::u16string> VellFileUtilities::GetFilePathListInDirectory(std::u16string_view directory, std::u16string_view onlyExtension,
                                                                          bool recursive)
{
    std::u16string folder(directory);
    // One closing separator is dropped because "/" is put before each file name below.
    if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    std::vector<std::u16string> accepted;
    if (!onlyExtension.empty()) {
        const std::u16string filter = FileTable::Lower(onlyExtension);
        size_t start = 0;
        // Splits at commas: ".png,.txt" has 9 characters, so the pieces are 0 to 4 and 5 to 9, and
        // start = 10 ends the loop. Each piece needs its dot, as the extension it is compared with
        // has one, and blanks are not trimmed. A closing comma adds an empty piece, which accepts
        // files without extension.
        while (start <= filter.size()) {
            const size_t end = std::min(filter.find(u',', start), filter.size());
            accepted.push_back(filter.substr(start, end - start));
            start = end + 1;
        }
    }
    // Two spellings are kept: folder opens the directory, shown is what the results carry. With
    // the data path "/x/Assets", files of "/x/Assets/Levels" are listed as "Assets/Levels/...".
    std::u16string shown = folder;
    for (char16_t& c : shown)
        if (c == u'\\')
            c = u'/';
    const std::u16string& dataPath = platform::Application::dataPath();
    // An empty data path would match everywhere without end. The step of 6 is the length of
    // "Assets", so the inserted text is not searched again.
    if (!dataPath.empty())
        for (size_t at = shown.find(dataPath); at != std::u16string::npos; at = shown.find(dataPath, at + 6))
            shown.replace(at, dataPath.size(), u"Assets");

    std::vector<std::u16string> result;
    std::vector<std::u16string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(baselib::TFiles::ToPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::u16string fileName = baselib::TFiles::FromPath(entry.path().filename());
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            // is_directory follows links, so a linked folder arrives here too; leaving it out
            // keeps a link to a parent from causing endless recursion.
            if (!entry.is_symlink(kindError))
                folders.push_back(folder + u"/" + fileName);
            continue;
        }
        // Matches anywhere in the name, so "a.meta.txt" is left out as well.
        if (fileName.find(u".meta") != std::u16string::npos)
            continue;
        if (!accepted.empty()) {
            const std::u16string extension = FileTable::Lower(baselib::TFiles::FromPath(entry.path().extension()));
            if (std::find(accepted.begin(), accepted.end(), extension) == accepted.end())
                continue;
        }
        result.push_back(shown + u"/" + fileName);
    }
    // Covers a folder that can't be opened and a listing that breaks off midway, so a partial list
    // is never returned.
    if (ec)
        lang::Throw<lang::DirectoryNotFoundException>(u"Could not find a part of the path \"" + folder + u"\"");
    if (recursive)
        for (const std::u16string& sub : folders) {
            // Recurses with the real path, since the shown one may not open from the current
            // folder. A folder's own files come before those of its sub-folders, otherwise in the
            // order the file system gives; an error below ends the whole call.
            std::vector<std::u16string> inner = GetFilePathListInDirectory(sub, onlyExtension, true);
            result.insert(result.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
        }
    return result;
}

std::vector<std::u16string> VellFileUtilities::GetFileNameListInDirectory(std::u16string_view directory)
{
    // The empty extension list means no filter.
    std::vector<std::u16string> names = GetFilePathListInDirectory(directory, u"", false);
    for (std::u16string& name : names)
        name = GetAssetNameFromPath(name);
    return names;
}

lang::Ref<platform::Texture2D> VellFileUtilities::LoadPNG(const std::u16string& filePath)
{
    auto texture = lang::MakeRef<platform::Texture2D>(2, 2, platform::TextureFormat::RGBA32, true, false);
    std::error_code ec;
    // A missing file, like an unreadable one below, leaves the small starting texture, so callers
    // get a texture object and not null.
    if (!fs::is_regular_file(baselib::TFiles::ToPath(filePath), ec))
        return texture;
    if (const std::optional<std::vector<uint8_t>> bytes = platform::TryReadFileBytes(filePath))
        texture->LoadImage(*bytes);
    return texture;
}

ConverterList& VellFileUtilities::convertersRead()
{
    // Built on the first call, so it does not depend on the start-up order of other statics.
    // Callers get the list itself: a change to it affects all later reads, but not writes, which
    // have their own list.
    static ConverterList list = WorldConverterList();
    return list;
}

ConverterList& VellFileUtilities::convertersWrite()
{
    static ConverterList list = WorldConverterList();
    return list;
}


} // namespace worldfiles
