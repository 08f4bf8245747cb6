// Scene-object services for the native scripts and the host: the loading screen (the
// children of the scene object "CanvasLoadingScreen"; showing only while useLoadingScreen is
// on, hiding always), a liveness test for an object handle, and the object store's heap-usage
// dump, reached by name. Main thread only.
#pragma once

#include <cstdint>

namespace host {

class InternalExtensions {
public:
    static inline bool useLoadingScreen = false;

    static void ShowLoadingScreen(bool show);
    // False for no stored object and for an engine object that has been destroyed.
    static bool Exists(int32_t handle);
    static void DebugHostHeapUsage();

    static void ResetForTests() { useLoadingScreen = false; }
};

} // namespace host
