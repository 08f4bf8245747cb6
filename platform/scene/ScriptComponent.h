// The base of the components that take part in the frame loop (the host's components and
// test recorders). Callback order, as the engine gives it:
// - Awake once, when the component joins an active object or its object first becomes
//   active in the hierarchy (also when the component is disabled);
// - OnEnable right after Awake and whenever it becomes enabled and active again; OnDisable
//   when it stops being so (disabled, object deactivated, or destroyed);
// - Start once, before the first fixed step or Update it takes part in (the next frame step
//   for a component added during a frame), and only while enabled;
// - FixedUpdate, Update, LateUpdate and OnGUI while enabled and active, after Start;
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit for awake components of
//   active objects, enabled or not;
// - OnDrawGizmosSelected in the render phase while its object is the editor's selection
//   (editor/Selection.h), when enabled and active;
// - on destruction OnDisable (if enabled and active), then OnDestroy (if awake).
// A callback that throws is logged with Debug::LogException; the loop goes on.
// Routines started here belong to the component (see RoutineRunner). Main thread only.
#pragma once

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace platform {

struct EngineAccess;

class ScriptComponent : public Behaviour {
    MORVANE_OBJECT_TYPE(ScriptComponent)
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnDrawGizmosSelected() {}

    // Runs the routine up to its first wait; an empty handle when this component's object is
    // inactive or the component destroyed (an error is logged).
    RoutineHandle StartCoroutine(Routine routine);
    // Stops a routine of this component; others' handles are ignored.
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    bool IsAwake() const { return m_awoken; }
    bool HasStarted() const { return m_started; }

protected:
    ScriptComponent() = default;
    // A copy starts its own life: not awake, not started, no routines.
    ScriptComponent(const ScriptComponent& other) : Behaviour(other) {}

    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnEnabledChanged() override;
    void BeginDestroy() override;
    void EndDestroy() override;

private:
    friend struct EngineAccess;
    // Calls OnEnable or OnDisable when the enabled-and-active state changed.
    void SyncEnabledState();
    bool ReceivesFrameCallbacks() const { return m_enabledSignalled && m_started && !IsDestroyed(); }
    bool ReceivesAppMessages() const;

    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledSignalled = false;
    bool m_destroyBegun = false;
    bool m_destroyEnded = false;
};

} // namespace platform
