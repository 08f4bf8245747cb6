// The boot component of the start scene: it publishes itself when created and, at the main
// component's start step, keeps its scene object across scene loads and opens the binding
// runtime by name (Bindings.Open with MemorySize); CloseBindings closes it again. The names of
// the call are the interface to the binding runtime, which host/ is built without.
// Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace host {

class BootScript : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(BootScript)
    MORVANE_DECLARED_FIELDS(BootScript, MemorySize)
public:
    static inline lang::Ref<BootScript> Instance;
    static inline bool debugLibraryLoad = false;

    // Size in bytes of the block handed to Bindings.Open; passed unchanged (the binding
    // runtime refuses a block smaller than its table).
    int32_t MemorySize = 16777216;

    void Awake() override;

    // Boot step of the start-up: keeps the object across loads, then opens the bindings.
    void Boot();
    void OpenBindings();
    void CloseBindings();

    static void ResetForTests() { Instance = nullptr; }
};

} // namespace host
