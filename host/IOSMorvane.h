// The iOS device queries of the native core: this host answers every one with the empty text,
// on every platform. A component type without instance behaviour. Any thread.
#pragma once

#include "lang/String.h"
#include "platform/scene/ScriptComponent.h"

namespace host {

class IOSMorvane : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(IOSMorvane)
public:
    static lang::Ref<lang::String> getIPhoneVendorID() { return lang::String::FromUtf16(u""); }
    static lang::Ref<lang::String> getIPhoneOSVersion() { return lang::String::FromUtf16(u""); }
    static lang::Ref<lang::String> getIPhoneModel() { return lang::String::FromUtf16(u""); }
    static lang::Ref<lang::String> getIPhoneID() { return lang::String::FromUtf16(u""); }
    static void Test() {}
};

} // namespace host
