// A wait object for the engine's resumable routines that can be armed again: it keeps the
// routine waiting until the real-time clock (seconds since the app started) reaches waitTime.
// Nothing in the host makes one; it is offered to native-side scripts. Main thread.
#pragma once

#include "platform/routines/WaitCondition.h"

namespace bindings {

class ReusableWaitForSecondsRealtime final : public platform::WaitCondition {
public:
    // Waits `seconds` from now.
    explicit ReusableWaitForSecondsRealtime(float seconds);

    // Waits `seconds` from now again.
    void SetWaitTime(float seconds);
    bool KeepWaiting() override;

    float waitTime = 0.0f;
};

} // namespace bindings
