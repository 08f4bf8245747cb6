// Where the world's JSON files live and how their texts are read and written. A file's stored
// name is its logical name + ".txt". Reads look, in order, in the level archive's table (map
// files, while LOADMAPTOZIPHACKFORALLMAPFILES is on), the levels-content and map bundles, the
// app's folders and the platform's built-in resource store; they never fail for a missing
// file (nothing is answered). Two folder rules: "external" names lie under the persistent data
// folder, "relative" names under the app's data folder with every "Assets/" removed, for reads
// and writes alike; both join through SafePath.h, so a name that would leave its folder reads
// as missing and fails a write. Writes go beside the file and are renamed into place; while an
// archive is being built (SAVEMAPTOZIPHACK) they go into it instead. Texts are UTF-8 on disk
// and in archives; invalid bytes read as U+FFFD.
// The typed reads and writes of records build on these texts and live with the records.
// Main thread only; the flags are plain statics.
#pragma once

#include "lang/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Texture2D;
}

namespace worldfiles {

class VellFileUtilities {
public:
    static constexpr std::u16string_view ExportDirectory = u"Assets/Levels/Export/";
    static constexpr std::u16string_view ExportAssetBundleDirectory = u"Assets/Levels/ResourcesAssetBundle/Export/";
    static constexpr std::u16string_view ImportDirectory = u"Assets/Levels/ResourcesImport/Import/";
    static constexpr std::u16string_view AmberReachBaseDir = u"Assets/Levels/3DPlugin/Assets/Levels/";
    static constexpr std::u16string_view TemplatesDirectory = u"Packages/com.fernhold.morvanelevelsbuild/RunTime/Resources/Templates/";
    // The platform's template-file suffix, dot included (7 characters).
    static constexpr std::u16string_view TemplateFileSuffix = u".prefab";

    static inline bool logJSON = false;

    // The text of path + ".txt", or nothing.
    static std::optional<std::u16string> LoadJSONFile(const std::u16string& path, bool fromExternal, bool noPathModification);
    // Writes json as path + ".txt" (into the archive being built while SAVEMAPTOZIPHACK is on).
    // ArgumentException for a refused name, IOException for a failed write.
    static void WriteJSON(const std::u16string& path, const std::u16string& json, bool toExternal);

    static bool IsFileFromAMap(std::u16string_view name);
    static std::optional<std::u16string> LoadFromRessourcesAssetBundle(const std::u16string& path);

    // persistent folder + "/" + path; "" (and an error line) for a refused path.
    static std::u16string ConvertToExternalPath(std::u16string_view path);
    // app data folder + "/" + path with every "Assets/" removed; "" (and an error line) for a
    // refused path.
    static std::u16string ConvertToRelativePath(std::u16string_view path);
    // Creates the folder (and its parents) under the external or the relative rule, unless a
    // file of that name exists. ArgumentException for a refused name.
    static void CreateDirectory(std::u16string_view directory, bool external);
    static void CreateExportDirectory();

    static std::u16string GetAssetNameFromPath(std::u16string_view path);
    static std::u16string GetAssetExtensionFromPath(std::u16string_view path);
    static std::u16string GetAssetNameFromPathWithoutExtension(std::u16string_view path);
    static std::u16string GetPathFromFilePath(std::u16string_view filePath);
    static std::u16string GetAssetPathFromResources(std::u16string_view path, bool removeSuffix);

    // Files of a folder given as a path (not joined): DirectoryNotFoundException when it is
    // no folder. Sub-folders that are symbolic links are not entered.
    static std::vector<std::u16string> GetFilePathListInDirectory(std::u16string_view directory, std::u16string_view onlyExtension, bool recursive);
    static std::vector<std::u16string> GetFileNameListInDirectory(std::u16string_view directory);

    // A 2 x 2 texture; when the file (a full path, not joined) exists, its PNG or JPG image.
    static lang::Ref<platform::Texture2D> LoadPNG(const std::u16string& filePath);
};

} // namespace worldfiles
