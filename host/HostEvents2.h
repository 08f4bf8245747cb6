// The event sender of the classes built apart from the host's main classes (the network event
// proxies, the inspector's selection forwarder): it reaches HostEvents.SendToCpp by name, with
// the assembly "Assemblies-Morvane", the type "Morvane.HostEvents" and the operation
// "SendToCpp", so a failure of the send (a null sender or value) comes back wrapped by the call
// by name (TargetInvocationException), not as a null reference. Main thread only.
#pragma once

#include "lang/Array.h"
#include "lang/String.h"

#include <initializer_list>

namespace host {

class HostEvents2 {
public:
    static void SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<lang::Object>& sender,
                          const lang::Ref<lang::Array>& values);
    // An array of objects holding the values, for SendToCpp.
    static lang::Ref<lang::RefArray> Values(std::initializer_list<lang::Ref<lang::Object>> values);
};

} // namespace host
