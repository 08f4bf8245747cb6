// The app's stand-in for the host's main component while the full start-up is not there:
// it calls the native core's lifecycle entry points from the frame loop
// (SetStartServerAmberReach at its start step, MorvaneFixedUpdate every fixed step,
// MorvaneUpdate every frame, DoQuit once when the app quits). The first failure of a call
// is kept for the run's report, asks the app to quit, and stops the per-frame calls; DoQuit
// is still made, as the quit handler always makes it. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

class NativeCoreDriver : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(NativeCoreDriver)
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationQuit() override;

    // The message of the first failed call, if any.
    const std::optional<std::string>& Failure() const { return m_failure; }
    int64_t Updates() const { return m_updates; }
    int64_t FixedUpdates() const { return m_fixedUpdates; }

private:
    // Makes one native call; false when it failed (the failure is recorded).
    bool Call(const char* symbol, void (*entry)());

    std::optional<std::string> m_failure;
    bool m_quitDone = false;
    int64_t m_updates = 0;
    int64_t m_fixedUpdates = 0;
};

} // namespace app
