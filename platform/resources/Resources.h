// The platform engine's built-in resource store: assets shipped inside the app, found by a
// resource path without extension ("SampleMaps/Exteriors/town_main"). The stand-in holds text
// assets and materials (any engine object, in fact) put there by tests, or by the app from a
// bundle of the stand-in's container (AddBundle: each asset under its name, with a leading
// "assets/resources/" and the extension dropped, as the platform's resource paths read).
// Read-only to the system: only Load is used by it. Paths compare exactly, with '\' kept as
// a character. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/EngineObject.h"

#include <string>
#include <string_view>

namespace platform {

class AssetBundle;

class Resources {
public:
    // The asset at that path if it is of the type (or derives from it); null otherwise.
    static lang::Ref<EngineObject> Load(std::u16string_view path, const lang::TypeInfo& type);
    template <class T>
    static lang::Ref<T> Load(std::u16string_view path)
    {
        return std::static_pointer_cast<T>(Load(path, T::StaticType()));
    }

    // Filling the store (the app at start, tests). A later asset of the same path replaces one.
    static void Add(std::u16string path, lang::Ref<EngineObject> asset);
    static void AddBundle(AssetBundle& bundle);
    static void ResetForTests();
};

} // namespace platform
