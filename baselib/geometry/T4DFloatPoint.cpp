/*
 * Supplies the runtime type, arithmetic and comparisons of the 4D point. Operators leave their
 * operands alone and allocate a new object for each result, while assignment overwrites in place.
 */
#include "baselib/geometry/T4DFloatPoint.h"

#include "lang/Exception.h"

namespace baselib {

const lang::TypeInfo& T4DFloatPoint::StaticType()
{
    // DefineType runs on the first call only; later calls return the same reference.
    static const lang::TypeInfo& type = lang::DefineType(
        { .kind = lang::TypeKind::Class, .ns = "", .name = "T4DFloatPoint", .baseType = &lang::Object::StaticType() });
    return type;
}

T4DFloatPoint& T4DFloatPoint::operator=(const T4DFloatPoint& other)
{
    Set(other.x, other.y, other.z, other.w);
    return *this;
}

lang::Ref<T4DFloatPoint> operator+(const T4DFloatPoint& a, const T4DFloatPoint& b)
{
    return lang::MakeRef<T4DFloatPoint>(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

lang::Ref<T4DFloatPoint> operator-(const T4DFloatPoint& a, const T4DFloatPoint& b)
{
    return lang::MakeRef<T4DFloatPoint>(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

lang::Ref<T4DFloatPoint> operator*(const T4DFloatPoint& a, float k)
{
    return lang::MakeRef<T4DFloatPoint>(a.x * k, a.y * k, a.z * k, a.w * k);
}

lang::Ref<T4DFloatPoint> operator/(const T4DFloatPoint& a, float k)
{
    return lang::MakeRef<T4DFloatPoint>(a.x / k, a.y / k, a.z / k, a.w / k);
}

bool T4DFloatPoint::Equal(const T4DFloatPoint* a, const T4DFloatPoint* b)
{
    // Settles the null cases before either pointer is dereferenced.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

bool T4DFloatPoint::Equals(const lang::Object& other) const
{
    // The pointer form of dynamic_cast yields null on a mismatch, which lets this method raise its
    // own exception. Classes derived from T4DFloatPoint also pass.
    const auto* point = dynamic_cast<const T4DFloatPoint*>(&other);
    if (!point)
        lang::Throw<lang::InvalidCastException>();
    return *this == *point;
}

} // namespace baselib
