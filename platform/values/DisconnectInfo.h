// The reliable-UDP library's record of why a peer disconnected.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct DisconnectInfo {
    int32_t reason = 0;
    int32_t socketErrorCode = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
