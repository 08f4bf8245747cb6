/*
 * Defines one getter for each path through a macro, joining a base from VellFileUtilities to a
 * fixed tail. Nothing here touches the disk.
 */
#include "worldfiles/files/DirUtils.h"

#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

namespace {

// Both views are turned into strings first, since the standard library's + for strings needs at
// least one of them to be a string.
std::u16string Cat(std::u16string_view a, std::u16string_view b) { return std::u16string(a) + std::u16string(b); }

using V = VellFileUtilities;

} // namespace

// The function-local static delays the join until the getter's first call, and the returned
// reference stays valid until the program ends. Value is evaluated only that once, so a base
// changed later would not show in the path.
#define MORVANE_DIR(Name, Value)                         \
    const std::u16string& DirUtils::Name()               \
    {                                                    \
        static const std::u16string value = Value;       \
        return value;                                    \
    }

// The folder values end in a slash because file names are appended to them directly.
MORVANE_DIR(DecalsDirectory, Cat(V::ExportAssetBundleDirectory, u"Decals/"))
MORVANE_DIR(ParticlesDirectory, Cat(V::AmberReachBaseDir, u"Particles/"))
MORVANE_DIR(ambientSoundsDirectory, Cat(V::AmberReachBaseDir, u"Sounds/"))
MORVANE_DIR(skyboxesDirectory, Cat(V::AmberReachBaseDir, u"Skyboxes/"))
MORVANE_DIR(TilesBounds, Cat(V::ExportAssetBundleDirectory, u"TilesSystem/tileBounds.json"))
MORVANE_DIR(tilesDirectory, Cat(V::ExportAssetBundleDirectory, u"TilesSystem/Tiles/"))
MORVANE_DIR(tilesPreviewDirectory, Cat(V::ExportAssetBundleDirectory, u"TilesSystem/Preview/"))
MORVANE_DIR(tilesPhysicsDirectory, Cat(V::ExportAssetBundleDirectory, u"TilesSystem/Physics/"))
MORVANE_DIR(tilesGraphicsDirectory, Cat(V::ExportAssetBundleDirectory, u"TilesSystem/Graphics/"))
MORVANE_DIR(interiorsDirectory, Cat(V::ExportDirectory, u"TilesSystem/Interiors/"))
MORVANE_DIR(exteriorsDirectory, Cat(V::ExportDirectory, u"TilesSystem/Exteriors/"))
MORVANE_DIR(patternsDirectory, Cat(V::ExportDirectory, u"TilesSystem/Patterns/"))

#undef MORVANE_DIR

} // namespace worldfiles
