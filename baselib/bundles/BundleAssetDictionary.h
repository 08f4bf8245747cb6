// The registry of loaded asset bundles by bundle name (names compare exactly), with the byte
// size and a SHA-256 digest of the file each was loaded from, so that a forced reload of a
// file whose content changed is seen even when its size did not. Loads a bundle file whose
// bytes the caller holds (deciphering level and static bundles first) and answers the names
// of a bundle's assets. Main thread only; no lock.
#pragma once

#include "lang/Ref.h"
#include "platform/bundles/AssetBundle.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace baselib {

class BundleAssetDictionary {
public:
    static constexpr std::u16string_view base3dassetsstring = u"base3dassets";
    static constexpr std::u16string_view levelscontentstring = u"levelscontent";
    static constexpr std::u16string_view playercharacterstring = u"playercharacter";
    static inline bool debug = false;

    // A second registration of a name replaces the bundle and the size (and forgets the digest).
    static void AddToAssetBundlesLoaded(const std::u16string& name, const lang::Ref<platform::AssetBundle>& assetbundle, int32_t bytesSize);
    // Unloads the bundle with every object loaded from it; KeyNotFoundException for a name
    // that is not registered.
    static void UnloadAssetBundle(const std::u16string& bundlename);
    static bool ContainsAssetBundle(const std::u16string& bundlename);
    static int32_t GetAssetBundleSize(const std::u16string& bundlename);
    // KeyNotFoundException for a name that is not registered.
    static lang::Ref<platform::AssetBundle> GetAssetBundle(const std::u16string& bundlename);
    // The file name's part before its first '-'; ArgumentOutOfRangeException without '-'.
    static std::u16string GetBundleNameFromPath(std::u16string_view path);
    // Loads, or keeps, the bundle of the file whose bytes are given; its name, or nothing
    // when no bundle could be created. A level or static bundle that does not decipher raises
    // CryptographicException.
    static std::optional<std::u16string> LoadAssetBundleAtPath(const std::u16string& path, bool forcereload, std::span<const uint8_t> bytes);
    // Nothing when the name is not registered.
    static std::optional<std::vector<std::u16string>> ListAssetBundleContent(const std::u16string& bundlename);

    static void ResetForTests();

    using Digest = std::array<uint8_t, 32>;
    static Digest DigestOf(std::span<const uint8_t> bytes);
};

} // namespace baselib
