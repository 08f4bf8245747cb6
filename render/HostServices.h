// What the renderer asks of the host's main and display components, as slots the app fills
// at start (the host does not build against the renderer): whether the host runs (empty:
// yes), the frame debug hook called at every frame start while memoryObjectDebug is on, and
// the display component's measured frame rate (empty: no display component, rate 0).
// Also the unmanaged buffers handed to the native core. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace render {

class HostServices {
public:
    static inline std::function<bool()> isRunning;
    static inline std::function<void()> debugFrame;
    static inline bool memoryObjectDebug = false;
    static inline std::function<float()> fps;

    static bool IsRunning() { return !isRunning || isRunning(); }

    // A copy of `size` bytes in unmanaged memory (freed with ReleaseBuffer); null for size 0.
    static void* SetPinnedBuffer(const uint8_t* bytes, size_t size);
    static void ReleaseBuffer(void* address);

    static void ResetForTests()
    {
        isRunning = nullptr;
        debugFrame = nullptr;
        memoryObjectDebug = false;
        fps = nullptr;
    }
};

} // namespace render
