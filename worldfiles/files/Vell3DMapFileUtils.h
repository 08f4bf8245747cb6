// The names of a map's files and the map-name rules. A map is known by a folder `path` (may be
// empty: a missing part counts as empty text) and a `name`; each logical name is path + name +
// suffix, and the stored file adds ".txt". The map-list operations (creating a map entry,
// copying the sample maps) build on the map records and live with them.
// Main thread only.
#pragma once

#include "baselib/TextRules.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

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
    // streaming-assets folder + "/Assets/" + mapName + ".levelbundle.txt"; "" (and an error
    // line) when mapName is not one safe path component.
    static std::u16string GetFullPathZipFromStreamingAsset(std::u16string_view mapName);
    // main, info, layers, tile records, partition.
    static std::vector<std::u16string> GetAllVellMapFilesForAMap(std::u16string_view path, std::u16string_view name);
    // Whether each of the five names exists under the external rule (as it stands, no ".txt").
    static bool AllFileExistForMap(std::u16string_view path, std::u16string_view name);

    static bool IsCorrectMapName(baselib::NullableText name);
    static std::u16string GetFinalFieldNameWithJsonRemovedFields(std::u16string_view str);

    // Copies a folder tree; existing files are replaced. Sub-folders that are symbolic links
    // are not followed. IOException on a failed copy.
    static void Copy(const std::u16string& sourceDirectory, const std::u16string& targetDirectory);
};

} // namespace worldfiles
