// The kind of platform the app runs on, with the engine's numeric values.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

const lang::TypeInfo& TypeOfEnum(RuntimePlatform*);

} // namespace platform
