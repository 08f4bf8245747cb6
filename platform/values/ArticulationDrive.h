// The drive of one articulation axis.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct ArticulationDrive {
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float forceLimit = 0.0f;
    float target = 0.0f;
    float targetVelocity = 0.0f;
    int32_t driveType = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
