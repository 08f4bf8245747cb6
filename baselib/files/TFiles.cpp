/*
 * Keeps the base folders in one shared state that fills on first read, and offers the name and
 * disk functions used around them. The functions that split, lower-case or escape names work on
 * the text alone and do not touch the disk. Those that reach the disk convert UTF-16 names to
 * UTF-8 first; a missing file is mostly a quiet no-op or a marker value, while a failed delete,
 * rename or folder creation throws IOException. The registry functions join both halves: their
 * file lies under the user folder, and a change loads, edits and saves the whole list.
 */
#include "baselib/files/TFiles.h"

#include "baselib/Maths.h"
#include "baselib/TStream.h"
#include "baselib/TString.h"
#include "baselib/TTime.h"
#include "baselib/TextRules.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <system_error>

namespace baselib {

namespace fs = std::filesystem;

namespace {

// An unset optional means the value has not been read yet, which differs from a folder set to
// empty text. The getters therefore test the optional and not the string.
struct Folders {
    std::optional<std::u16string> user;
    std::optional<std::u16string> data2;
    std::optional<std::u16string> data;
    std::optional<TStringList> zipexts;
};

Folders& State()
{
    // Created on the first call, so static initialisers elsewhere can use the folders without
    // depending on initialisation order.
    static Folders folders;
    return folders;
}

// Index of the last separator, npos when none.
size_t LastSeparator(std::u16string_view s)
{
    return s.find_last_of(TFiles::fileseparators);
}

bool HasAsciiCapital(std::u16string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

std::u16string LowerInvariant(std::u16string_view s)
{
    return std::u16string(TString(s).ToLower()->View());
}

bool IsUrlByFirstMark(std::u16string_view file)
{
    const size_t colon = file.find(u':');
    if (colon != std::u16string_view::npos && file.substr(colon).starts_with(TFiles::urlidentifier))
        return true;
    const size_t percent = file.find(u'%');
    return percent != std::u16string_view::npos && file.substr(percent).starts_with(TFiles::encodedurlidentifier);
}

bool IsUrlBySearch(std::u16string_view file)
{
    return file.find(TFiles::urlidentifier) != std::u16string_view::npos
        || file.find(TFiles::encodedurlidentifier) != std::u16string_view::npos;
}

std::u16string Digits(int64_t v)
{
    return lang::text::WidenAscii(std::to_string(v));
}

// A registry name or value may not carry line breaks (or any control character), and a name
// may not carry '=' either: both would add or change other lines of the file.
bool IsSafeRegistryText(std::u16string_view text, bool isName)
{
    for (char16_t c : text) {
        // The three values above 127 are Unicode's next-line, line-separator and
        // paragraph-separator characters. Tab is refused as well, being below 32.
        if (c < 32 || c == 127 || c == 0x85 || c == 0x2028 || c == 0x2029)
            return false;
        if (isName && c == u'=')
            return false;
    }
    return true;
}

} // namespace

const std::u16string& TFiles::baseuserfolder()
{
    Folders& s = State();
    if (!s.user) {
        std::u16string folder = NormaliseSeparators(platform::Application::persistentDataPath());
        folder.push_back(fileseparator);
        s.user = std::move(folder);
    }
    return *s.user;
}

void TFiles::baseuserfolder(std::u16string value) { State().user = std::move(value); }

// The user folder is copied in at the first read, so changing baseuserfolder later does not move a
// data2 folder that is already filled.
const std::u16string& TFiles::basedatafolder2()
{
    Folders& s = State();
    // Built with the platform separator: a backslash would be part of a file name here.
    if (!s.data2)
        s.data2 = baseuserfolder() + u"GameFiles/data2/";
    return *s.data2;
}

void TFiles::basedatafolder2(std::u16string value) { State().data2 = std::move(value); }

// The archive name is followed by a separator, so text appended to the result reads as a path
// inside the zip.
const std::u16string& TFiles::basedatafolder()
{
    Folders& s = State();
    if (!s.data)
        s.data = NormaliseSeparators(platform::Application::streamingAssetsPath()) + fileseparator + u"StreamingAssets.zip" + fileseparator;
    return *s.data;
}

const TStringList& TFiles::zipexts()
{
    Folders& s = State();
    if (!s.zipexts)
        s.zipexts.emplace(u".opake,.opak,.zip,.wba,.mdt,.ods,.kmz");
    return *s.zipexts;
}

// Destroys the stored texts, so references the getters returned earlier must not be used
// afterwards.
void TFiles::ResetForTests() { State() = Folders {}; }

std::u16string TFiles::NormaliseSeparators(std::u16string_view path)
{
    std::u16string out(path);
    std::replace_if(out.begin(), out.end(), [](char16_t c) { return IsSeparator(c); }, fileseparator);
    return out;
}

// Keeps the trailing separator: "maps/a.txt" gives "maps/". A separator at index 0 counts as none,
// so "/a.txt" gives empty text, and by the same rule ExtractFilenameView treats "/a.txt" as the
// whole name.
std::u16string TFiles::ExtractFilepath(std::u16string_view str)
{
    const size_t i = LastSeparator(str);
    if (i == std::u16string_view::npos || i == 0)
        return {};
    return std::u16string(str.substr(0, i + 1));
}

std::u16string TFiles::ExtractFilename(std::u16string_view path) { return std::u16string(ExtractFilenameView(path)); }

// The view must not outlive the characters behind path. The name goes through TrimWhiteSpace, a
// step that LowerCaseFilename leaves out.
std::u16string_view TFiles::ExtractFilenameView(std::u16string_view path)
{
    const size_t i = LastSeparator(path);
    if (i == std::u16string_view::npos || i == 0)
        return TrimWhiteSpace(path);
    return TrimWhiteSpace(path.substr(i + 1));
}

// Cuts at the last dot, so "a.tar.gz" gives "a.tar", whereas RemoveExtension cuts at the first dot
// and gives "a". A leading dot starts no extension: ".registry" stays whole.
std::u16string TFiles::ExtractFileBase(std::u16string_view path)
{
    std::u16string name = ExtractFilename(path);
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

std::u16string TFiles::ExtractFileExt(std::u16string_view str)
{
    if (str.empty())
        return {};
    const size_t dot = str.rfind(u'.');
    if (dot != std::u16string_view::npos && dot != 0)
        return std::u16string(str.substr(dot));
    // "%046" is a dot as EscapedFilename writes it, so "level%046zip" gives ".zip". This form is
    // tried when no plain dot stands after the first character.
    const size_t escaped = str.rfind(u"%046");
    if (escaped != std::u16string_view::npos && escaped != 0) {
        std::u16string ext(1, u'.');
        ext += str.substr(escaped + 4);
        return ext;
    }
    return {};
}

// "Levels/Foo.ZIP" gives "foo.zip". A name without an ASCII capital is returned exactly as
// written, whatever other letters it holds.
std::u16string TFiles::LowerCaseFilename(std::u16string_view level)
{
    if (level.empty())
        return {};
    const size_t i = LastSeparator(level);
    const std::u16string_view name = (i == std::u16string_view::npos || i == 0) ? level : level.substr(i + 1);
    return HasAsciiCapital(name) ? LowerInvariant(name) : std::u16string(name);
}

// No value gives empty text. A recognised URL is returned whole, because cutting it at the last
// slash would lose the host and folders.
std::u16string TFiles::StripFileName(const std::optional<std::u16string_view>& file)
{
    if (!file)
        return {};
    if (IsUrlByFirstMark(*file))
        return std::u16string(*file);
    return LowerCaseFilename(*file);
}

std::u16string TFiles::stripFileName(std::u16string_view file)
{
    if (IsUrlBySearch(file))
        return std::u16string(file);
    return LowerCaseFilename(file);
}

std::u16string TFiles::RemoveExtension(std::u16string_view filename)
{
    std::u16string name = LowerCaseFilename(filename);
    const size_t dot = name.find(u'.');
    if (dot != std::u16string::npos && dot != 0)
        name.resize(dot);
    return name;
}

std::u16string TFiles::StripExtension(std::u16string_view file)
{
    if (IsUrlBySearch(file))
        return std::u16string(file);
    return RemoveExtension(file);
}

// Searches the lower-cased name, so ".GIF" is found too, and drops whatever follows the first
// match: "Pics2.gif.png" gives "pics2".
std::u16string TFiles::RemoveGifExtension(std::u16string_view gifname)
{
    std::u16string name = LowerCaseFilename(gifname);
    const size_t at = name.find(u".gif");
    if (at != std::u16string::npos && at != 0)
        name.resize(at);
    return name;
}

// With leading "pics", "Pics12.gif" is reduced to "pics12", which leaves "12" to parse. The
// comparison uses the lower-cased name, so leading has to be in lower case to match. -1 means no
// number, also when nothing follows the leading text.
int32_t TFiles::GetGifNumber(std::u16string_view orggifname, std::u16string_view leading)
{
    const std::u16string name = RemoveGifExtension(orggifname);
    if (name.size() > leading.size() && std::u16string_view(name).starts_with(leading)) {
        const std::u16string_view rest = std::u16string_view(name).substr(leading.size());
        if (Maths::IsNumber2(rest))
            return Maths::StrToInt(rest);
    }
    return -1;
}

bool TFiles::HasPath(std::u16string_view filename)
{
    return filename.find(urlidentifier) == std::u16string_view::npos && LastSeparator(filename) != std::u16string_view::npos;
}

bool TFiles::HasAbsolutePath(std::u16string_view filename)
{
    if (filename.empty() || filename.find(urlidentifier) != std::u16string_view::npos)
        return false;
    // A colon at any position counts as a drive mark, so "C:/x" is absolute; "C:x" then fails the
    // separator test below.
    const bool rooted = filename.front() == u'/' || filename.find(u':') != std::u16string_view::npos;
    return rooted && LastSeparator(filename) != std::u16string_view::npos;
}

// A character outside the allowed set becomes '%' and its decimal code, padded to at least three
// digits: a space, code 32, becomes "%032". The '%' sign is not in the set either and becomes
// "%037".
std::u16string TFiles::EscapedFilename(std::u16string_view str)
{
    std::u16string out;
    out.reserve(str.size());
    for (char16_t c : str) {
        if (allowedfilechars.find(c) != std::u16string_view::npos) {
            out.push_back(c);
            continue;
        }
        std::u16string code = Digits(c);
        if (code.size() < 3)
            code.insert(0, 3 - code.size(), u'0');
        out.push_back(u'%');
        out += code;
    }
    return out;
}

std::u16string TFiles::RemoveEscapesOfFilename(std::u16string_view str)
{
    std::u16string out;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] != u'%') {
            out.push_back(str[i]);
            continue;
        }
        if (str.size() - i - 1 < 3)
            lang::Throw<lang::ArgumentOutOfRangeException>(u"An escape needs three digits after '%'.");
        std::u16string_view digits = str.substr(i + 1, 3);
        // Leading zeros are skipped, so "%046" is read as 46 and adds '.'. "%000" has no digit
        // left and adds nothing.
        size_t first = digits.find_first_not_of(u'0');
        if (first != std::u16string_view::npos) {
            int32_t code = 0;
            for (char16_t d : digits.substr(first)) {
                if (d < u'0' || d > u'9')
                    lang::Throw<lang::FormatException>(u"An escape holds a character that is not a digit.");
                code = code * 10 + (d - u'0');
            }
            out.push_back(static_cast<char16_t>(code));
        }
        // Passes the three digits; the loop's own step then passes the '%'.
        i += 3;
    }
    return out;
}

std::u16string TFiles::GetVirtualRegistryFile()
{
    return baseuserfolder() + u"HOME.orvel" + fileseparator + u".registry";
}

fs::path TFiles::ToPath(std::u16string_view path)
{
    const std::string utf8 = lang::text::EncodeUtf8(path);
    return fs::path(utf8);
}

std::u16string TFiles::FromPath(const fs::path& path)
{
    return lang::text::DecodeUtf8Lossy(path.string());
}

// Links are followed, and the error_code form makes a failed lookup answer false instead of
// throwing. DeleteFile, Rename and FileSize use this as their guard, so they leave folders alone.
bool TFiles::FileExists(std::u16string_view filename)
{
    std::error_code ec;
    return !filename.empty() && fs::is_regular_file(ToPath(filename), ec);
}

bool TFiles::FileIsFolder(std::u16string_view filename)
{
    std::error_code ec;
    return !filename.empty() && fs::is_directory(ToPath(filename), ec);
}

void TFiles::DeleteFile(std::u16string_view filename)
{
    if (!FileExists(filename))
        return;
    std::error_code ec;
    fs::remove(ToPath(filename), ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not delete " + std::u16string(filename) + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
}

void TFiles::Rename(std::u16string_view oldName, std::u16string_view newName)
{
    std::error_code ec;
    // A POSIX rename replaces an existing target, so a new name already in use is turned away
    // here; the caller gets no error.
    if (!FileExists(oldName) || fs::exists(ToPath(newName), ec))
        return;
    fs::rename(ToPath(oldName), ToPath(newName), ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not rename " + std::u16string(oldName) + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
}

// Creates the folder part of a file path: "a/b/c.txt" makes "a/b". Text after the last separator
// is taken as a file name, so a folder passed here needs a trailing separator.
void TFiles::ForceDirectories(std::u16string_view filename)
{
    const std::u16string folder = ExtractFilepath(filename);
    if (folder.empty())
        return;
    std::error_code ec;
    const fs::path p = ToPath(folder);
    if (fs::exists(p, ec))
        return;
    fs::create_directories(p, ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not create " + folder + u": " + lang::text::DecodeUtf8Lossy(ec.message()));
}

void TFiles::SaveToFile(std::u16string_view filename, const TStream& data)
{
    std::string error;
    const std::u16string path(filename);
    if (ReplaceFileAtomically(path, data.Data(), error))
        return;
    std::error_code probe;
    const fs::path folder = ToPath(ExtractFilepath(filename).empty() ? u"." : ExtractFilepath(filename));
    const auto perms = fs::status(folder, probe).permissions();
    // The first letter is left out so that "Permission" and "permission" both match. A folder
    // without the owner's write bit also counts as denied, provided its status could be read;
    // otherwise perms says nothing useful.
    const bool denied = error.find("ermission denied") != std::string::npos || (!probe && (perms & fs::perms::owner_write) == fs::perms::none);
    if (denied) {
        platform::Debug::LogError(u"fail to write :" + path + u" (" + Digits(data.Size()) + u" bytes) " + lang::text::DecodeUtf8Lossy(error));
        return;
    }
    lang::Throw<lang::IOException>(u"Could not write " + path + u": " + lang::text::DecodeUtf8Lossy(error));
}

void TFiles::SetUTCFileModTime(std::u16string_view fileName, uint32_t modtime)
{
    if (!FileExists(fileName))
        return;
    const std::string path = lang::text::EncodeUtf8(fileName);
    struct timespec times[2];
    // utimensat expects the access time first and the write time second; both get the same whole
    // second.
    times[0].tv_sec = static_cast<time_t>(modtime);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    (void)utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// 0 also answers a failed stat, so it cannot be told from a file dated at the start of 1970. The
// return value of GetFileSizeAndTime separates a missing file from a real time.
uint32_t TFiles::GetUTCFileModTime(std::u16string_view fileName)
{
    struct stat st {};
    if (stat(lang::text::EncodeUtf8(fileName).c_str(), &st) != 0)
        return 0;
    const auto date = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    return TTime::convertDateTimeToUnixtime(date);
}

bool TFiles::GetFileSizeAndTime(std::u16string_view savefilename, int64_t& size, uint32_t& modtime)
{
    if (!FileExists(savefilename)) {
        size = -1;
        modtime = 0;
        return false;
    }
    size = FileSize(savefilename);
    modtime = GetUTCFileModTime(savefilename);
    return true;
}

int64_t TFiles::FileSize(std::u16string_view fileName)
{
    if (!FileExists(fileName))
        return -1;
    std::error_code ec;
    const auto size = fs::file_size(ToPath(fileName), ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// FNM_NOESCAPE makes a backslash in the pattern an ordinary character. No other flag is set, so
// case matters and '*' also matches names that start with a dot.
bool TFiles::WildcardMatches(std::u16string_view name, std::u16string_view pattern)
{
    const std::string n = lang::text::EncodeUtf8(name);
    const std::string p = lang::text::EncodeUtf8(pattern);
    return fnmatch(p.c_str(), n.c_str(), FNM_NOESCAPE) == 0;
}

std::vector<std::u16string> TFiles::GetFolder(std::u16string_view folder, std::u16string_view pattern, bool getfiles, bool getfolders)
{
    std::vector<std::u16string> files;
    std::vector<std::u16string> folders;
    std::error_code ec;
    fs::directory_iterator it(ToPath(folder), ec);
    // A folder that cannot be opened gives the same empty list as one without matches.
    if (ec)
        return {};
    for (const fs::directory_entry& entry : it) {
        const std::u16string name = FromPath(entry.path().filename());
        if (!WildcardMatches(name, pattern))
            continue;
        std::error_code kind;
        // A link to a folder counts as a folder. An entry whose kind cannot be determined answers
        // false here and is listed with the files.
        if (entry.is_directory(kind)) {
            if (getfolders)
                folders.push_back(FromPath(entry.path()));
        } else if (getfiles) {
            files.push_back(FromPath(entry.path()));
        }
    }
    // The directory is read in no defined order, so sorting makes the result repeatable. It
    // compares character codes, which puts "B" before "a".
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    files.insert(files.end(), folders.begin(), folders.end());
    return files;
}

std::u16string TFiles::GetRegistryValue(std::u16string_view name)
{
    if (name.empty())
        return {};
    TStringList list;
    list.LoadFromFile(GetVirtualRegistryFile());
    return list.GetValue(name);
}

bool TFiles::SetRegistryValue(std::u16string_view name, std::u16string_view value)
{
    if (name.empty())
        return false;
    if (!IsSafeRegistryText(name, true) || !IsSafeRegistryText(value, false)) {
        platform::Debug::LogWarning(u"SetRegistryValue refused: a name or value holds a line break, a control character or '=' in the name");
        return false;
    }
    // The existing list is loaded before the change so that the other settings survive the
    // overwrite. The folder is created before saving, since it may not exist when the first
    // setting is stored.
    const std::u16string file = GetVirtualRegistryFile();
    TStringList list;
    list.LoadFromFile(file);
    list.SetValue(name, value);
    ForceDirectories(file);
    return list.SaveToFile(file, TStream::SAVEMODE_OVERWRITE);
}

bool TFiles::IsInsideFolder(std::u16string_view path, std::u16string_view folder)
{
    std::error_code ec;
    // The path is made absolute first so that a relative one is judged from the current folder.
    // weakly_canonical accepts a path whose last parts do not exist.
    const fs::path p = fs::weakly_canonical(fs::absolute(ToPath(path), ec), ec);
    if (ec)
        return false;
    const fs::path root = fs::weakly_canonical(fs::absolute(ToPath(folder), ec), ec);
    if (ec)
        return false;
    // Compares whole path components: against "/a/b", "/a/bc/x" gives "../bc/x" and is outside
    // although the texts begin alike. The folder itself gives "." and counts as inside.
    const fs::path rel = p.lexically_relative(root);
    if (rel.empty())
        return false;
    const fs::path first = *rel.begin();
    return first != "..";
}

// This and ScanUserFolder log and return, so a caller carries on without a scan; ReadLevelPaths
// and SaveCacheFile throw instead.
void TFileNameScan::ScanZipResource(const lang::Ref<lang::Object>&)
{
    platform::Debug::LogWarning(u"TFileNameScan.scanZipResource is not implemented");
}

void TFileNameScan::ScanUserFolder()
{
    platform::Debug::Log(u"ScanUserFolder not implemented");
}

void TFileNameScan::ReadLevelPaths(std::u16string_view)
{
    lang::Throw<lang::NotImplementedException>();
}

void TFileNameScan::SaveCacheFile(std::u16string_view, std::u16string_view)
{
    lang::Throw<lang::NotImplementedException>();
}

const lang::TypeInfo& TCachedStream::StaticType()
{
    // The static reference makes the type be defined once, on the first call, and shared by later
    // calls.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TCachedStream",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

std::u16string TCachedStream::GetDownloadFilename(std::u16string_view)
{
    lang::Throw<lang::NotImplementedException>();
}

} // namespace baselib
