// A scene component that runs resumable routines for objects that are not components
// themselves (downloads, asynchronous bundle load jobs): the frame loop resumes each once per
// frame until it ends. Instance is the last one created. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

namespace baselib {

class ExecuteRoutines : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ExecuteRoutines)
public:
    ExecuteRoutines();
    ~ExecuteRoutines() override;
    static ExecuteRoutines* Instance() { return s_instance; }
    platform::RoutineHandle ExecuteRoutine(platform::Routine routine);

private:
    static inline ExecuteRoutines* s_instance = nullptr;
};

} // namespace baselib
