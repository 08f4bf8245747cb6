// The in-game log viewer: a component that a scene puts on its "Reporter" object. The
// stand-in draws nothing; it counts how often it was told to show itself, for tests.
// Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace platform {

class LogViewer : public ScriptComponent {
    MORVANE_OBJECT_TYPE(LogViewer)
public:
    void Show() { ++m_shown; }
    int32_t ShownCount() const { return m_shown; }

private:
    int32_t m_shown = 0;
};

} // namespace platform
