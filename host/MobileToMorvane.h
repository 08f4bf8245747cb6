// Device queries of the native core from the engine: the device's unique identifier and
// model, the screen dpi truncated toward zero (clamped to the 32-bit range, NaN as 0) and the
// screen orientation code (0 unknown, 1 portrait, 2 portrait upside down, 3 landscape left,
// 4 landscape right, 5 automatic rotation). A component type without instance behaviour:
// every operation is static. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace host {

class MobileToMorvane : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MobileToMorvane)
public:
    static lang::Ref<lang::String> GetDeviceUniqueIdentifier();
    static int32_t GetDpi();
    static int32_t GetRotation();
    static lang::Ref<lang::String> GetDeviceModel();
};

} // namespace host
