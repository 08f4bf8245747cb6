// A sample: at its start step it adds to its scene object's event-trigger component one entry
// for the pointer-down kind (2) whose only listener checks that the event data is pointer event
// data (InvalidCastException otherwise) and does nothing more. It sends nothing, and nothing in
// the host adds it. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

namespace host {

class EventTriggerDelegateExample final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(EventTriggerDelegateExample)
public:
    void Start() override;
};

} // namespace host
