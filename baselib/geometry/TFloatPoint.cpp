/*
 * Converts to an integer point by truncation: (2.9, -2.9) gives (2, -2).
 */
#include "baselib/geometry/TFloatPoint.h"

#include "baselib/geometry/GeometryMath.h"

namespace baselib {

TFloatPoint::operator TPoint() const
{
    return TPoint(geometry::TruncToInt32(x), geometry::TruncToInt32(y));
}

} // namespace baselib
