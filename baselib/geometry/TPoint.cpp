/*
 * Implements the integer point's operators per coordinate through the wrapping helpers, and its
 * widening to single precision, where large coordinates may be rounded.
 */
#include "baselib/geometry/TPoint.h"

#include "baselib/geometry/GeometryMath.h"
#include "baselib/geometry/TFloatPoint.h"

namespace baselib {

using namespace geometry;

const TPoint TPoint::ZERO {};

TPoint operator+(TPoint a, TPoint b) { return { WrapAdd(a.x, b.x), WrapAdd(a.y, b.y) }; }
TPoint operator-(TPoint a, TPoint b) { return { WrapSub(a.x, b.x), WrapSub(a.y, b.y) }; }
TPoint operator*(TPoint a, int32_t k) { return { WrapMul(a.x, k), WrapMul(a.y, k) }; }

TPoint operator/(TPoint a, int32_t k)
{
    // Tested first, so WrapDiv never receives a zero divisor.
    if (k == 0)
        return {};
    return { WrapDiv(a.x, k), WrapDiv(a.y, k) };
}

TPoint::operator TFloatPoint() const
{
    return TFloatPoint(static_cast<float>(x), static_cast<float>(y));
}

} // namespace baselib
