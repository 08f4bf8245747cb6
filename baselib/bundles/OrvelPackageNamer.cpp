/*
 * Builds the file name in a fixed order: strip slashes, append the ending, lower-case last so that
 * the platform word is covered too.
 */
#include "baselib/bundles/OrvelPackageNamer.h"

#include "baselib/TString.h"
#include "lang/Exception.h"

#include <algorithm>

namespace baselib {

std::u16string OrvelPackageNamer::GetFileNameForDownload(const std::optional<std::u16string>& filename, OrvelResourceType resourceType,
    const std::optional<std::u16string>& plateform)
{
    if (!filename)
        lang::Throw<lang::NullReferenceException>();
    std::u16string name = *filename;
    name.erase(std::remove(name.begin(), name.end(), u'/'), name.end());
    if (resourceType == OrvelResourceType::LevelBundle) {
        name += u".levelbundle.txt";
    } else {
        // The '-' after the platform word stays in front of the ending's dot: "Maps/Arena" as an
        // asset bundle becomes "mapsarena-android-.assetbundle.txt", while as a level bundle it is
        // "mapsarena.levelbundle.txt".
        name += u'-';
        name += plateform ? std::u16string_view(*plateform) : std::u16string_view(u"android");
        name += u'-';
        if (resourceType == OrvelResourceType::StaticBundle)
            name += u".staticbundle.txt";
        else if (resourceType == OrvelResourceType::AssetBundle)
            name += u".assetbundle.txt";
    }
    return std::u16string(TString(name).ToLower()->View());
}

} // namespace baselib
