// Takes one named asset out of a loaded bundle for the native core (AssetsTool's rule for the
// engine's base object type) and answers its object handle in the binding runtime's object
// store, reached by name: the asset's existing handle, or a fresh one. A missing asset logs
// "... NOT FOUND" and answers -1. Main thread only.
#pragma once

#include "host/AssetsTool.h"
#include "lang/String.h"

#include <cstdint>

namespace host {

class UAssetBundleLoadBridge {
public:
    static int32_t Load(const lang::Ref<lang::String>& assebundleName, const lang::Ref<lang::String>& objectName);
    // Not bound: AssetsTool.LoadTemplate<T> of the same arguments.
    template <class T>
    static lang::Ref<T> LoadAssetFromAssetBundleName(const lang::Ref<lang::String>& assetbundleName, const lang::Ref<lang::String>& objectName)
    {
        return AssetsTool::LoadTemplate<T>(assetbundleName, objectName);
    }
};

} // namespace host
