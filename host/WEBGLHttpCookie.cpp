/*
 * Ignores the arguments of each call, so a value passed to SetCookie is not kept and GetCookie
 * cannot return it.
 */
#include "host/WEBGLHttpCookie.h"

namespace host {

void WEBGLHttpCookie::SetCookie(const lang::Ref<lang::String>& /*name*/, const lang::Ref<lang::String>& /*value*/) {}

lang::Ref<lang::String> WEBGLHttpCookie::GetCookie(const lang::Ref<lang::String>& /*name*/) { return lang::String::FromUtf16(u""); }

void WEBGLHttpCookie::RemoveCookie(const lang::Ref<lang::String>& /*name*/) {}

} // namespace host
