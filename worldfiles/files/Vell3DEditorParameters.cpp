/*
 * Builds the editor's file paths on one internal folder and maps each path back to its folder
 * rule. LocationOf compares against the same getters that callers take their paths from, so a path
 * and its rule stay in step when a file name changes here.
 */
#include "worldfiles/files/Vell3DEditorParameters.h"

#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

const std::u16string& Vell3DEditorParameters::editorInternalDirectory()
{
    // This value has no slash at its end, so each file name below starts with one; uteSettingsJSON
    // gives "Assets/Levels/ResourcesAssetBundle/Export/VellTileEditorInternal/uteSettings.json".
    static const std::u16string value = std::u16string(VellImportDirectory) + u"VellTileEditorInternal";
    return value;
}

#define MORVANE_EDITOR_FILE(Name, File)                                              \
    const std::u16string& Vell3DEditorParameters::Name()                             \
    {                                                                                \
        static const std::u16string value = editorInternalDirectory() + u"" File;   \
        return value;                                                                \
    }

MORVANE_EDITOR_FILE(uteCategoriesJSON, "/uteCategories.json")
MORVANE_EDITOR_FILE(uteSettingsJSON, "/uteSettings.json")
MORVANE_EDITOR_FILE(uteMyMapsInteriorsJSON, "/uteMyMapsInterior.json")
MORVANE_EDITOR_FILE(uteMyMapsExteriorsJSON, "/uteMyMapsExterior.json")
MORVANE_EDITOR_FILE(utePrievsInternalJSON, "/utePrievs.json")
MORVANE_EDITOR_FILE(uteMyPatternsJSON, "/uteMyPatterns.json")
MORVANE_EDITOR_FILE(uteCategoriesInfosJSON, "/uteCategoriesInfos.json")
MORVANE_EDITOR_FILE(uteTileImportClientStatusJSON, "/uteTileImportClientStatus.json")

#undef MORVANE_EDITOR_FILE

EditorFileLocation Vell3DEditorParameters::LocationOf(std::u16string_view file)
{
    // The whole text must match; the same file spelled another way, such as with a full path in
    // front, falls through to Relative.
    if (file == uteSettingsJSON() || file == uteMyMapsInteriorsJSON() || file == uteMyMapsExteriorsJSON()
        || file == uteMyPatternsJSON() || file == uteTileImportClientStatusJSON())
        return EditorFileLocation::External;
    if (file == utePrievsInternalJSON())
        return EditorFileLocation::CallersChoice;
    // The categories file and the categories infos file end here too, along with unknown paths. A
    // new file that needs the external rule must be added to the test above.
    return EditorFileLocation::Relative;
}

void Vell3DEditorParameters::CreateDirectories() { VellFileUtilities::CreateDirectory(editorInternalDirectory(), false); }

} // namespace worldfiles
