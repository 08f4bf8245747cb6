// Event messages to the native scripts: SendToCpp encodes the sender scene object and then each
// value, left to right, joined by "|" (UReflection's value encoding; no escaping), lower-cases
// the event name under "en-US" and hands both texts to the native MessageReceiveFromComponent
// in one synchronous call, with the length of the name as given and of the values text, in
// UTF-16 units. A null sender, value or value array fails with NullReferenceException before
// anything is delivered; handles made for the values encoded before it stay in their stores,
// and are the native core's to release. Main thread only (event callbacks).
#pragma once

#include "lang/Array.h"
#include "lang/Reflection.h"
#include "lang/String.h"
#include "platform/scene/GameObject.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace host {

class HostEvents {
public:
    static void SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<platform::GameObject>& sender,
                          const lang::Ref<lang::Array>& values);
    // The same for the host's own senders, without an array object.
    static void SendToCpp(std::u16string_view name, const lang::Ref<platform::GameObject>& sender,
                          std::span<const lang::Ref<lang::Object>> values);
    static void SendToCpp(std::u16string_view name, const lang::Ref<platform::GameObject>& sender,
                          std::initializer_list<lang::Ref<lang::Object>> values)
    {
        SendToCpp(name, sender, std::span<const lang::Ref<lang::Object>>(values.begin(), values.size()));
    }
    // The first form with the arguments of the call by name (the name, the sender, the value
    // array), read where they are: each must be of its type or null (InvalidCastException, as
    // a cast of each would raise, before anything is encoded); then as the first form.
    static void SendToCppByName(const lang::ObjectArgs& args);
};

} // namespace host
