/*
 * Supplies the fixed paths of the city build and rebuilds a map's chunk grid from its saved
 * bounds. The paths are joined from three base directories and cached one by one on first call.
 * The grid is built in two passes, because its size is known only after all saved chunks have been
 * looked at; the same size is written into the caller's PartitionSystem, which also creates the
 * chunks.
 */
#include "world/cities/CityBuildUtils.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "world/bounding/PartitionSystem.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <string>

namespace world {

namespace {
// These return owned strings so that + with a literal builds a new string; the directory text is
// joined as it stands, with no separator added.
std::u16string Export() { return std::u16string(worldfiles::VellFileUtilities::ExportDirectory); }
std::u16string Import() { return std::u16string(worldfiles::VellFileUtilities::ImportDirectory); }
std::u16string Templates() { return std::u16string(worldfiles::VellFileUtilities::TemplatesDirectory); }
} // namespace

// Each use defines one accessor with a function-local static, so a name may be built from another
// accessor's result without depending on initialization order. The returned reference stays valid
// until program exit. Value must not contain a comma outside parentheses, or the preprocessor
// would split it.
#define MORVANE_CITY_NAME(Name, Value)                  \
    const std::u16string& CityBuildUtils::Name()         \
    {                                                   \
        static const std::u16string value = Value;      \
        return value;                                   \
    }
MORVANE_CITY_NAME(fbxForHouses, u"Templates_Exterieur_House")
MORVANE_CITY_NAME(HeadLessCityToImportFile, Import() + u"City/" + fbxForHouses())
MORVANE_CITY_NAME(HeadLessCityToImportFileFBX, HeadLessCityToImportFile() + u".FBX")
MORVANE_CITY_NAME(HeadLessHousesOverrideImportDirectory, Import() + u"HousesOverrideFBX/")
MORVANE_CITY_NAME(HeadLessSceneLocation, Templates() + u"HeadLessCityBuild")
MORVANE_CITY_NAME(HeadLessCityBuildLOGFile, Export() + u"HEADLESSCITYBUILDLOG.txt")
MORVANE_CITY_NAME(HeadLessAndroidBuildLOGFile, Export() + u"HEADLESSANDROIDBUILDLOG.txt")
MORVANE_CITY_NAME(CitysDirectory, Export() + u"Citys/")
MORVANE_CITY_NAME(CityFile, Export() + u"Citys/City")
MORVANE_CITY_NAME(CityHousesFile, Export() + u"cityHouses.json")
MORVANE_CITY_NAME(CityOtherTemplatesFile, Export() + u"cityOther.json")
MORVANE_CITY_NAME(OtherTemplatesFile, Export() + u"Other.json")
MORVANE_CITY_NAME(PartitionFile, Export() + u"partition.json")
MORVANE_CITY_NAME(DoorsFile, Export() + u"doors.json")
MORVANE_CITY_NAME(DoorsFileExport, Export() + u"doors.json")
MORVANE_CITY_NAME(PlayerTemplateLocation, Templates() + u"Player/Player")
MORVANE_CITY_NAME(PlayerCameraTemplateLocation, Templates() + u"Player/PlayerCamera")
MORVANE_CITY_NAME(CityBuildTemplateLocation, Templates() + u"CityBuild")
MORVANE_CITY_NAME(CityTemplatesDirectory, Import() + u"CityTemplates/")
MORVANE_CITY_NAME(CityTemplatesFBXDirectory, Import() + u"CityTemplatesFBX/")
MORVANE_CITY_NAME(CityImportDirectory, Import() + u"City/")
#undef MORVANE_CITY_NAME

VellBoundsGrid CityBuildUtils::GetPartitionFromMap(PartitionSystem& partitionSystem, const worldfiles::VellEditorMapName& map)
{
    auto list = VellBoundsContainer::LoadVellBoundsContainers(map);
    int32_t maxX = -1;
    int32_t maxZ = -1;
    std::vector<VellBoundsContainerRef> kept;
    kept.reserve(list.size());
    for (auto& saved : list) {
        // INT32_MAX is refused along with negative indices because the size is the largest index
        // plus 1, which would overflow.
        if (saved->x < 0 || saved->z < 0 || saved->x == INT32_MAX || saved->z == INT32_MAX) {
            platform::Debug::LogError(u"GetPartitionFromMap map=" + map.path.value_or(u"") + map.name.value_or(u"") + u" skips the chunk x="
                + lang::text::WidenAscii(std::to_string(saved->x)) + u" z=" + lang::text::WidenAscii(std::to_string(saved->z))
                + u": chunk index outside the grid");
            continue;
        }
        maxX = std::max(maxX, saved->x);
        maxZ = std::max(maxZ, saved->z);
        kept.push_back(std::move(saved));
    }
    // With chunks at (0, 2) and (3, 1) the maxima are 3 and 2, so the grid is 4 by 3. If nothing
    // was kept, both maxima are still -1 and the size is 0 by 0.
    partitionSystem.numberOfXChunks = maxX + 1;
    partitionSystem.numberOfZChunks = maxZ + 1;
    VellBoundsGrid grid(maxX + 1, maxZ + 1);
    for (const auto& saved : kept) {
        // A cell that is already filled is reused, so two saved chunks with the same indices end
        // as one container holding the lists of the later one. The lists are moved, which leaves
        // the saved chunk without its contents.
        VellBoundsContainerRef cell = grid.Get(saved->x, saved->z);
        if (!cell)
            cell = partitionSystem.GetNewVellBoundsContainer(saved->x, saved->z);
        cell->containsForSimpleTiles = std::move(saved->containsForSimpleTiles);
        cell->containsForOtherTiles = std::move(saved->containsForOtherTiles);
        grid.Set(saved->x, saved->z, cell);
    }
    return grid;
}

} // namespace world
