/*
 * Names the files that make up a map, checks and registers new maps, and copies sample maps and
 * folder trees. A map is a folder, a name and one suffix per file, so every file path comes from
 * the same plain join; the lists of interiors, exteriors and patterns are loaded and saved through
 * their own entry types. CopySampleMapsToLocalStorage copies the files first and then merges the
 * sample entries into the lists. The existence check goes through JoinForRead, so a refused name
 * counts as missing.
 */
#include "worldfiles/files/Vell3DMapFileUtils.h"

#include "baselib/files/TFiles.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/resources/Resources.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <filesystem>

namespace worldfiles {

namespace fs = std::filesystem;

namespace {

// No separator is added, so a path that isn't empty has to end in a slash: "A/" and "town" give
// "A/town" plus the suffix, while "A" would give "Atown".
std::u16string Name(std::u16string_view path, std::u16string_view name, std::u16string_view suffix)
{
    std::u16string result;
    result.reserve(path.size() + name.size() + suffix.size());
    result.append(path).append(name).append(suffix);
    return result;
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

// A missing path becomes an empty view. The view points into the map entry, so it must not outlive
// it.
std::u16string_view PathOf(const VellEditorMapName& map) { return map.path ? std::u16string_view(*map.path) : std::u16string_view(); }
std::u16string_view NameOf(const VellEditorMapName& map) { return map.name ? std::u16string_view(*map.name) : std::u16string_view(); }

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. from must not be empty, since an empty text is found at every
    // position and the loop would not end; CopySampleFiles tests the map's path for that reason.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

template <class T>
bool HasName(const std::vector<T>& list, std::u16string_view name)
{
    // Entries without a name are passed over. The comparison is exact, so names that differ only
    // in case are different maps.
    for (const T& entry : list)
        if (entry.name && *entry.name == name)
            return true;
    return false;
}

template <class T>
std::vector<T> LoadSampleList(const std::u16string& file)
{
    bool loaded = false;
    // A list that yields no value becomes an empty one, so the copy goes on with no samples of
    // that kind.
    return VellFileUtilities::LoadJSON<std::vector<T>>(file, &loaded, false).value_or(std::vector<T> {});
}

// Writes, under the external rule, each file of the sample maps that the resource store holds.
template <class T>
void CopySampleFiles(const std::vector<T>& samples, std::u16string_view sampleFolder)
{
    for (const T& map : samples)
        for (const std::u16string& name : Vell3DMapFileUtils::GetAllVellMapFilesForAMap(map)) {
            // The sample's folder takes the place of the map's own; a map without a folder
            // has its name put under the sample folder.
            std::u16string resource = PathOf(map).empty() ? std::u16string(sampleFolder) + name : ReplaceAll(name, PathOf(map), sampleFolder);
            // The store's key has neither the resources folder nor the extension. With map folder
            // "A/" and sample folder "Assets/Resources/S/", the file "A/town.json" becomes
            // "Assets/Resources/S/town.json" and then "S/town".
            resource = ReplaceAll(std::move(resource), u"Assets/Resources/", u"");
            resource = ReplaceAll(std::move(resource), u".json", u"");
            // A file the store lacks is skipped without an error, so a sample may come with only
            // some of its files. The text is written under the map's own file name, not under the
            // sample folder.
            if (const auto asset = platform::Resources::Load<platform::TextAsset>(resource))
                VellFileUtilities::WriteJSON(name, asset->text(), true);
        }
}

} // namespace

const std::u16string& Vell3DMapFileUtils::mapSamplesDirectoryExteriors()
{
    // This value and the three below are built at the first call and then kept, so the returned
    // references stay valid.
    static const std::u16string value = std::u16string(mapSamplesDirectory) + u"Exteriors/";
    return value;
}

const std::u16string& Vell3DMapFileUtils::mapSamplesDirectoryInteriors()
{
    static const std::u16string value = std::u16string(mapSamplesDirectory) + u"Interiors/";
    return value;
}

const std::u16string& Vell3DMapFileUtils::mapSamplesInteriorsMapsFile()
{
    static const std::u16string value = std::u16string(mapSamplesDirectory) + u"uteMyMapsInterior.json";
    return value;
}

const std::u16string& Vell3DMapFileUtils::mapSamplesExteriorsMapsFile()
{
    static const std::u16string value = std::u16string(mapSamplesDirectory) + u"uteMyMapsExterior.json";
    return value;
}

// The functions in this group differ only in the suffix. They neither check the name nor look at
// the disk.
std::u16string Vell3DMapFileUtils::GetMapMainJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, MainSuffix); }
std::u16string Vell3DMapFileUtils::GetMapInfosJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, InfosSuffix); }
std::u16string Vell3DMapFileUtils::GetMapLayersJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, LayersSuffix); }
std::u16string Vell3DMapFileUtils::GetMapVellInfosJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, VellInfosSuffix); }
std::u16string Vell3DMapFileUtils::GetMapPartitionJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, PartitionSuffix); }
std::u16string Vell3DMapFileUtils::GetMapDoorsJSON(std::u16string_view path, std::u16string_view name) { return Name(path, name, DoorsSuffix); }
std::u16string Vell3DMapFileUtils::GetFullPathZipFromAppData(std::u16string_view path, std::u16string_view name) { return Name(path, name, ZipSuffix); }

// The overloads taking an entry treat a missing path or name as empty text, so an entry with
// neither gives just the suffix.
std::u16string Vell3DMapFileUtils::GetMapMainJSON(const VellEditorMapName& map) { return GetMapMainJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetMapInfosJSON(const VellEditorMapName& map) { return GetMapInfosJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetMapLayersJSON(const VellEditorMapName& map) { return GetMapLayersJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetMapVellInfosJSON(const VellEditorMapName& map) { return GetMapVellInfosJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetMapPartitionJSON(const VellEditorMapName& map) { return GetMapPartitionJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetMapDoorsJSON(const VellEditorMapName& map) { return GetMapDoorsJSON(PathOf(map), NameOf(map)); }
std::u16string Vell3DMapFileUtils::GetFullPathZipFromAppData(const VellEditorMapName& map) { return GetFullPathZipFromAppData(PathOf(map), NameOf(map)); }

std::vector<std::u16string> Vell3DMapFileUtils::GetAllVellMapFilesForAMap(const VellEditorMapName& map)
{
    return GetAllVellMapFilesForAMap(PathOf(map), NameOf(map));
}

bool Vell3DMapFileUtils::AllFileExistForMap(const VellEditorMapName& map) { return AllFileExistForMap(PathOf(map), NameOf(map)); }

std::u16string Vell3DMapFileUtils::GetFullPathZipFromStreamingAsset(std::u16string_view mapName)
{
    // The level name comes from the native core: it may only name a file of that folder.
    if (!IsSafeComponent(mapName)) {
        // A refusal is logged and answered with an empty string, which callers have to tell apart
        // from a real path.
        platform::Debug::LogError(u"Refused the level name \"" + std::u16string(mapName) + u"\": it is no plain file name");
        return {};
    }
    return platform::Application::streamingAssetsPath() + u"/Assets/" + std::u16string(mapName) + std::u16string(ZipSuffix);
}

std::vector<std::u16string> Vell3DMapFileUtils::GetAllVellMapFilesForAMap(std::u16string_view path, std::u16string_view name)
{
    // The doors file and the zip are not in this set, so AllFileExistForMap doesn't ask for them
    // and CopySampleFiles doesn't copy them.
    return { GetMapMainJSON(path, name), GetMapInfosJSON(path, name), GetMapLayersJSON(path, name), GetMapVellInfosJSON(path, name),
             GetMapPartitionJSON(path, name) };
}

bool Vell3DMapFileUtils::AllFileExistForMap(std::u16string_view path, std::u16string_view name)
{
    for (const std::u16string& file : GetAllVellMapFilesForAMap(path, name)) {
        // The map's paths are relative, so they are looked up under the persistent data folder. A
        // refused one is logged by JoinForRead and makes the answer false.
        const std::optional<std::u16string> full = JoinForRead(platform::Application::persistentDataPath(), file);
        std::error_code ec;
        // With the error code a file that can't be examined counts as missing instead of throwing,
        // and a folder of the same name doesn't count as the file. The first missing file ends the
        // check.
        if (!full || !fs::is_regular_file(baselib::TFiles::ToPath(*full), ec))
            return false;
    }
    return true;
}

bool Vell3DMapFileUtils::IsCorrectMapName(baselib::NullableText name)
{
    // Missing and empty names are turned away first, because the tests below read the text.
    if (!name || name->empty()) {
        platform::Debug::Log(u"map name cannot be empty");
        return false;
    }
    // Each of the three lists is searched for anywhere in the name, not only at its start or end.
    // The first hit logs its message and ends the check.
    for (std::u16string_view symbol : mapFileForbiddenSymbols)
        if (Contains(*name, symbol)) {
            platform::Debug::LogWarning(u"Warning: empty spaces or symbols: \" : / $ : . ");
            return false;
        }
    for (std::u16string_view built : mapFileExtensionsWithBuilt)
        if (Contains(*name, built)) {
            platform::Debug::Log(u"map name cannot contains: " + std::u16string(built));
            return false;
        }
    // A longer name that merely contains one of these words is refused as well.
    for (std::u16string_view word : mapFileForbiddenWords)
        if (Contains(*name, word)) {
            platform::Debug::Log(u"map name cannot be: " + std::u16string(word));
            return false;
        }
    return true;
}

std::u16string Vell3DMapFileUtils::GetFinalFieldNameWithJsonRemovedFields(std::u16string_view str)
{
    std::u16string result(str);
    for (std::u16string_view symbol : jsonForbiddenSymbols) {
        // An empty symbol would be found at the same place again and again with nothing erased, so
        // the inner loop would never end.
        if (symbol.empty())
            continue;
        // After an erase the following text moves to the same position, so the search resumes
        // there and not one further. For ":" in "a::b" the first pass leaves "a:b", the second
        // finds the next colon at 1 again and leaves "ab".
        for (size_t at = result.find(symbol); at != std::u16string::npos; at = result.find(symbol, at))
            result.erase(at, symbol.size());
    }
    return result;
}

bool Vell3DMapFileUtils::CreateNewMap(const std::u16string& name, bool mapForInterior, bool pattern)
{
    // pattern takes precedence: when it is set, mapForInterior is not looked at. Each kind has its
    // own list and is checked against that one only, so an interior and an exterior may share a
    // name.
    if (pattern) {
        if (CheckIfPatternExists(name)) {
            platform::Debug::Log(u"Error: Map with this name already exists or map name is empty.");
            return false;
        }
        // The whole list is loaded, extended by one entry and saved again, so a change made to the
        // stored list between the load and the save would be lost.
        std::vector<VellEditorPatternName> list = VellEditorPatternName::LoadVellEditorPatternName();
        // The stored folder ends in a slash, as the file name functions need. Only the list entry
        // is made here; the map's own files are not written.
        list.emplace_back(name, DirUtils::patternsDirectory());
        VellEditorPatternName::SaveVellEditorPatternName(list);
        return true;
    }
    if (mapForInterior) {
        if (CheckIfMapInteriorExists(name)) {
            platform::Debug::Log(u"Error: Map with this name already exists or map name is empty, name=" + name);
            return false;
        }
        // Same sequence as for patterns, with the interiors' list and folder.
        std::vector<VellEditorMapInteriorName> list = VellEditorMapInteriorName::LoadVellEditorMapInteriorName();
        list.emplace_back(name, DirUtils::interiorsDirectory());
        VellEditorMapInteriorName::SaveVellEditorMapInteriorName(list);
        return true;
    }
    // Exteriors are the remaining case, reached when neither flag is set.
    if (CheckIfMapExteriorExists(name)) {
        platform::Debug::Log(u"Error: Map with this name already exists or map name is empty.");
        return false;
    }
    std::vector<VellEditorMapExteriorName> list = VellEditorMapExteriorName::LoadVellEditorMapExteriorName();
    list.emplace_back(name, DirUtils::exteriorsDirectory());
    VellEditorMapExteriorName::SaveVellEditorMapExteriorName(list);
    return true;
}

bool Vell3DMapFileUtils::CheckIfMapInteriorExists(std::u16string_view name)
{
    // The list is loaded anew at each call, so the answer reflects what is stored and not an
    // earlier copy. A caller testing many names pays for one load per name.
    return HasName(VellEditorMapInteriorName::LoadVellEditorMapInteriorName(), name);
}

bool Vell3DMapFileUtils::CheckIfMapExteriorExists(std::u16string_view name)
{
    return HasName(VellEditorMapExteriorName::LoadVellEditorMapExteriorName(), name);
}

bool Vell3DMapFileUtils::CheckIfPatternExists(std::u16string_view name) { return HasName(VellEditorPatternName::LoadVellEditorPatternName(), name); }

void Vell3DMapFileUtils::CopySampleMapsToLocalStorage()
{
    // Both sample lists are read before anything is written, as they serve twice: to find the
    // files and to extend the local lists.
    const auto exteriors = LoadSampleList<VellEditorMapExteriorName>(mapSamplesExteriorsMapsFile());
    const auto interiors = LoadSampleList<VellEditorMapInteriorName>(mapSamplesInteriorsMapsFile());
    CopySampleFiles(exteriors, mapSamplesDirectoryExteriors());
    CopySampleFiles(interiors, mapSamplesDirectoryInteriors());
    // The local lists are extended last, so an exception during the copying leaves them as they
    // were instead of listing maps whose files never arrived. Stored entries go in as the first
    // list and samples as the second; keep that order when changing the call.
    VellEditorMapExteriorName::SaveVellEditorMapExteriorName(
        MergeTwoVellEditorMapNameLists(VellEditorMapExteriorName::LoadVellEditorMapExteriorName(), exteriors));
    VellEditorMapInteriorName::SaveVellEditorMapInteriorName(
        MergeTwoVellEditorMapNameLists(VellEditorMapInteriorName::LoadVellEditorMapInteriorName(), interiors));
}

void Vell3DMapFileUtils::Copy(const std::u16string& sourceDirectory, const std::u16string& targetDirectory)
{
    const fs::path source = baselib::TFiles::ToPath(sourceDirectory);
    const fs::path target = baselib::TFiles::ToPath(targetDirectory);
    std::error_code ec;
    // A folder that already exists is no error, so a copy can be made over an earlier one. The
    // target is created before the source is read, hence it exists even when the source turns out
    // to be missing.
    fs::create_directories(target, ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not create the folder " + targetDirectory + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
    // Subfolders are collected and copied after the loop, so the iterator of this folder is closed
    // before the recursion starts and only one folder is open at a time, however deep the tree.
    std::vector<fs::path> folders;
    // A failure to open or advance the iterator ends the loop through ec and is raised after it;
    // without that later test a partly read folder would look like a complete copy.
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        if (entry.is_symlink(ec) && entry.is_directory(ec))
            continue; // a link to a folder could lead back into the tree
        if (entry.is_directory(ec)) {
            folders.push_back(entry.path());
            continue;
        }
        const std::u16string fileName = baselib::TFiles::FromPath(entry.path().filename());
        platform::Debug::Log(u"Copying =" + baselib::TFiles::FromPath(fs::absolute(target)) + u" to=" + fileName);
        // The copy has its own error code so that its result isn't mixed with the iterator's.
        std::error_code copyError;
        // Existing files are overwritten, and a link to a file is copied as the file it points to.
        // A failure throws at once and leaves the files copied so far in place.
        fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing, copyError);
        if (copyError)
            lang::Throw<lang::IOException>(u"Could not copy " + baselib::TFiles::FromPath(entry.path()) + u": "
                                           + lang::text::DecodeUtf8Lossy(copyError.message()));
    }
    if (ec)
        lang::Throw<lang::DirectoryNotFoundException>(u"Could not read the folder " + sourceDirectory + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
    // Each subfolder goes to the folder of the same name under the target: copying "S" to "T"
    // sends "S/a/b" to "T/a/b". An empty subfolder is still created, by the call made for it.
    for (const fs::path& folder : folders)
        Copy(baselib::TFiles::FromPath(folder), baselib::TFiles::FromPath(target / folder.filename()));
}

} // namespace worldfiles
