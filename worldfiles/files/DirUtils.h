// Folders and name tags of the 3D world's editor data, each computed once when first used.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace worldfiles {

// Offers paths through getters that return references to long-lived strings, and name tags as
// compile-time constants that need no call. Users append file or map names straight to the folder
// paths.
class DirUtils {
public:
    static const std::u16string& DecalsDirectory();
    static const std::u16string& ParticlesDirectory();
    static const std::u16string& ambientSoundsDirectory();
    static const std::u16string& skyboxesDirectory();
    // Unlike its neighbours this is the path of a JSON file, not of a folder, so nothing may be
    // appended to it.
    static const std::u16string& TilesBounds();
    static const std::u16string& tilesDirectory();
    static const std::u16string& tilesPreviewDirectory();
    static const std::u16string& tilesPhysicsDirectory();
    static const std::u16string& tilesGraphicsDirectory();
    // Vell3DMapFileUtils::CreateNewMap stores this, the exteriors or the patterns folder in the
    // new entry as its path.
    static const std::u16string& interiorsDirectory();
    static const std::u16string& exteriorsDirectory();
    static const std::u16string& patternsDirectory();

    static constexpr std::u16string_view dummyTag = u"_Dummy";
    static constexpr std::u16string_view bulletRigidBodyGOName = u"BULLET_RIGIDBODY";
    static constexpr std::u16string_view tree_leaves_tag = u"_LEAVES";
    static constexpr std::u16string_view tree_bole_tag = u"_BOLE";
    static constexpr std::u16string_view flower_tag = u"_FLOWER";
};

} // namespace worldfiles
