/*
 * Does the arithmetic on a TRectangle taken with Value() and copies the result back where the
 * object changes, so both rectangle types follow one set of rules.
 */
#include "baselib/geometry/TRectangleClass.h"

#include "baselib/geometry/TFloatRectangle.h"
#include "lang/Exception.h"

namespace baselib {

const lang::TypeInfo& TRectangleClass::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType(
        { .kind = lang::TypeKind::Class, .ns = "", .name = "TRectangleClass", .baseType = &lang::Object::StaticType() });
    return type;
}

// Copies only the two fields and leaves the lang::Object base alone, so existing references to
// this object stay valid and see the new numbers.
TRectangleClass& TRectangleClass::operator=(const TRectangleClass& r)
{
    point = r.point;
    extent = r.extent;
    return *this;
}

void TRectangleClass::Set(int32_t x, int32_t y, int32_t w, int32_t h)
{
    point.Set(x, y);
    extent.Set(w, h);
}

void TRectangleClass::UnionRects(const TRectangleClass& u)
{
    TRectangle r = Value();
    r.UnionRects(u.Value());
    point = r.point;
    extent = r.extent;
}

TFloatRectangle TRectangleClass::ToFloatRect() const
{
    return Value().ToFloatRect();
}

bool TRectangleClass::Equal(const TRectangleClass* a, const TRectangleClass* b)
{
    if (!a || !b)
        return !a && !b;
    // Both pointers are non-null here, because the test above has returned for every other case.
    return *a == *b;
}

bool TRectangleClass::Equals(const lang::Object& other) const
{
    const auto* rect = dynamic_cast<const TRectangleClass*>(&other);
    if (!rect)
        lang::Throw<lang::InvalidCastException>();
    return *this == *rect;
}

} // namespace baselib
