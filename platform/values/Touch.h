// One touch of the touch screen.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace platform {

struct Touch {
    int32_t fingerId = 0;
    Vector2 position = {};
    Vector2 rawPosition = {};
    Vector2 deltaPosition = {};
    float deltaTime = 0.0f;
    int32_t tapCount = 0;
    int32_t phase = 0;
    int32_t type = 0;
    float pressure = 0.0f;
    float maximumPossiblePressure = 0.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
