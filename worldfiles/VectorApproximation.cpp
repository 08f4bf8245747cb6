#include "worldfiles/VectorApproximation.h"

namespace worldfiles {

float DifferenceSquaredLength(platform::Vector3 a, platform::Vector3 b)
{
    // Each step rounded to a 32-bit float: the order and the roundings are part of the rule.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float xy = dx * dx + dy * dy;
    const float zz = dz * dz;
    return zz + xy;
}

bool ApproximatelyEqual(platform::Vector3 a, platform::Vector3 b)
{
    return DifferenceSquaredLength(a, b) < kApproximateEqualityThreshold;
}

} // namespace worldfiles
