// The catalogue of game files: one entry per bare file name, built once at start-up from every
// file of the streaming-assets folder and then of the user data folder, and from the entries
// of the ZIP archives among them (by extension, TFiles::zipexts). Names are looked up ignoring
// ASCII case; of two files of one name the one catalogued later wins. The walk does not follow
// links to folders, so a link loop cannot make it endless; an archive that cannot be read is
// logged and skipped; a pattern whose folder leaves the base folders lists nothing.
// Main thread only.
#pragma once

#include "baselib/THashList.h"
#include "baselib/TStringList.h"
#include "baselib/resources/TResourceObject.h"

#include <optional>
#include <string>
#include <vector>

namespace baselib {

class TResourceFunctions {
public:
    static constexpr std::u16string_view encfileext = u".enc";
    static constexpr std::u16string_view emoticonstart = u"emoticon_";
    static inline bool dontautocreate = false;

    static THashList<TResourceObject>& resourceobjects();
    static const TStringList& imagefileextensions();
    static const std::vector<std::u16string>& emoticonfiles();

    static void Init();
    static std::u16string GetFindFileName(std::u16string_view filename);
    static lang::Ref<TResourceObject> GetLevelFileResource(std::u16string_view name);
    static std::u16string GetGameFile(std::u16string_view filename, bool requestdownload = false);
    static bool GameFileExists(std::u16string_view filename);
    static uint32_t GetResourceModTime(std::u16string_view filename);
    static lang::Ref<TResourceObject> GetLevelFileResourceAbsPath(std::u16string_view fullfilename);
    static lang::Ref<TStream> GetResourceStream(std::u16string_view filename, bool alwayscreate, bool requestdownload);
    static lang::Ref<TStream> GetResourceStreamWithFullPath(std::u16string_view filename, std::u16string& path, bool alwayscreate, bool requestdownload);
    static lang::Ref<TStringList> GetResourceStreamAsList(std::u16string_view filename, bool alwayscreate, bool requestdownload);
    static lang::Ref<TStream> ForceGetResourceStream(const std::u16string& fullPathFilename);
    static std::vector<std::u16string> GetFilesForPattern(std::u16string_view pattern, int32_t flags);
    static std::vector<lang::Ref<TResourceObject>> GetMatchingResourceObjects(std::u16string_view pattern, int32_t maxcount, bool dosort);
    static bool PatternMatches(std::u16string_view filename, std::u16string_view pattern);
    static bool memcmp(std::u16string_view str1, int32_t start1, std::u16string_view str2, int32_t start2, int32_t length);
    static bool IsImageFile(std::u16string_view filename);
    static std::u16string GetEmoticonFilename(char16_t iconkey);
    static lang::Ref<TResourceObject> NewResourceObject(std::u16string_view fullfilename);
    static lang::Ref<TResourceObject> CreateFileResource(std::u16string_view folder, std::u16string_view filename, int64_t filesize, uint32_t modtime);
    static lang::Ref<TResourceObject> CreateFileResource(lang::Ref<TResourceObject> obj, std::u16string_view folder, std::u16string_view filename, uint32_t modtime);
    static void InsertResourceObject(const lang::Ref<TResourceObject>& obj);
    // Tells the file's links (TResourceFileLink) that it changed: the stripped name, without a
    // final ".enc".
    static void UpdateSceneObjectsForFile(std::u16string_view filename);
    static void EncryptTStream(TStream*) {}
    static void DecryptTStream(TStream*) {}
    static void ValidateFileKey() {}
    static void SetEncodedFileKey() {}

    // An empty catalogue, as before Init.
    static void ResetForTests();

private:
    // GetLevelFileResource without taking a reference: valid while the catalogue holds the entry.
    static TResourceObject* FindLevelFileResource(std::u16string_view name);
    static void ParseFolder(const std::u16string& folder);
    static void ParseZip(const lang::Ref<TResourceObject>& archive);
    static lang::Ref<TStream> StreamOf(std::u16string_view filename, std::u16string* path, bool alwayscreate, bool requestdownload);
};

} // namespace baselib
