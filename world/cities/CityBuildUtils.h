// Helpers of map building shared by every map load.
#pragma once

#include "world/bounding/VellBoundsContainer.h"

#include <string>

namespace worldfiles {
class VellEditorMapName;
}

namespace world {

class PartitionSystem;

class CityBuildUtils {
public:
    // The fixed folder and file names of the head-less city build (only CityHousesFile and
    // CityOtherTemplatesFile are read by the system). Computed once.
    static const std::u16string& fbxForHouses();
    static const std::u16string& HeadLessCityToImportFile();
    static const std::u16string& HeadLessCityToImportFileFBX();
    static const std::u16string& HeadLessHousesOverrideImportDirectory();
    static const std::u16string& HeadLessSceneLocation();
    static const std::u16string& HeadLessCityBuildLOGFile();
    static const std::u16string& HeadLessAndroidBuildLOGFile();
    static const std::u16string& CitysDirectory();
    static const std::u16string& CityFile();
    static const std::u16string& CityHousesFile();
    static const std::u16string& CityOtherTemplatesFile();
    static const std::u16string& OtherTemplatesFile();
    static const std::u16string& PartitionFile();
    static const std::u16string& DoorsFile();
    static const std::u16string& DoorsFileExport();
    static const std::u16string& PlayerTemplateLocation();
    static const std::u16string& PlayerCameraTemplateLocation();
    static const std::u16string& CityBuildTemplateLocation();
    static const std::u16string& CityTemplatesDirectory();
    static const std::u16string& CityTemplatesFBXDirectory();
    static const std::u16string& CityImportDirectory();
    // The map's saved grid: numberOfXChunks and numberOfZChunks set to the largest saved x
    // and z plus 1 (0 by 0 for none), and at each saved (x, z) a fresh chunk of the grid
    // carrying the saved flat lists (a later chunk of the same indices replaces the lists of
    // an earlier one). A saved chunk with a negative index is skipped with an error naming
    // the map and the chunk.
    static VellBoundsGrid GetPartitionFromMap(PartitionSystem& partitionSystem, const worldfiles::VellEditorMapName& map);
};

} // namespace world
