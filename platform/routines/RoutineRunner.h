// Runs the started routines: each belongs to a script component and stops when that
// component is destroyed or its object becomes inactive in the hierarchy (a component that
// is only disabled keeps its routines). The frame loop calls StepAll once per frame; a
// routine started during that phase waits for the next frame. A routine stopped while it is
// running (it stops itself, or destroys its own object) ends at its next suspension.
// Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Forward.h"

#include <cstdint>

namespace platform {

class RoutineRunner {
public:
    // Runs the routine up to its first wait. An inactive or destroyed owner logs an error
    // and gives an empty handle (the routine is dropped).
    static RoutineHandle Start(const lang::Ref<ScriptComponent>& owner, Routine routine);
    // With an owner, only a routine of that owner is stopped.
    static void Stop(const RoutineHandle& handle, const ScriptComponent* owner = nullptr);
    static void StopAll(const ScriptComponent& owner);
    // Resumes a started routine once, now, whatever it waits for (a caller's forced step):
    // it runs up to its next wait, which the frame loop then keeps as usual. False, doing
    // nothing, when the routine has ended, is running, waits on a child routine or its owner
    // cannot run.
    static bool ResumeNow(const RoutineHandle& handle);
    // The routine phase of a frame.
    static void StepAll();
    // The end phase of a frame: the routines waiting for the frame's end.
    static void StepEndOfFrame();
    // Routines started and not yet ended or stopped.
    static int32_t RunningCount();
    static int32_t RunningCount(const ScriptComponent& owner);
    // Drops every routine without running it further.
    static void ResetForTests();

private:
    friend struct Routine::ChildAwaiter;
    static bool StartChild(Routine::Handle parent, Routine::Handle child);
};

} // namespace platform
