// The base library's path and file functions, with the native core's rules for game file
// names: the base folders, splitting a path into folder, name, base and extension (backslash
// and slash both count as separators), the lower-cased bare name under which game files are
// known, escaping of any text into a name safe on every file system, file times (unix
// seconds, UTC), sizes, folder listing, and a small registry of name=value settings kept in a
// file under the user data folder.
// Limits: Linux keeps no creation time, so SetUTCFileModTime sets the last-write and
// last-access times only. Registry names holding '=' or a control character, and values
// holding a control character, are refused, so no value can add lines of its own.
// Main thread only: the base folders are plain statics.
#pragma once

#include "baselib/TStringList.h"
#include "lang/Ref.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baselib {

class TStream;

class TFiles {
public:
    static constexpr std::u16string_view urlidentifier = u"://";
    static constexpr std::u16string_view encodedurlidentifier = u"%058%047%047";
    static constexpr std::u16string_view fileseparators = u"\\/";
    static constexpr char16_t fileseparator = u'/';
    static constexpr std::u16string_view allowedfilechars = u"_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // Base folders. baseuserfolder: the persistent data path with separators normalised and a
    // trailing separator, fixed at first read; the setters take the text unchanged.
    static const std::u16string& baseuserfolder();
    static void baseuserfolder(std::u16string value);
    static void ChangeBaseFolder(std::u16string str) { baseuserfolder(std::move(str)); }
    static const std::u16string& basedatafolder2();
    static void basedatafolder2(std::u16string value);
    static const std::u16string& basedatafolder();
    static const TStringList& zipexts();
    // Forgets the base folders so that they are read again from the application's paths.
    static void ResetForTests();

    static bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
    // Backslashes and slashes become fileseparator.
    static std::u16string NormaliseSeparators(std::u16string_view path);

    // Names and paths.
    static std::u16string ExtractFilepath(std::u16string_view str);
    static std::u16string ExtractFilename(std::u16string_view path);
    // The same name as a view into path.
    static std::u16string_view ExtractFilenameView(std::u16string_view path);
    static std::u16string ExtractFileBase(std::u16string_view path);
    static std::u16string ExtractFileExt(std::u16string_view str);
    static std::u16string LowerCaseFilename(std::u16string_view level);
    static std::u16string StripFileName(const std::optional<std::u16string_view>& file);
    static std::u16string stripFileName(std::u16string_view file);
    static std::u16string RemoveExtension(std::u16string_view filename);
    static std::u16string StripExtension(std::u16string_view file);
    static std::u16string RemoveGifExtension(std::u16string_view gifname);
    static int32_t GetGifNumber(std::u16string_view orggifname, std::u16string_view leading);
    static bool HasPath(std::u16string_view filename);
    static bool HasAbsolutePath(std::u16string_view filename);
    static std::u16string EscapedFilename(std::u16string_view str);
    // ArgumentOutOfRangeException for a '%' with fewer than three characters after it.
    static std::u16string RemoveEscapesOfFilename(std::u16string_view str);
    static std::u16string GetConfigurationPath() { return baseuserfolder() + u"config/"; }
    static std::u16string GetWebFolder() { return baseuserfolder() + u"webfiles/"; }
    static std::u16string GetVirtualRegistryFile();

    // Files and folders.
    static bool FileExists(std::u16string_view filename);
    static bool FileIsFolder(std::u16string_view filename);
    static void DeleteFile(std::u16string_view filename);
    static void Rename(std::u16string_view oldName, std::u16string_view newName);
    static void ForceDirectories(std::u16string_view filename);
    // Replaces the file with the stream's bytes (written beside it, then renamed into place).
    // Access denied logs the path, the byte count and the error (never the contents); other
    // failures raise IOException.
    static void SaveToFile(std::u16string_view filename, const TStream& data);
    static void SetUTCFileModTime(std::u16string_view fileName, uint32_t modtime);
    static uint32_t GetUTCFileModTime(std::u16string_view fileName);
    static bool GetFileSizeAndTime(std::u16string_view savefilename, int64_t& size, uint32_t& modtime);
    static int64_t FileSize(std::u16string_view fileName);
    // Full paths of the matching files, then of the matching folders, directly inside the
    // folder, sorted by name within each group; '*' and '?' are the wildcards.
    static std::vector<std::u16string> GetFolder(std::u16string_view folder, std::u16string_view pattern, bool getfiles, bool getfolders);

    // The virtual registry.
    static std::u16string GetRegistryValue(std::u16string_view name);
    // False for an empty or refused name or value, or when the file could not be written.
    static bool SetRegistryValue(std::u16string_view name, std::u16string_view value);

    // Path helpers for the other file services.
    static std::filesystem::path ToPath(std::u16string_view path);
    static std::u16string FromPath(const std::filesystem::path& path);
    // True when path, with "." and ".." resolved lexically and symbolic links of its existing
    // part followed, lies inside folder (or is folder itself).
    static bool IsInsideFolder(std::u16string_view path, std::u16string_view folder);
    // The wildcard test of GetFolder: '*' any run, '?' one character.
    static bool WildcardMatches(std::u16string_view name, std::u16string_view pattern);
};

// The file-scan and download-cache services this host does not provide.
class TFileNameScan {
public:
    static inline bool basefilesscanned = true;
    static inline bool filescan = false;
    static void ScanZipResource(const lang::Ref<lang::Object>& obj);
    static void ScanUserFolder();
    static void ReadLevelPaths(std::u16string_view folder);
    static void SaveCacheFile(std::u16string_view cachefile, std::u16string_view folder);
};

class TCachedStream : public lang::Object {
    MORVANE_OBJECT_TYPE(TCachedStream)
public:
    lang::Ref<TStream> data;
    uint32_t modtime = 0;
    std::vector<uint8_t> bytes;
    static std::u16string GetDownloadFilename(std::u16string_view name);
};

} // namespace baselib
