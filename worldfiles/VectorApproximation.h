// The approximate vector equality of the world files: two vectors are equal when the squared
// length of their difference, computed in 32-bit floats in the order dz² + (dx² + dy²), is
// below 9.9999994E-11f (the square of 1E-05f). Its source is compiled without fused
// multiply-adds so that results at the threshold are the same on every machine. Pure.
#pragma once

#include "platform/math/Vector3.h"

namespace worldfiles {

inline constexpr float kApproximateEqualityThreshold = 9.9999994E-11f;

float DifferenceSquaredLength(platform::Vector3 a, platform::Vector3 b);
bool ApproximatelyEqual(platform::Vector3 a, platform::Vector3 b);

} // namespace worldfiles
