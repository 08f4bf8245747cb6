// The scene's cursor images, each known by its name. Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"
#include "platform/scene/ScriptComponent.h"

#include <string>
#include <vector>

namespace host {

class HostCursors : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostCursors)
    MORVANE_DECLARED_FIELDS(HostCursors, cursors)
public:
    static inline lang::Ref<HostCursors> Instance;

    std::vector<lang::Ref<platform::EngineObject>> cursors;

    void Awake() override;
    // The first image of that exact name, or null.
    lang::Ref<platform::EngineObject> GetCursor(const std::u16string& name) const;

    static void ResetForTests() { Instance = nullptr; }
};

} // namespace host
