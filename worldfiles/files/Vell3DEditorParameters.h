// The world editor's own files, each under editorInternalDirectory, with the folder rule it is
// read and written by (VellFileUtilities: relative or external; the previews file takes the
// caller's choice), and the default culling distance. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace worldfiles {

enum class EditorFileLocation { Relative, External, CallersChoice };

class Vell3DEditorParameters {
public:
    static constexpr std::u16string_view VellImportDirectory = u"Assets/Levels/ResourcesAssetBundle/Export/";
    static const std::u16string& editorInternalDirectory();

    static const std::u16string& uteCategoriesJSON();
    static const std::u16string& uteSettingsJSON();
    static const std::u16string& uteMyMapsInteriorsJSON();
    static const std::u16string& uteMyMapsExteriorsJSON();
    static const std::u16string& utePrievsInternalJSON();
    static const std::u16string& uteMyPatternsJSON();
    static const std::u16string& uteCategoriesInfosJSON();
    static const std::u16string& uteTileImportClientStatusJSON();

    // The folder rule of one of the eight files above (by its path); Relative for any other.
    static EditorFileLocation LocationOf(std::u16string_view file);
    // Whether the file is read and written under the external rule (false for the relative
    // rule; the previews file answers false, its caller decides).
    static bool IsExternal(std::u16string_view file) { return LocationOf(file) == EditorFileLocation::External; }

    static inline int32_t NumberOfChunksToLoadAroundPosition = 4;

    // Creates editorInternalDirectory under the relative rule.
    static void CreateDirectories();
};

} // namespace worldfiles
