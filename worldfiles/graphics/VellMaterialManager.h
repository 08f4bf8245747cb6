// The folder names of textures and materials in the export and import folders.
#pragma once

#include "worldfiles/files/VellFileUtilities.h"

#include <string>
#include <string_view>

namespace worldfiles {

// Builds the folder paths from shared names, so changing TexturesDirectoryName moves the export
// and the import folder together.
class VellMaterialManager {
public:
    static constexpr std::u16string_view TexturesDirectoryName = u"Textures";
    static constexpr std::u16string_view MaterialsDirectoryName = u"Materials";
    static constexpr std::u16string_view MaterialsInstancesName = u"Materials/Instances";
    // The directory strings end in a slash, so a file name can be appended directly; the bare
    // names above have none. They are built during static initialization, so another static
    // object's initializer must not count on them being ready.
    static inline const std::u16string TexturesDirectory
        = std::u16string(VellFileUtilities::ExportAssetBundleDirectory) + std::u16string(TexturesDirectoryName) + u"/";
    static inline const std::u16string MaterialsDirectory
        = std::u16string(VellFileUtilities::ExportAssetBundleDirectory) + std::u16string(MaterialsDirectoryName) + u"/";
    static inline const std::u16string MaterialsInstancesDirectory
        = std::u16string(VellFileUtilities::ExportAssetBundleDirectory) + std::u16string(MaterialsInstancesName) + u"/";
    static inline const std::u16string TexturesImportDirectory
        = std::u16string(VellFileUtilities::ImportDirectory) + std::u16string(TexturesDirectoryName) + u"/";
};

} // namespace worldfiles
