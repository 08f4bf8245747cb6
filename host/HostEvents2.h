// The event sender of the classes built apart from the host's main classes (the network event
// proxies, the inspector's selection forwarder): it reaches HostEvents.SendToCpp by name, with
// the assembly "Assemblies-Morvane", the type "Morvane.HostEvents" and the operation
// "SendToCpp", so a failure of the send (a null sender or value) comes back wrapped by the call
// by name (TargetInvocationException), not as a null reference. Main thread only.
#pragma once

#include "host/LoadFromAssembly.h"
#include "lang/Array.h"
#include "lang/String.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace host {

class HostEvents2 {
public:
    static void SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<lang::Object>& sender,
                          const lang::Ref<lang::Array>& values);
    // An array of objects holding the values, for SendToCpp.
    static lang::Ref<lang::RefArray> Values(std::initializer_list<lang::Ref<lang::Object>> values);
    static lang::Ref<lang::RefArray> Values(std::span<const lang::Ref<lang::Object>> values);

    // SendToCpp of one event, often: the call's key, its argument list and the value array are
    // made once; each Send fills them, makes the same call by name and empties them again. A
    // send made while one is being delivered, or with another number of values, makes its own.
    class EventSender {
    public:
        EventSender(std::u16string_view name, int32_t valueCount);
        // The values are moved into the kept array (no reference changes hands twice).
        void Send(const lang::Ref<lang::Object>& sender, std::span<lang::Ref<lang::Object>> values);

    private:
        LoadFromAssembly::StaticCall m_call;
        lang::Ref<lang::RefArray> m_values;
        lang::ObjectArgs m_args; // the name, the sender, the values
        bool m_busy = false;
    };
};

} // namespace host
