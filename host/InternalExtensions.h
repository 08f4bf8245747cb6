// Scene-object services for the native scripts and the host: the loading screen (the
// children of the scene object "CanvasLoadingScreen"; showing only while useLoadingScreen is
// on, hiding always), a liveness test for an object handle, the object store's heap-usage
// dump, reached by name, and the JSON form of an engine object's serialisable fields: its
// name, and for a scene object also its active flag, layer and tag. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>

namespace host {

class InternalExtensions final : public lang::Object {
    MORVANE_OBJECT_TYPE(InternalExtensions)
public:
    // The native scripts may make instances; they have no state.
    InternalExtensions() = default;

    static inline bool useLoadingScreen = false;

    static void ShowLoadingScreen(bool show);
    // False for no stored object and for an engine object that has been destroyed.
    static bool Exists(int32_t handle);
    static void DebugHostHeapUsage();
    // ArgumentException for text that is not a JSON object; fields it lacks keep their value,
    // a field of the wrong kind is an ArgumentException and changes nothing.
    static void FromJsonOverwrite(const lang::Ref<lang::String>& json, const lang::Ref<platform::EngineObject>& object);
    static lang::Ref<lang::String> ToJson(const lang::Ref<platform::EngineObject>& object);

    static void ResetForTests() { useLoadingScreen = false; }
};

} // namespace host
