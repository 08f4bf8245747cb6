// The rule that turns a logical bundle name and a bundle kind into the bundle's file name:
// every '/' removed, the kind's ending appended (with the platform word, "android" unless
// another is given, for asset and static bundles), the whole lower-cased. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace baselib {

class OrvelPackageNamer {
public:
    enum class OrvelResourceType : int32_t { AssetBundle = 0, LevelBundle = 1, StaticBundle = 2 };

    // NullReferenceException for a missing name.
    static std::u16string GetFileNameForDownload(const std::optional<std::u16string>& filename, OrvelResourceType resourceType,
        const std::optional<std::u16string>& plateform = std::nullopt);
};

} // namespace baselib
