// Browser-cookie access of the web build for the native core. There is no hosting page here:
// reading a cookie answers the empty text and the writes do nothing. No state; any thread.
#pragma once

#include "lang/String.h"

namespace host {

class WEBGLHttpCookie {
public:
    static void SetCookie(const lang::Ref<lang::String>& name, const lang::Ref<lang::String>& value);
    static lang::Ref<lang::String> GetCookie(const lang::Ref<lang::String>& name);
    static void RemoveCookie(const lang::Ref<lang::String>& name);
};

} // namespace host
