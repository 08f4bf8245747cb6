// A reference to a loaded scene by its handle (the engine's scene value).
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct SceneRef {
    int32_t handle = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
