// The orientation of the screen, with the engine's numeric values (0 unknown).
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

const lang::TypeInfo& TypeOfEnum(ScreenOrientation*);

} // namespace platform
