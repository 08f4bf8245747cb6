/*
 * Turns points, rectangles, boxes and matrices into UTF-16 text and parses some of them back.
 * Small helpers format one number each, Join and Framed assemble the pieces, and the member
 * functions pick the number format for their type. Parsing runs the other way: SplitItems cuts the
 * text, the caller checks the item count, then ItemInt or ItemFloat reads by position.
 * Comma-joined writers and their parsers share one item order, so a change to one needs the same
 * change in the other.
 */
#include "baselib/geometry/GeometryText.h"

#include "baselib/Maths.h"
#include "baselib/TStringList.h"
#include "baselib/geometry/Box3F.h"
#include "baselib/geometry/MatrixF.h"
#include "baselib/geometry/T2DMatrix.h"
#include "baselib/geometry/T3DFloatPoint.h"
#include "baselib/geometry/TFloatPoint.h"
#include "baselib/geometry/TFloatRectangle.h"
#include "baselib/geometry/TPoint.h"
#include "baselib/geometry/TRectangle.h"
#include "baselib/geometry/TRectangleClass.h"

#include <cmath>
#include <cstdio>

namespace baselib {

namespace geometry {

namespace {

// Copies bytes up to the terminating zero, so ascii must not be null and should hold ASCII only.
// The step through unsigned char keeps a byte such as 0x80 from being sign-extended to 0xFF80.
std::u16string Widen(const char* ascii)
{
    std::u16string text;
    for (const char* c = ascii; *c; ++c)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return text;
}

} // namespace

std::u16string SingleText(float value)
{
    if (std::isnan(value))
        return u"NaN";
    if (std::isinf(value))
        return value > 0 ? u"Infinity" : u"-Infinity";
    if (value == 0)
        return u"0";
    // printf's %G picks the same layout: positional unless the exponent is below -4 or
    // at least the precision, and the exponent has at least two digits.
    char buffer[32];
    // The longest result, such as -1.234567E+38, needs 13 characters plus the terminator.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return Widen(buffer);
}

std::u16string NumberText(float value)
{
    return Maths::FloatToStrX(static_cast<double>(value));
}

std::u16string IntText(int32_t value)
{
    return Widen(std::to_string(value).c_str());
}

std::vector<std::u16string> SplitItems(std::u16string_view text)
{
    TStringList list;
    list.Tokenize(text, u" ,");
    return list.Items();
}

int32_t ItemInt(const std::vector<std::u16string>& items, size_t index)
{
    return index < items.size() ? Maths::StrToInt(items[index]) : 0;
}

float ItemFloat(const std::vector<std::u16string>& items, size_t index)
{
    return index < items.size() ? static_cast<float>(Maths::StrToFloat(items[index])) : 0.0f;
}

} // namespace geometry

using namespace geometry;

namespace {

// The separator goes between parts only, so a single part comes back unchanged and an empty list
// gives empty text.
std::u16string Join(std::initializer_list<std::u16string> parts, std::u16string_view separator)
{
    std::u16string text;
    bool first = true;
    for (const std::u16string& part : parts) {
        if (!first)
            text += separator;
        text += part;
        first = false;
    }
    return text;
}

// For 1, 2, 3, 4 this gives (x=1, y=2, w=3 , h=4), with a blank before the last comma. The labels
// stay attached to the numbers when split, so this form is for display and not for the GetString
// parsers.
template <class Text>
std::u16string Framed(Text x, Text y, Text w, Text h)
{
    return u"(x=" + x + u", y=" + y + u", w=" + w + u" , h=" + h + u")";
}

} // namespace

std::u16string TPoint::GetTPointString(TPoint p)
{
    return Join({ IntText(p.x), IntText(p.y) }, u",");
}

// Fewer than two items give a default point rather than a half-filled one; items after the second
// are ignored.
TPoint TPoint::GetStringTPoint(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() < 2)
        return {};
    return { ItemInt(items, 0), ItemInt(items, 1) };
}

std::u16string TFloatPoint::GetTFloatPointString(TFloatPoint p)
{
    return Join({ SingleText(p.x), SingleText(p.y) }, u",");
}

TFloatPoint TFloatPoint::GetStringTFloatPoint(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() < 2)
        return {};
    return { ItemFloat(items, 0), ItemFloat(items, 1) };
}

std::u16string T3DFloatPoint::ToString() const
{
    return Join({ SingleText(x), SingleText(y), SingleText(z) }, u",");
}

// Formats with NumberText where ToString uses SingleText, so the two can give different text for
// the same point.
std::u16string T3DFloatPoint::GetT3DFloatPointString(T3DFloatPoint p)
{
    return Join({ NumberText(p.x), NumberText(p.y), NumberText(p.z) }, u",");
}

T3DFloatPoint T3DFloatPoint::GetStringT3DFloatPoint(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() < 3)
        return {};
    return { ItemFloat(items, 0), ItemFloat(items, 1), ItemFloat(items, 2) };
}

std::u16string TRectangle::GetTRectangleString(const TRectangle& val)
{
    return Join({ IntText(val.point.x), IntText(val.point.y), IntText(val.extent.x), IntText(val.extent.y) }, u",");
}

std::u16string TRectangle::ToString() const
{
    return Framed(IntText(point.x), IntText(point.y), IntText(extent.x), IntText(extent.y));
}

// Two or three items are taken as a position with zero size: 10,20,30 gives x 10, y 20 and drops
// the 30. Only four or more items set the extent.
TRectangle TRectangle::GetStringTRectangle(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() < 2)
        return {};
    if (items.size() < 4)
        return { ItemInt(items, 0), ItemInt(items, 1), 0, 0 };
    return { ItemInt(items, 0), ItemInt(items, 1), ItemInt(items, 2), ItemInt(items, 3) };
}

std::u16string TRectangleClass::GetTRectangleString(const TRectangleClass& val)
{
    return TRectangle::GetTRectangleString(val.Value());
}

std::u16string TFloatRectangle::getTFloatRectangleString(const TFloatRectangle& val)
{
    return Join({ SingleText(val.point.x), SingleText(val.point.y), SingleText(val.extent.x), SingleText(val.extent.y) },
                u",");
}

std::u16string TFloatRectangle::ToString() const
{
    return Framed(SingleText(point.x), SingleText(point.y), SingleText(extent.x), SingleText(extent.y));
}

TFloatRectangle TFloatRectangle::GetStringTFloatRectangle(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() < 2)
        return {};
    if (items.size() < 4)
        return { ItemFloat(items, 0), ItemFloat(items, 1), 0.0f, 0.0f };
    return { ItemFloat(items, 0), ItemFloat(items, 1), ItemFloat(items, 2), ItemFloat(items, 3) };
}

std::u16string Box3F::GetBox3FString(const Box3F& p)
{
    return Join({ NumberText(p.min.x), NumberText(p.min.y), NumberText(p.min.z), NumberText(p.max.x),
                  NumberText(p.max.y), NumberText(p.max.z) },
                u",");
}

// All six numbers must be present, in the order GetBox3FString writes them: min x, y, z, then max
// x, y, z.
Box3F Box3F::GetStringBox3F(const std::u16string& val)
{
    const auto items = SplitItems(val);
    if (items.size() <= 5)
        return {};
    return Box3F(ItemFloat(items, 0), ItemFloat(items, 1), ItemFloat(items, 2), ItemFloat(items, 3), ItemFloat(items, 4),
                 ItemFloat(items, 5));
}

std::u16string Box3F::ToString() const
{
    return u"BOX min=" + min.ToString() + u" max=" + max.ToString();
}

// Walks the rows through idx, with no newline after the last one. The minus sign of a negative
// element follows the separator directly, so a row 1, 0, 0, -5 prints as 1-0-0--5.
std::u16string MatrixF::ToString() const
{
    std::u16string text;
    for (int row = 0; row < 4; ++row) {
        if (row > 0)
            text += u"\n";
        text += Join({ SingleText(m[idx(0, row)]), SingleText(m[idx(1, row)]), SingleText(m[idx(2, row)]),
                       SingleText(m[idx(3, row)]) },
                     u"-");
    }
    return text;
}

std::u16string T2DMatrix::ToString() const
{
    return Join({ SingleText(m[0][0]), SingleText(m[0][1]), SingleText(m[0][2]) }, u"-") + u"\n"
        + Join({ SingleText(m[1][0]), SingleText(m[1][1]), SingleText(m[1][2]) }, u"-");
}

} // namespace baselib
