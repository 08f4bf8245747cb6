/*
 * Fills and queries one shared catalogue of game files, kept in a function-local state object.
 * Init walks the two root folders through ParseFolder, which hands each archive it meets to
 * ParseZip; these add straight to the table, while files created later go through
 * InsertResourceObject, which links objects of one name as alternatives. Lookups reduce a name to
 * its bare file name, fetch the table's entry and then, if the name carries a folder, may choose
 * an alternative instead. The stream methods build on those lookups and let the found object open
 * its own data, with optional calls to TFileDownload. Paths are stored with their final separator,
 * so the code joins path and name directly.
 */
#include "baselib/resources/TResourceFunctions.h"

#include "baselib/resources/TResourceFileLink.h"

#include "baselib/TString.h"
#include "baselib/files/StreamingAssetsReader.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/TFileDownload.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace baselib {

namespace fs = std::filesystem;

namespace {

// The state behind the static methods. The table and the image list stay unset until their
// accessors are first called, so an empty Catalogue costs little and can stand for the condition
// before Init. The emoticon names are kept in lower case and without duplicates.
struct Catalogue {
    std::optional<THashList<TResourceObject>> table;
    std::optional<TStringList> images;
    std::vector<std::u16string> emoticons;
};

Catalogue& State()
{
    // Built on the first call, so code that runs during static initialisation elsewhere can
    // already reach it.
    static Catalogue catalogue;
    return catalogue;
}

// ToLower returns a temporary and View looks into it, so the text is copied into a string of its
// own before the expression ends.
std::u16string Lower(std::u16string_view s) { return std::u16string(TString(s).ToLower()->View()); }

std::u16string WithSeparator(std::u16string folder)
{
    // An empty folder also gets a separator. Callers rely on the result ending in exactly the
    // character after which a file name can be appended.
    if (folder.empty() || folder.back() != TFiles::fileseparator)
        folder.push_back(TFiles::fileseparator);
    return folder;
}

// is_directory follows links, so a link to a folder passes the first test and is held back by the
// second. In ListFolder such a link then fails is_regular_file as well and is dropped, whereas a
// link to a regular file is still listed as a file.
bool IsFolderNotLink(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_directory(ec) && !entry.is_symlink(ec);
}

// Sorts entries of one folder by their file names, each name taken once.
void SortByName(std::vector<fs::directory_entry>& entries)
{
    // A directory iterator gives entries in no specified order, and the order of cataloguing
    // decides between equal names, so it has to be fixed here. Names are compared by code unit:
    // "B.txt" (0x42) comes before "a.txt" (0x61).
    std::vector<std::pair<fs::path::string_type, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.emplace_back(entries[i].path().filename().native(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<fs::directory_entry> sorted;
    sorted.reserve(entries.size());
    // Each index occurs once in the keys, so each entry is moved from exactly once.
    for (const auto& key : keys)
        sorted.push_back(std::move(entries[key.second]));
    entries = std::move(sorted);
}

// Files and folders of one folder, each sorted by name (files only when asked for); false
// when it cannot be listed.
bool ListFolder(const fs::path& folder, std::vector<fs::directory_entry>* files, std::vector<fs::directory_entry>& folders)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return false;
        // The error code overloads report a failed query as false instead of throwing, so an entry
        // whose type cannot be read does not end the listing with an exception.
        if (IsFolderNotLink(*it))
            folders.push_back(*it);
        else if (files != nullptr && it->is_regular_file(ec))
            files->push_back(*it);
    }
    if (files != nullptr)
        SortByName(*files);
    SortByName(folders);
    return true;
}

// A name without an extension is never an archive, whatever the extension list holds.
bool IsArchiveExtension(std::u16string_view ext) { return !ext.empty() && TFiles::zipexts().Contains(ext); }

// Visits the folder trees only to log those that cannot be listed; it catalogues nothing. An
// explicit stack replaces recursion, so deep trees do not use up the call stack.
void ReadabilityWalk(const std::vector<std::u16string>& roots)
{
    std::vector<std::u16string> stack(roots.begin(), roots.end());
    std::set<fs::path> seen;
    while (!stack.empty()) {
        const std::u16string folder = stack.back();
        stack.pop_back();
        if (!TFiles::FileIsFolder(folder))
            continue;
        std::error_code ec;
        // The canonical path resolves links and dot parts, so a folder reached by two routes, for
        // instance when one root lies inside the other, is listed and reported once.
        const fs::path canonical = fs::canonical(TFiles::ToPath(folder), ec);
        if (ec || !seen.insert(canonical).second)
            continue;
        std::vector<fs::directory_entry> folders;
        if (!ListFolder(TFiles::ToPath(folder), nullptr, folders)) {
            platform::Debug::LogError(u"Directory " + folder + u" couldn't be read");
            continue;
        }
        for (const auto& f : folders)
            stack.push_back(TFiles::FromPath(f.path()));
    }
}

} // namespace

// Creates the table on first use. The reference stays good until ResetForTests, which destroys the
// table, so it must not be kept across that call.
THashList<TResourceObject>& TResourceFunctions::resourceobjects()
{
    Catalogue& s = State();
    if (!s.table)
        s.table.emplace();
    return *s.table;
}

const TStringList& TResourceFunctions::imagefileextensions()
{
    Catalogue& s = State();
    // One comma-separated text fills the list. Extensions carry their leading dot, the form in
    // which IsImageFile looks them up.
    if (!s.images)
        s.images.emplace(u".png,.dds,.gif,.mng,.jp2,.jpg,.jpeg,.tga,.bmp,.dib");
    return *s.images;
}

const std::vector<std::u16string>& TResourceFunctions::emoticonfiles() { return State().emoticons; }

void TResourceFunctions::ResetForTests() { State() = Catalogue {}; }

void TResourceFunctions::Init()
{
    // The table is made first and the stream reader installed before any folder is read. The
    // streaming folder is parsed before the user folder, and this order must stay: it lets a user
    // file take the place of a shipped file of the same name.
    resourceobjects();
    StreamingAssetsReader::InstallAsStreamReader();
    const std::u16string streaming = TFiles::NormaliseSeparators(platform::Application::streamingAssetsPath());
    ReadabilityWalk({ TFiles::NormaliseSeparators(platform::Application::persistentDataPath()), streaming });
    if (TFiles::FileIsFolder(streaming))
        ParseFolder(streaming);
    ParseFolder(TFiles::baseuserfolder());
}

// Catalogues the files of one folder, then calls itself for each subfolder, so files deeper in the
// tree are added after those above them. A folder that cannot be listed is left out without a
// message here; ReadabilityWalk does the logging.
void TResourceFunctions::ParseFolder(const std::u16string& folder)
{
    std::vector<fs::directory_entry> files, folders;
    if (!ListFolder(TFiles::ToPath(folder), &files, folders))
        return;
    // Stored as the path of each object in this folder. GetStream, GetSize and GetGameFile append
    // the name to it with nothing between, so the final separator is required.
    const std::u16string prefix = WithSeparator(TFiles::NormaliseSeparators(folder));
    for (const auto& f : files) {
        const std::u16string name = TFiles::FromPath(f.path().filename());
        const std::u16string ext = TFiles::ExtractFileExt(name);
        if (ext == u".meta" || name == u".DS_Store")
            continue;
        auto obj = lang::MakeRef<TResourceObject>(name);
        obj->path = prefix;
        obj->modtime = TFiles::GetUTCFileModTime(prefix + name);
        resourceobjects().AddObject(obj);
        if (std::u16string_view(name).starts_with(emoticonstart) && IsImageFile(name)) {
            // GetEmoticonFilename searches these names by prefix, so they are stored in one case.
            // The search before the insertion keeps a name found in several folders from being
            // listed twice.
            const std::u16string lowered = Lower(name);
            auto& emoticons = State().emoticons;
            if (std::find(emoticons.begin(), emoticons.end(), lowered) == emoticons.end())
                emoticons.push_back(lowered);
        }
        // The archive itself is already in the catalogue at this point, so it can be found by name
        // even if ParseZip fails to open it.
        if (IsArchiveExtension(ext))
            ParseZip(obj);
    }
    for (const auto& sub : folders)
        ParseFolder(TFiles::FromPath(sub.path()));
}

// Opens an archive and catalogues its entries as objects of their own. Their paths run through the
// archive's file name: the entry "img/x.png" of "D/a.zip" gets the path "D/a.zip/img/" and the
// name "x.png".
void TResourceFunctions::ParseZip(const lang::Ref<TResourceObject>& archive)
{
    const std::u16string full = archive->path + archive->Name().value_or(u"");
    platform::Debug::Log(u"ParseZip " + full);
    std::unique_ptr<ZipArchive> opened = ZipArchive::Open(full);
    if (!opened)
        return; // the archive's own entry stays catalogued; the build goes on
    // The archive object owns the opened file and keeps it, so GetStream on an entry can read
    // without opening it again.
    archive->zipFile = std::move(opened);
    // Entries of one folder usually follow each other: their path is made once.
    std::u16string lastInner;
    // The right path for entries at the archive's top level, which matches the empty lastInner;
    // the first such entry needs no rebuild.
    std::u16string lastPath = full + TFiles::fileseparator;
    for (const ZipArchive::Entry& e : archive->zipFile->Entries()) {
        if (e.isFolder)
            continue;
        const size_t slash = e.name.rfind(u'/');
        const std::u16string name = slash == std::u16string::npos ? e.name : e.name.substr(slash + 1);
        const std::u16string inner = slash == std::u16string::npos ? std::u16string() : e.name.substr(0, slash);
        const std::u16string ext = TFiles::ExtractFileExt(name);
        // Archives inside archives are neither catalogued nor opened. The __MACOSX test uses the
        // whole entry name because that folder stands at the start of the path.
        if (name.empty() || ext == u".meta" || name == u".DS_Store" || std::u16string_view(e.name).starts_with(u"__MACOSX") || IsArchiveExtension(ext))
            continue;
        if (inner != lastInner) {
            lastPath = full + TFiles::fileseparator;
            if (!inner.empty()) {
                lastPath += TFiles::NormaliseSeparators(inner);
                lastPath += TFiles::fileseparator;
            }
            lastInner = inner;
        }
        auto obj = lang::MakeRef<TResourceObject>(name);
        obj->path = lastPath;
        // The full name inside the archive, folders included. GetStream uses it to find the entry
        // again when no index is known.
        obj->_entryname = e.name;
        obj->SetZipContainer(archive);
        // The size field is 32 bits wide, so larger values are clamped: 3000000000 bytes are
        // stored as 2147483647. Without this the cast would give a negative size.
        obj->SetSizeInZip(static_cast<int32_t>(std::min<uint64_t>(e.size, INT32_MAX)));
        obj->modtime = e.modtime;
        obj->zipEntryIndex = e.index;
        // The archive lists its entries by weak reference so that ClearZip can find them; the
        // catalogue gets the object in the next step.
        archive->AddZipFile(obj);
        resourceobjects().AddObject(obj);
    }
}

// Gives the key under which a name is catalogued: an escaped form of the whole text for a URL,
// otherwise the part after the folder. FindLevelFileResource applies the same rule and the two
// must agree.
std::u16string TResourceFunctions::GetFindFileName(std::u16string_view filename)
{
    if (filename.find(TFiles::urlidentifier) != std::u16string_view::npos)
        return TFiles::EscapedFilename(filename);
    return TFiles::ExtractFilename(filename);
}

lang::Ref<TResourceObject> TResourceFunctions::GetLevelFileResource(std::u16string_view name)
{
    TResourceObject* entry = FindLevelFileResource(name);
    // Turns the borrowed pointer into a counted reference through the object's own control block,
    // so the caller keeps the entry alive even if the catalogue drops it.
    return entry ? std::static_pointer_cast<TResourceObject>(entry->shared_from_this()) : nullptr;
}

TResourceObject* TResourceFunctions::FindLevelFileResource(std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    // The common case, a plain name or path, is looked up without copying it.
    std::u16string escaped;
    // Views either the caller's text or the local escaped string, which is declared outside the
    // branch so that it outlives the lookup.
    std::u16string_view key;
    if (name.find(TFiles::urlidentifier) != std::u16string_view::npos) {
        escaped = TFiles::EscapedFilename(name);
        key = escaped;
    } else {
        key = TFiles::ExtractFilenameView(name);
    }
    TResourceObject* entry = resourceobjects().TryGetObjectIgnoreCase(NullableText(key));
    if (!entry)
        return nullptr;
    if (!dontautocreate && !TFileNameScan::filescan && entry->GetCheckUserVersion()) {
        entry->SetCheckUserVersion(false);
        lang::Throw<lang::NotImplementedException>();
    }
    TList<lang::Ref<TResourceObject>>* alts = entry->GetAlternatives();
    // The folder of a relative name can select an archive: for "packa/x.png" the folder becomes
    // "packa", and an alternative whose container has that identifier is returned. Absolute names
    // skip this, as GetLevelFileResourceAbsPath compares their paths itself.
    if (alts != nullptr && !TFiles::HasAbsolutePath(name)) {
        // The folder is lowered and stripped of final separators, then compared exactly, so an
        // identifier must be in lower case and without a separator to match.
        std::u16string folder = Lower(TFiles::ExtractFilepath(name));
        while (!folder.empty() && TFiles::IsSeparator(folder.back()))
            folder.pop_back();
        const lang::Ref<TResourceObject> zip = entry->GetZipContainer();
        if (!folder.empty() && (!zip || zip->GetZipIdentifier() != folder))
            for (const auto& alt : alts->Items())
                if (const auto altZip = alt->GetZipContainer(); altZip && altZip->GetZipIdentifier() == folder)
                    return alt.get();
    }
    // Reached also when no alternative fits the folder: the folder is a preference, and the
    // primary entry is still returned.
    return entry;
}

// Joins path and name of the found entry, or gives an empty string when there is none. For an
// entry made by ParseZip the result runs through the archive file, so it is no plain path on disk.
std::u16string TResourceFunctions::GetGameFile(std::u16string_view filename, bool)
{
    const auto entry = GetLevelFileResource(filename);
    return entry ? entry->path + entry->Name().value_or(u"") : std::u16string();
}

bool TResourceFunctions::GameFileExists(std::u16string_view filename) { return FindLevelFileResource(filename) != nullptr; }

uint32_t TResourceFunctions::GetResourceModTime(std::u16string_view filename)
{
    const auto entry = TFiles::HasAbsolutePath(filename) ? GetLevelFileResourceAbsPath(filename) : GetLevelFileResource(filename);
    // Zero stands for a name that is not catalogued.
    return entry ? entry->modtime : 0;
}

// Finds by bare name, then demands the exact folder, first of the primary entry and then of its
// alternatives. A file of the same name elsewhere gives null, unlike GetLevelFileResource, which
// would return it. The comparison is by character, so case and separators must be those of the
// stored path.
lang::Ref<TResourceObject> TResourceFunctions::GetLevelFileResourceAbsPath(std::u16string_view fullfilename)
{
    if (fullfilename.empty())
        return nullptr;
    const auto entry = GetLevelFileResource(fullfilename);
    if (!entry)
        return nullptr;
    const std::u16string folder = TFiles::ExtractFilepath(fullfilename);
    if (entry->path == folder)
        return entry;
    if (auto* alts = entry->GetAlternatives())
        for (const auto& alt : alts->Items())
            if (alt->path == folder)
                return alt;
    return nullptr;
}

// Common core of the stream getters. With alwayscreate a name that is not catalogued gives an
// empty stream instead of null; path is written only when an entry is found, so the caller's value
// otherwise stays.
lang::Ref<TStream> TResourceFunctions::StreamOf(std::u16string_view filename, std::u16string* path, bool alwayscreate, bool requestdownload)
{
    const auto entry = TFiles::HasAbsolutePath(filename) ? GetLevelFileResourceAbsPath(filename) : GetLevelFileResource(filename);
    if (entry) {
        // Called for its effect: it passes an archive entry's name to TFileDownload. The result is
        // always true and needs no test.
        entry->CanBeLoaded();
        if (requestdownload)
            TFileDownload::Update(entry->Name().value_or(u""));
        if (path != nullptr)
            *path = entry->path;
        return entry->GetStream();
    }
    if (requestdownload)
        TFileDownload::Download(filename);
    return alwayscreate ? lang::MakeRef<TStream>() : nullptr;
}

lang::Ref<TStream> TResourceFunctions::GetResourceStream(std::u16string_view filename, bool alwayscreate, bool requestdownload)
{
    return StreamOf(filename, nullptr, alwayscreate, requestdownload);
}

lang::Ref<TStream> TResourceFunctions::GetResourceStreamWithFullPath(std::u16string_view filename, std::u16string& path, bool alwayscreate, bool requestdownload)
{
    return StreamOf(filename, &path, alwayscreate, requestdownload);
}

lang::Ref<TStringList> TResourceFunctions::GetResourceStreamAsList(std::u16string_view filename, bool alwayscreate, bool requestdownload)
{
    // Passes false for alwayscreate so that a missing file comes back as null and can be told from
    // an empty one; the caller's own choice is applied to the list below.
    const auto stream = GetResourceStream(filename, false, requestdownload);
    if (!stream)
        return alwayscreate ? lang::MakeRef<TStringList>() : nullptr;
    auto list = lang::MakeRef<TStringList>();
    list->LoadFromStream(stream.get());
    return list;
}

// Reads straight from the given path without consulting the catalogue, so it also serves files
// that were never catalogued. The returned stream is never null.
lang::Ref<TStream> TResourceFunctions::ForceGetResourceStream(const std::u16string& fullPathFilename)
{
    auto stream = lang::MakeRef<TStream>();
    stream->LoadFromFile(fullPathFilename);
    return stream;
}

bool TResourceFunctions::memcmp(std::u16string_view str1, int32_t start1, std::u16string_view str2, int32_t start2, int32_t length)
{
    // The offsets are widened before they are added, because the sum of two int32_t values could
    // overflow: 2147483647 + 10 no longer fits. A range outside either string compares as unequal,
    // and a length of 0 inside both as equal.
    if (start1 < 0 || start2 < 0 || length < 0 || size_t(start1) + size_t(length) > str1.size() || size_t(start2) + size_t(length) > str2.size())
        return false;
    return str1.substr(size_t(start1), size_t(length)) == str2.substr(size_t(start2), size_t(length));
}

// Matches text against a pattern in which a star stands for any run of characters, also an empty
// one; case counts. For "abc" and "a*c" the segment "a" moves the place to 1, the star lets "c" be
// searched from there and found at 2, and the place ends at 3, the full length, so it matches.
bool TResourceFunctions::PatternMatches(std::u16string_view filename, std::u16string_view pattern)
{
    size_t at = 0;   // place in the name
    size_t p = 0;    // place in the pattern
    bool star = false;
    while (p < pattern.size()) {
        if (pattern[p] == u'*') {
            star = true;
            ++p;
            continue;
        }
        const size_t end = std::min(pattern.find(u'*', p), pattern.size());
        const std::u16string_view segment = pattern.substr(p, end - p);
        if (star) {
            const size_t found = filename.find(segment, at);
            if (found == std::u16string_view::npos)
                return false;
            at = found + segment.size();
        } else {
            // Only a segment at the very start of the pattern has no star before it, so it must
            // stand at the start of the name.
            if (filename.substr(at, segment.size()) != segment)
                return false;
            at += segment.size();
        }
        star = false;
        p = end;
    }
    // A final star accepts whatever is left of the name; otherwise the last segment must have
    // ended exactly at its end.
    return star || at == filename.size();
}

std::vector<lang::Ref<TResourceObject>> TResourceFunctions::GetMatchingResourceObjects(std::u16string_view pattern, int32_t maxcount, bool)
{
    std::vector<lang::Ref<TResourceObject>> out;
    if (maxcount <= 0 || pattern.empty())
        return out;
    // The table holds only the primary object of a name, so the alternatives have to be gathered
    // from it.
    auto addWithAlternatives = [&](const lang::Ref<TResourceObject>& entry) {
        out.push_back(entry);
        if (auto* alts = entry->GetAlternatives())
            for (const auto& alt : alts->Items()) {
                if (static_cast<int32_t>(out.size()) >= maxcount)
                    break;
                out.push_back(alt);
            }
    };
    // Without a star one hash lookup replaces the walk over the table. This path ignores case,
    // while names tested by PatternMatches must agree in case.
    if (pattern.find(u'*') == std::u16string_view::npos) {
        if (const auto entry = GetLevelFileResource(pattern))
            addWithAlternatives(entry);
        return out;
    }
    resourceobjects().ForEach([&](const lang::Ref<TResourceObject>& entry) {
        if (PatternMatches(entry->Name().value_or(u""), pattern))
            addWithAlternatives(entry);
    });
    return out;
}

std::vector<std::u16string> TResourceFunctions::GetFilesForPattern(std::u16string_view pattern, int32_t flags)
{
    std::vector<std::u16string> out;
    const std::u16string file = TFiles::ExtractFilename(pattern);
    if (file.empty())
        return out;
    const std::u16string folder = TFiles::NormaliseSeparators(TFiles::ExtractFilepath(pattern));
    const std::u16string first = TFiles::basedatafolder() + folder;
    const std::u16string second = TFiles::baseuserfolder() + folder;
    // ".." in the folder part must not reach outside the base folders.
    if (folder.find(u"..") != std::u16string::npos
        && !(TFiles::IsInsideFolder(first, TFiles::basedatafolder()) && TFiles::IsInsideFolder(second, TFiles::baseuserfolder()))) {
        platform::Debug::LogWarning(u"GetFilesForPattern refused a folder outside the base folders: " + std::u16string(pattern));
        return out;
    }
    const bool subfolders = (flags & 2) != 0;
    auto listed = [&](const std::u16string& entryPath, const std::u16string& base, const std::u16string& inFolder) -> std::optional<std::u16string> {
        if (!std::u16string_view(entryPath).starts_with(inFolder))
            return std::nullopt;
        // The path is known to start with the folder, so equal lengths mean equal paths and a
        // longer one lies in a subfolder.
        if (!subfolders && entryPath.size() != inFolder.size())
            return std::nullopt;
        return entryPath.substr(base.size());
    };
    for (const auto& entry : GetMatchingResourceObjects(file, 10000, false)) {
        const std::u16string name = entry->Name().value_or(u"");
        if (auto rel = listed(entry->path, TFiles::basedatafolder(), first))
            out.push_back(*rel + name);
        else if (TFiles::basedatafolder() != TFiles::baseuserfolder())
            if (auto relUser = listed(entry->path, TFiles::baseuserfolder(), second))
                out.push_back(*relUser + name);
    }
    return out;
}

bool TResourceFunctions::IsImageFile(std::u16string_view filename)
{
    const std::u16string ext = TFiles::ExtractFileExt(filename);
    return !ext.empty() && imagefileextensions().Contains(ext);
}

// Returns the first catalogued name that begins with the prefix and the key: 'a' finds
// "emoticon_a.png" but also "emoticon_ab.png" if that came first. The stored names are in lower
// case, so a letter key must be too. Empty when nothing fits.
std::u16string TResourceFunctions::GetEmoticonFilename(char16_t iconkey)
{
    std::u16string start(emoticonstart);
    start.push_back(iconkey);
    for (const auto& name : State().emoticons)
        if (std::u16string_view(name).starts_with(start))
            return name;
    return {};
}

// Catalogues a file that exists on disk; null when its size and time cannot be read. The size is
// not stored, since GetSize asks the disk again.
lang::Ref<TResourceObject> TResourceFunctions::NewResourceObject(std::u16string_view fullfilename)
{
    int64_t size = 0;
    uint32_t modtime = 0;
    if (!TFiles::GetFileSizeAndTime(fullfilename, size, modtime))
        return nullptr;
    return CreateFileResource(TFiles::ExtractFilepath(fullfilename), TFiles::ExtractFilename(fullfilename), size, modtime);
}

lang::Ref<TResourceObject> TResourceFunctions::CreateFileResource(std::u16string_view folder, std::u16string_view filename, int64_t, uint32_t modtime)
{
    const std::u16string ext = TFiles::ExtractFileExt(filename);
    // Files with these extensions are refused before an object is made, so the catalogue stays
    // unchanged and the caller gets null.
    if (ext == u".opake" || ext == encfileext)
        return nullptr;
    auto obj = lang::MakeRef<TResourceObject>(std::u16string(filename));
    obj->path = std::u16string(folder);
    obj->modtime = modtime;
    InsertResourceObject(obj);
    if (ext == u".zip")
        TFileNameScan::ScanZipResource(obj);
    return obj;
}

// Unlike the overload above it can take over an existing object, accepts encoded files and scans
// archives of each listed extension. When an object is passed in it keeps its name, and filename
// supplies just the extension.
lang::Ref<TResourceObject> TResourceFunctions::CreateFileResource(lang::Ref<TResourceObject> obj, std::u16string_view folder, std::u16string_view filename, uint32_t modtime)
{
    if (!obj)
        obj = lang::MakeRef<TResourceObject>(std::u16string(filename));
    obj->path = std::u16string(folder);
    obj->modtime = modtime;
    const std::u16string ext = TFiles::ExtractFileExt(filename);
    if (ext == TFiles::zipexts()[0] || ext == encfileext)
        obj->SetEncoded(true);
    InsertResourceObject(obj);
    if (IsArchiveExtension(ext))
        TFileNameScan::ScanZipResource(obj);
    return obj;
}

void TResourceFunctions::UpdateSceneObjectsForFile(std::u16string_view filename)
{
    std::u16string name = TFiles::StripFileName(filename);
    if (name.ends_with(encfileext))
        name.resize(name.size() - encfileext.size());
    TResourceFileLink::InvokeUpdate(name);
}

// Adds an object without losing one of the same name. If the existing entry has time 100 and the
// new one 200, AddAlternative puts the new one in the table and the old one in its list of
// alternatives; with the times reversed the table stays as it is.
void TResourceFunctions::InsertResourceObject(const lang::Ref<TResourceObject>& obj)
{
    const auto name = lang::deref(obj).Name();
    const auto existing = resourceobjects().GetObjectIgnoreCase(name ? NullableText(*name) : std::nullopt);
    if (existing)
        existing->AddAlternative(obj);
    else
        resourceobjects().AddObject(obj);
}

} // namespace baselib
