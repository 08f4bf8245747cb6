// Asset-bundle management for the native scripts: LoadBundle reads a bundle file through the
// native core's file service (only the file name after the last '/' is asked for) and registers
// it under the name before the file name's first '-', deciphering level and static bundles;
// AssetBundleLoaded, AssetBundleContains and ListAssetBundleContent ask the registry;
// ListSceneTransform lists the active scene's objects. Bytes that make no bundle still register
// the name, with no bundle ("no asset bundle at=" is logged), so AssetBundleLoaded is true for it
// and the lookups that need the bundle fail with a null reference. A file the file service does
// not have is a null reference, a file name without '-' an argument-out-of-range failure after
// the bytes were read, and bytes that do not decipher a cryptographic failure that registers
// nothing. A null bundle name is an ArgumentNullException. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace host {

class UAssetManagement {
public:
    static void LoadBundle(const lang::Ref<lang::String>& assetbundlePath);
    static bool AssetBundleLoaded(const lang::Ref<lang::String>& bundlename);
    static bool AssetBundleContains(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& assetName);
    // The asset names joined by ',' (those ending with the pattern, case-sensitive, unless it is
    // null or empty), or " no package named" / " emptypackage" followed by the name.
    static lang::Ref<lang::String> ListAssetBundleContent(const lang::Ref<lang::String>& bundlename, const lang::Ref<lang::String>& pattern);
    // Each root's block then one more LF; a block is "--" per depth level, the name and LF,
    // then the children's blocks in order.
    static lang::Ref<lang::String> ListSceneTransform();
    // Appends the block of `object` at `level` to `text`.
    static void PreOrderTraversal(const platform::GameObject& object, int32_t level, std::u16string& text);
    // Not bound: AssetsTool's untyped load.
    static lang::Ref<platform::EngineObject> LoadAssetFromAssetBundleName(const lang::Ref<lang::String>& assetbundleName,
                                                                          const lang::Ref<lang::String>& objectName);
};

} // namespace host
