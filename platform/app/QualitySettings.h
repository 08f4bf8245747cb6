// The engine's quality settings that the host touches: the vsync count (0 off, 1 every
// refresh, 2 every second refresh, ...), with every change recorded. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class QualitySettings {
public:
    static int32_t vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int32_t count)
    {
        s_vSyncCount = count;
        s_changes.push_back(count);
    }
    static const std::vector<int32_t>& VSyncChanges() { return s_changes; }

    static void ResetForTests()
    {
        s_vSyncCount = 1;
        s_changes.clear();
    }

private:
    static inline int32_t s_vSyncCount = 1;
    static inline std::vector<int32_t> s_changes;
};

} // namespace platform
