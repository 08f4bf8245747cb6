// The web build's memory-statistics settings, held by a scene component; nothing reads them and
// the component has no behaviour. Instance is the last one woken. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace host {

class WebGLMemoryStats : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(WebGLMemoryStats)
    MORVANE_DECLARED_FIELDS(WebGLMemoryStats, onUpdate, updateStride, DOPRINT)
public:
    static inline lang::Ref<WebGLMemoryStats> Instance;

    bool onUpdate = false;
    int32_t updateStride = 0;
    bool DOPRINT = false;

    void Awake() override;

    static void ResetForTests() { Instance = nullptr; }
};

} // namespace host
