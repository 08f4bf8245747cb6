#include "bindings/runtime/ReusableWaitForSecondsRealtime.h"

#include "platform/loop/Time.h"

namespace bindings {

ReusableWaitForSecondsRealtime::ReusableWaitForSecondsRealtime(float seconds) { SetWaitTime(seconds); }

void ReusableWaitForSecondsRealtime::SetWaitTime(float seconds) { waitTime = platform::Time::realtimeSinceStartup() + seconds; }

bool ReusableWaitForSecondsRealtime::KeepWaiting() { return platform::Time::realtimeSinceStartup() < waitTime; }

} // namespace bindings
