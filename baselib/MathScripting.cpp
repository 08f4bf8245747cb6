/*
 * Computes on vectors passed as text: Parse turns each argument into three floats, the operation
 * works on them component by component, and Write turns a vector result back into text. Scalar
 * results are worked out in float and widened to double only on return.
 */
#include "baselib/MathScripting.h"

#include "baselib/Maths.h"
#include "baselib/TStringList.h"

#include <cmath>

namespace baselib {

namespace {

struct P3 {
    float x = 0, y = 0, z = 0;
};

// Items go through Maths::StrToFloat, so an unreadable one does not fail but becomes -1, and
// "true" counts as 1. Items after the third are ignored.
P3 Parse(std::u16string_view text)
{
    TStringList items;
    items.Tokenize(text, u" ,");
    if (items.Size() < 3)
        return {};
    return { static_cast<float>(Maths::StrToFloat(items[0])), static_cast<float>(Maths::StrToFloat(items[1])),
             static_cast<float>(Maths::StrToFloat(items[2])) };
}

std::u16string Write(const P3& p)
{
    return Maths::FloatToStrX(p.x) + u"," + Maths::FloatToStrX(p.y) + u"," + Maths::FloatToStrX(p.z);
}

// The squares are summed in float and only the root is taken in double, so the precision of the
// result is that of a float.
float Length(const P3& p) { return static_cast<float>(std::sqrt(static_cast<double>(p.x * p.x + p.y * p.y + p.z * p.z))); }

} // namespace

std::u16string MathScripting::Os_vectoradd(std::u16string_view str1, std::u16string_view str2)
{
    const P3 a = Parse(str1), b = Parse(str2);
    return Write({ a.x + b.x, a.y + b.y, a.z + b.z });
}

std::u16string MathScripting::Os_vectorsub(std::u16string_view str1, std::u16string_view str2)
{
    const P3 a = Parse(str1), b = Parse(str2);
    return Write({ a.x - b.x, a.y - b.y, a.z - b.z });
}

std::u16string MathScripting::Os_vectorscale(std::u16string_view str, double scale)
{
    const P3 a = Parse(str);
    const float s = static_cast<float>(scale);
    return Write({ a.x * s, a.y * s, a.z * s });
}

std::u16string MathScripting::Os_vectornormalize(std::u16string_view str)
{
    const P3 a = Parse(str);
    const float length = Length(a);
    // A zero vector has no direction; it is returned unchanged, which avoids dividing by zero.
    if (length == 0)
        return Write(a);
    const float inverse = 1 / length;
    return Write({ a.x * inverse, a.y * inverse, a.z * inverse });
}

double MathScripting::Os_vectordot(std::u16string_view str1, std::u16string_view str2)
{
    const P3 a = Parse(str1), b = Parse(str2);
    return static_cast<double>(a.x * b.x + a.y * b.y + a.z * b.z);
}

// The order of the arguments matters: "1,0,0" with "0,1,0" gives "0,0,1", and swapping them flips
// the sign.
std::u16string MathScripting::Os_vectorcross(std::u16string_view str1, std::u16string_view str2)
{
    const P3 a = Parse(str1), b = Parse(str2);
    return Write({ a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x });
}

// For "0,0,0" and "3,4,0" the difference is (3, 4, 0) and the result 5.
double MathScripting::Os_vectordist(std::u16string_view str1, std::u16string_view str2)
{
    const P3 a = Parse(str1), b = Parse(str2);
    return static_cast<double>(Length({ b.x - a.x, b.y - a.y, b.z - a.z }));
}

double MathScripting::Os_vectorlen(std::u16string_view str) { return static_cast<double>(Length(Parse(str))); }

} // namespace baselib
