// The names of a map's files and the map-name rules. A map is known by a folder `path` (may be
// empty: a missing part counts as empty text) and a `name`; each logical name is path + name +
// suffix, and the stored file adds ".txt". The map-list operations (creating a map entry,
// asking whether one exists, copying the sample maps) read and write the map lists of the map
// records (external rule); their failures (a list that is not valid JSON, a failed write)
// reach the caller.
// Main thread only.
#pragma once

#include "baselib/TextRules.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

class VellEditorMapName;

class Vell3DMapFileUtils {
public:
    static constexpr std::u16string_view MainSuffix = u"_main.json";
    static constexpr std::u16string_view InfosSuffix = u"_info.json";
    static constexpr std::u16string_view LayersSuffix = u"_layers.json";
    static constexpr std::u16string_view VellInfosSuffix = u"_VellInfos.json";
    static constexpr std::u16string_view PartitionSuffix = u"_Partition.json";
    static constexpr std::u16string_view DoorsSuffix = u"-Doors.json";
    static constexpr std::u16string_view ZipSuffix = u".levelbundle.txt";
    // Every per-map suffix above, in the order of the file-name operations.
    static constexpr std::array<std::u16string_view, 7> PerMapSuffixes = { MainSuffix, InfosSuffix, LayersSuffix, VellInfosSuffix,
                                                                           PartitionSuffix, DoorsSuffix, ZipSuffix };

    static constexpr std::array<std::u16string_view, 5> mapFileExtensionsWithBuilt = { u"_info", u"_layers", u"_VellInfos", u"_Partition", u"_Doors" };
    static constexpr std::array<std::u16string_view, 1> mapFileForbiddenWords = { u"temp" };
    static constexpr std::array<std::u16string_view, 7> mapFileForbiddenSymbols = { u" ", u"/", u"\"", u":", u"$", u">", u"<" };
    static constexpr std::array<std::u16string_view, 0> jsonForbiddenSymbols = {};

    static constexpr std::u16string_view mapSamplesDirectory = u"Assets/Resources/SampleMaps/";
    static const std::u16string& mapSamplesDirectoryExteriors();
    static const std::u16string& mapSamplesDirectoryInteriors();
    static const std::u16string& mapSamplesInteriorsMapsFile();
    static const std::u16string& mapSamplesExteriorsMapsFile();

    static std::u16string GetMapMainJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetMapInfosJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetMapLayersJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetMapVellInfosJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetMapPartitionJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetMapDoorsJSON(std::u16string_view path, std::u16string_view name);
    static std::u16string GetFullPathZipFromAppData(std::u16string_view path, std::u16string_view name);
    // The same names of a map record (a missing name or path counts as empty text).
    static std::u16string GetMapMainJSON(const VellEditorMapName& map);
    static std::u16string GetMapInfosJSON(const VellEditorMapName& map);
    static std::u16string GetMapLayersJSON(const VellEditorMapName& map);
    static std::u16string GetMapVellInfosJSON(const VellEditorMapName& map);
    static std::u16string GetMapPartitionJSON(const VellEditorMapName& map);
    static std::u16string GetMapDoorsJSON(const VellEditorMapName& map);
    static std::u16string GetFullPathZipFromAppData(const VellEditorMapName& map);
    // streaming-assets folder + "/Assets/" + mapName + ".levelbundle.txt"; "" (and an error
    // line) when mapName is not one safe path component.
    static std::u16string GetFullPathZipFromStreamingAsset(std::u16string_view mapName);
    // main, info, layers, tile records, partition.
    static std::vector<std::u16string> GetAllVellMapFilesForAMap(std::u16string_view path, std::u16string_view name);
    // Whether each of the five names exists under the external rule (as it stands, no ".txt").
    static bool AllFileExistForMap(std::u16string_view path, std::u16string_view name);
    static std::vector<std::u16string> GetAllVellMapFilesForAMap(const VellEditorMapName& map);
    static bool AllFileExistForMap(const VellEditorMapName& map);

    static bool IsCorrectMapName(baselib::NullableText name);
    static std::u16string GetFinalFieldNameWithJsonRemovedFields(std::u16string_view str);

    // Appends a pattern (path patternsDirectory), else an interior or exterior map (path
    // interiorsDirectory or exteriorsDirectory) of that name to its list and saves the list;
    // false, with an error line, when the list has that name already. The name itself is not
    // tested here (IsCorrectMapName is).
    static bool CreateNewMap(const std::u16string& name, bool mapForInterior, bool pattern);
    // Whether the list has an entry of exactly that name.
    static bool CheckIfMapInteriorExists(std::u16string_view name);
    static bool CheckIfMapExteriorExists(std::u16string_view name);
    static bool CheckIfPatternExists(std::u16string_view name);
    // Writes the sample maps' files that the built-in resource store holds under the external
    // rule, then merges the sample lists into the user's map lists and saves them.
    static void CopySampleMapsToLocalStorage();

    // Copies a folder tree; existing files are replaced. Sub-folders that are symbolic links
    // are not followed. IOException on a failed copy.
    static void Copy(const std::u16string& sourceDirectory, const std::u16string& targetDirectory);
};

} // namespace worldfiles
