// The text form of a 3D vector for the native scripts: x, y and z as the default texts of
// 32-bit floats ("en-US": '.' and '-'), joined by "," without spaces. Any thread.
#pragma once

#include "platform/math/Vector3.h"

#include <string>

namespace host {

class HostExtensionMethods {
public:
    static std::u16string Serialize(platform::Vector3 vector);
};

} // namespace host
