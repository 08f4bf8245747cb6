/*
 * Checks how the geometry types are written as text and read back. Fixed cases pin the display
 * forms and the parsers' handling of short or odd input; random values then go through writer and
 * parser and must return unchanged, or within a tolerance for the seven-digit form. The last test
 * compares the single-precision formatter with Python's general format and is skipped where
 * python3 is not installed. The generators have fixed seeds, so a failure can be repeated.
 */
#include "GeometryPython.h"

#include "baselib/geometry/Box3F.h"
#include "baselib/geometry/GeometryText.h"
#include "baselib/geometry/MatrixF.h"
#include "baselib/geometry/T2DMatrix.h"
#include "baselib/geometry/T3DFloatPoint.h"
#include "baselib/geometry/TFloatRectangle.h"
#include "baselib/geometry/TRectangle.h"
#include "baselib/geometry/TRectangleClass.h"
#include "lang/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

using namespace baselib;

TEST(GeometryText, FormsOfPointsRectanglesBoxesAndMatrices)
{
    // The static form writes up to 15 digits of the float widened to double, so 0.1f shows its
    // rounding error, while ToString stops at seven digits. A value as small as 0.000001 is
    // written as 0 here.
    EXPECT_EQ(T3DFloatPoint::GetT3DFloatPointString(T3DFloatPoint(0.5f, -2.0f, 0.000001f)), u"0.5,-2,0");
    EXPECT_EQ(T3DFloatPoint(0.1f, 0.0f, 0.0f).ToString(), u"0.1,0,0");
    EXPECT_EQ(T3DFloatPoint::GetT3DFloatPointString(T3DFloatPoint(0.1f, 0.0f, 0.0f)), u"0.100000001490116,0,0");
    EXPECT_EQ(TPoint(-3, 12).ToString(), u"-3,12");
    // Negative zero loses its sign in the text.
    EXPECT_EQ(TFloatPoint(1.25f, -0.0f).ToString(), u"1.25,0");
    EXPECT_EQ(TRectangle(1, 2, 3, 4).ToString(), u"(x=1, y=2, w=3 , h=4)");
    EXPECT_EQ(TRectangleClass(1, 2, 3, 4).ToString(), u"(x=1, y=2, w=3 , h=4)");
    EXPECT_EQ(TRectangle::GetTRectangleString(TRectangle(-1, 2, 3, -4)), u"-1,2,3,-4");
    EXPECT_EQ(TRectangleClass::GetTRectangleString(TRectangleClass(5, 6, 7, 8)), u"5,6,7,8");
    // The seven-digit form turns to an exponent at 1e7, whereas the static form below still writes
    // 1234567 in full.
    EXPECT_EQ(TFloatRectangle(0.5f, 1e7f, 3.0f, 1e-6f).ToString(), u"(x=0.5, y=1E+07, w=3 , h=1E-06)");
    EXPECT_EQ(TFloatRectangle::getTFloatRectangleString(TFloatRectangle(0.5f, 2.0f, 1234567.0f, -4.0f)), u"0.5,2,1234567,-4");
    EXPECT_EQ(Box3F(0, -1, 2.5f, 1, 1e20f, 3).ToString(), u"BOX min=0,-1,2.5 max=1,1E+20,3");
    EXPECT_EQ(Box3F::GetBox3FString(Box3F(0.1f, 0, 0, 1, 2, 3)), u"0.100000001490116,0,0,1,2,3");

    MatrixF m(true);
    m.m[1] = -0.5f;
    m.m[3] = 1234567.0f;
    m.m[4] = 0.1f;
    // Items are joined by a dash, so a negative one yields two in a row: 1 and -0.5 read as
    // 1--0.5. The elements run row by row, which puts m[4] at the start of the second line.
    EXPECT_EQ(m.ToString(), u"1--0.5-0-1234567\n0.1-1-0-0\n0-0-1-0\n0-0-0-1");
    T2DMatrix flip;
    flip.SetScaleAndRotation(-2, 1, 0);
    EXPECT_EQ(flip.ToString(), u"-2-0-0\n0-1-0");
}

TEST(GeometryText, ParsersSplitAtBlanksAndCommas)
{
    struct PointCase {
        std::u16string text;
        T3DFloatPoint expected;
    };
    // Fewer than three items give the zero point, an item that is no number reads as -1, and items
    // after the third are ignored. A comma followed by a blank counts as one separator.
    const PointCase points[] = {
        { u"1 2", {} },
        { u"1, 2, 3", { 1.0f, 2.0f, 3.0f } },
        { u"0.5 0.5,0.5", { 0.5f, 0.5f, 0.5f } },
        { u"-1.5,x,3,9", { -1.5f, -1.0f, 3.0f } },
        { u"", {} },
    };
    for (const PointCase& c : points)
        EXPECT_EQ(T3DFloatPoint::GetStringT3DFloatPoint(c.text), c.expected) << lang::text::EncodeUtf8(c.text);

    // Width and height are taken together or not at all: with three items the 7 is dropped and
    // both are 0. With a single item even x is not used.
    EXPECT_EQ(TRectangle::GetStringTRectangle(u"5,6,7"), TRectangle(5, 6, 0, 0));
    EXPECT_EQ(TRectangle::GetStringTRectangle(u"5"), TRectangle());
    EXPECT_EQ(TRectangle::GetStringTRectangle(u" 1, -2,3,4"), TRectangle(1, -2, 3, 4));
    // A comma right after a blank is an empty item, and an empty item reads as -1.
    EXPECT_EQ(TRectangle::GetStringTRectangle(u"1 ,2,3"), TRectangle(1, -1, 2, 3));
    EXPECT_EQ(TRectangleClass::GetStringTRectangle(u"1 2 3 4"), TRectangle(1, 2, 3, 4));
    EXPECT_EQ(TFloatRectangle::GetStringTFloatRectangle(u"0.5,1.5,2"), TFloatRectangle(0.5f, 1.5f, 0.0f, 0.0f));
    EXPECT_EQ(TPoint::GetStringTPoint(u"7,-8"), TPoint(7, -8));
    EXPECT_EQ(TPoint::GetStringTPoint(u"7"), TPoint());
    const TFloatPoint fp = TFloatPoint::GetStringTFloatPoint(u"2,5 3");
    EXPECT_EQ(fp.x, 2.0f) << "the comma splits before it could be a decimal point";
    EXPECT_EQ(fp.y, 5.0f);

    // A box needs all six numbers; with five, both corners stay zero.
    const Box3F none = Box3F::GetStringBox3F(u"1,2,3,4,5");
    EXPECT_EQ(none.min, T3DFloatPoint());
    EXPECT_EQ(none.max, T3DFloatPoint());
    // The parser keeps the corners as written, even when min is above max.
    const Box3F unsorted = Box3F::GetStringBox3F(u"4,5,6,1,2,3");
    EXPECT_EQ(unsorted.min, T3DFloatPoint(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(unsorted.max, T3DFloatPoint(1.0f, 2.0f, 3.0f));
}

TEST(GeometryText, TextFormsRoundTrip)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    // Magnitudes run from 1e-4 to just under 1e15, where the static form needs no exponent.
    std::uniform_int_distribution<int> exponent(-4, 14);
    std::uniform_int_distribution<int> sign(0, 1);
    const auto randomValue = [&] {
        const float v = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng)));
        return sign(rng) ? -v : v;
    };
    for (int n = 0; n < 2000; ++n) {
        const T3DFloatPoint p(randomValue(), randomValue(), randomValue());
        // Nine significant digits are enough to recover a float exactly and the text carries up to
        // 15, so plain equality is right here.
        EXPECT_EQ(T3DFloatPoint::GetStringT3DFloatPoint(T3DFloatPoint::GetT3DFloatPointString(p)), p)
            << lang::text::EncodeUtf8(T3DFloatPoint::GetT3DFloatPointString(p));
        // The corners reuse the components of p in another order, so min may exceed max; the
        // fields must still come back in their places.
        const Box3F box(p.x, p.y, p.z, p.z, p.x, p.y);
        const Box3F back = Box3F::GetStringBox3F(Box3F::GetBox3FString(box));
        EXPECT_EQ(back.min, box.min);
        EXPECT_EQ(back.max, box.max);

        // The casts turn raw 32-bit draws into the full int range, negative numbers included.
        const TRectangle r(static_cast<int32_t>(rng()), static_cast<int32_t>(rng()), static_cast<int32_t>(rng()),
                           static_cast<int32_t>(rng()));
        EXPECT_EQ(TRectangle::GetStringTRectangle(TRectangle::GetTRectangleString(r)), r);

        // Seven digits lose a little, positionally written values come back within it.
        const float small = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng) % 6));
        // The remainder keeps its sign in C++, so exponents -4 to -1 stay and the others fold into
        // 0 to 5. Values thus remain below 1e7, where an exponent would appear.
        const TFloatPoint fp(small, -small);
        const TFloatPoint fpBack = TFloatPoint::GetStringTFloatPoint(fp.ToString());
        // Rounding to seven digits costs at most 5e-7 of the value, which leaves room for the
        // float rounding on reading.
        EXPECT_NEAR(fpBack.x, fp.x, std::fabs(fp.x) * 1e-6);
        EXPECT_NEAR(fpBack.y, fp.y, std::fabs(fp.y) * 1e-6);
    }
    // Outside that range the number text rules lose the value: below 1e-5 prints as 0,
    // and the reader stops at the exponent of a scientific text.
    EXPECT_EQ(T3DFloatPoint::GetStringT3DFloatPoint(T3DFloatPoint::GetT3DFloatPointString(T3DFloatPoint(1e-6f, 2e15f, 1.0f))),
              T3DFloatPoint(0.0f, 2.0f, 1.0f));
}

TEST(GeometryText, SingleTextMatchesPythonGeneralFormat)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<uint32_t> bits;
    // The chosen values lie around the switch between plain and exponent notation: 9999999 still
    // fits seven digits, while 12345678 becomes 1.234568E+07.
    std::vector<float> values { 1e-5f, 1e-4f, 0.0001234567f, 1234567.0f, 12345678.0f, 9999999.0f, 99999995.0f, -0.5f, 3e38f };
    while (values.size() < 3000) {
        float v;
        const uint32_t b = bits(rng);
        // Random bit patterns spread the values over all float exponents. Infinities, NaN and
        // zeros are dropped, and the loop draws on until the list is full.
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v) && v != 0)
            values.push_back(v);
    }
    std::ostringstream input;
    // Nine digits identify each float, so Python receives the same value.
    input.precision(9);
    for (float v : values)
        input << v << '\n';
    // Python reads a double; packing it as '<f' rounds it to single precision before it is
    // formatted.
    const char* script = R"(
import sys, struct
for line in sys.stdin:
    v = struct.unpack('<f', struct.pack('<f', float(line)))[0]
    print(format(v, '.7G'))
)";
    const auto output = geometrytest::RunPython(script, input.str());
    // Only a missing python3 skips the test. A script that fails returns an empty text, which gets
    // past this check and fails at the first getline.
    if (!output)
        GTEST_SKIP() << "python3 is not installed";
    std::istringstream lines(*output);
    std::string expected;
    size_t checked = 0;
    for (float v : values) {
        ASSERT_TRUE(std::getline(lines, expected));
        EXPECT_EQ(lang::text::EncodeUtf8(geometry::SingleText(v)), expected) << v;
        ++checked;
    }
    EXPECT_EQ(checked, values.size());
}
