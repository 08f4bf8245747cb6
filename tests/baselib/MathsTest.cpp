/*
 * Pins the exact results of the number helpers: doubles to text, text to numbers, random draws,
 * rounding, angles, bit tricks and vectors held as text. Fixed tables hold the odd cases, while
 * two sweeps with fixed seeds compare the text forms with python and with snprintf, so a failure
 * can be repeated. Most checks use exact equality, because the last digit matters here. The random
 * test reads generator state that outlives a call, so its draws must stay in order and nothing may
 * draw before them.
 */
#include "baselib/Maths.h"
#include "baselib/NumberText.h"
#include "baselib/MathScripting.h"
#include "baselib/StringReference.h"
#include "lang/TextCodec.h"

#include "PythonTool.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

using baselib::Maths;
using lang::text::EncodeUtf8;
using lang::text::WidenAscii;

namespace {

// Narrows the UTF-16 result to UTF-8 so that gtest can compare it with plain literals and print it
// on failure.
std::string Text(double v) { return EncodeUtf8(Maths::FloatToStrX(v)); }

TEST(FloatToStrX, FollowsTheEngineTable)
{
    // Small magnitudes collapse to "0" just under 1e-5: 0.000009 is "0" but 0.00001 is "1E-05",
    // and negative zero loses its sign. Fifteen significant digits hide the noise in 0.1 + 0.2 but
    // show it in a widened float, as 0.1f gives 0.100000001490116. Rounding comes before the
    // choice of notation: 999999999999999.9 rounds up to 1E+15 and so takes the exponent form.
    const std::pair<double, const char*> cases[] = {
        { 0.000009, "0" }, { -0.000009, "0" }, { 0.0, "0" }, { -0.0, "0" }, { 0.00001, "1E-05" }, { 0.0001, "0.0001" },
        { 5e-05, "5E-05" }, { 100, "100" }, { -2.25, "-2.25" }, { 1.0 / 3, "0.333333333333333" },
        { 2.0 / 3, "0.666666666666667" }, { 0.1 + 0.2, "0.3" }, { 123456789012345.0, "123456789012345" }, { 1e15, "1E+15" },
        { 999999999999999.9, "1E+15" }, { 1234567890123456789.0, "1.23456789012346E+18" }, { 1e100, "1E+100" },
        { static_cast<double>(0.1f), "0.100000001490116" }, { static_cast<double>(1.1f), "1.10000002384186" },
        { 10000, "10000" }, { -1e-300, "0" }, { 1.7976931348623157e308, "1.79769313486232E+308" },
        { NAN, "NaN" }, { INFINITY, "Infinity" }, { -INFINITY, "-Infinity" },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Text(value), expected) << value;
}

// Compares with python's '%.15G' (plus the below-1e-5 rule) over random doubles, widened
// float32 values and the boundaries around 1e-5, 1e-4 and 1e15.
TEST(FloatToStrX, AgreesWithPythonOverRandomValues)
{
    std::mt19937_64 rng(12345);
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(rng);
        // Exponents from -8 to 20 put values on both sides of the 1e-5 cutoff and of the switch to
        // exponent form at 1e15.
        const int exponent = std::uniform_int_distribution<int>(-8, 20)(rng);
        values.push_back(mantissa * std::pow(10.0, exponent));
        // The mask clears the sign bit and the lowest exponent bit, so the exponent field can't
        // reach 0x7FF, which marks infinity and NaN.
        values.push_back(std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull));  // any finite bit pattern
        // The index is taken before this push, so size() - 2 is the scaled mantissa pushed first
        // in this round, not the bit pattern. That value stays below about 1e21, which fits a
        // float.
        values.push_back(static_cast<double>(static_cast<float>(values[values.size() - 2])));
    }
    for (double b : { 1e-5, 1e-4, 1e15, 1e14, 1.0 })
        for (int k = -3; k <= 3; ++k) {
            // Walks |k| representable doubles down (k below 0) or up from the boundary; k = 0
            // keeps the boundary itself. Five boundaries, seven steps and two signs add 70 values
            // to the 6000 random ones.
            double v = b;
            for (int s = 0; s < std::abs(k); ++s)
                v = std::nextafter(v, k < 0 ? 0.0 : INFINITY);
            values.push_back(v);
            values.push_back(-v);
        }
    std::ostringstream input;
    for (double v : values) {
        // The bits travel as a decimal integer, so python rebuilds the identical double and no
        // rounding in the input text can blur the comparison.
        uint64_t bits = std::bit_cast<uint64_t>(v);
        input << bits << "\n";
    }
    const auto out = baselib_tests::RunPython(R"(
import sys, struct
for line in sys.stdin:
    v = struct.unpack('<d', struct.pack('<Q', int(line)))[0]
    print('0' if abs(v) < 0.00001 else '%.15G' % v)
)", input.str());
    if (!out)
        GTEST_SKIP() << "python3 not available";
    std::istringstream lines(*out);
    std::string expected;
    size_t compared = 0;
    for (double v : values) {
        // Stops at the first missing line; going on would compare the remaining values with a
        // stale text.
        ASSERT_TRUE(std::getline(lines, expected));
        EXPECT_EQ(Text(v), expected) << std::bit_cast<uint64_t>(v);
        ++compared;
    }
    EXPECT_EQ(compared, values.size());
}

// The general texts of every precision against the C library's "%.<precision>G" over values
// that reach both the exact integer path and the library fallback: any bit pattern, decimal
// magnitudes around the positional limits, exact binary fractions (rounding ties) and
// neighbours of powers of ten.
TEST(GeneralText, AgreesWithTheCLibraryForEveryPrecision)
{
    std::mt19937_64 rng(99);
    size_t compared = 0;
    for (int i = 0; i < 170000; ++i) {
        // 17 precisions and 5 kinds of value share no factor, so i runs through all 85 pairs, 2000
        // times each.
        const int precision = 1 + i % 17;
        double v = 0;
        switch (i % 5) {
        case 0: v = std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull); break;
        // The remainder is cast to int before 8 is taken off; in unsigned arithmetic a small
        // remainder would wrap to a huge exponent.
        case 1: v = std::uniform_real_distribution<double>(0, 10)(rng) * std::pow(10.0, static_cast<int>(rng() % 30) - 8); break;
        // An integer of random width over a power of two up to 2^23 gives exact halves and
        // quarters. 5 / 2 = 2.5, for instance, lies exactly between 2 and 3 at precision 1, so the
        // tie rule decides.
        case 2: v = static_cast<double>(rng() >> (rng() % 64)) / static_cast<double>(uint64_t { 1 } << (rng() % 24)); break;
        case 3:
            v = std::pow(10.0, static_cast<int>(rng() % 45) - 10);
            // Moves up to three neighbours away from a power of ten, where rounding can add a
            // digit and change the exponent; s counts towards 0 from either side.
            for (int s = static_cast<int>(rng() % 7) - 3; s != 0; s += s < 0 ? 1 : -1)
                v = std::nextafter(v, s < 0 ? 0.0 : INFINITY);
            break;
        default: v = static_cast<double>(static_cast<float>(std::uniform_real_distribution<double>(0, 1e6)(rng))); break;
        }
        if (rng() & 1)
            v = -v;
        // The longest text has 24 characters: sign, 17 digits, point, "E+" and three exponent
        // digits.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*G", precision, v);
        // The C library writes "-0" for negative zero, while GeneralText is expected to drop the
        // sign. The comparison is true for both zeros.
        if (v == 0)
            std::strcpy(expected, "0");
        ASSERT_EQ(EncodeUtf8(baselib::GeneralText(v, precision)), expected) << std::bit_cast<uint64_t>(v) << " at " << precision;
        ++compared;
    }
    EXPECT_EQ(compared, 170000u);
}

// The three parsers share inputs but not answers. An empty text is 0 as a float, -1 as an int and
// 0 as an unsigned; "-42" is 0 as an unsigned.
TEST(NumberParsers, FollowTheEngineRules)
{
    struct Case {
        const char* text;
        double asFloat;
        int32_t asInt;
        uint32_t asUint;
    };
    // "0.3" must give 0.30000000000000004, which is 3 * 0.1 in double arithmetic and not the
    // double nearest to 0.3, so a correctly rounding parser would fail here. A comma works as a
    // decimal point, parsing stops at the first character that doesn't fit ("1e5" is 1), and a
    // leading plus sign is refused. Integers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    const Case cases[] = {
        { "0.3", 0.30000000000000004, 0, 0 }, { "-0.75", -0.7500000000000001, 0, 0 }, { "3,5", 3.5, 3, 3 },
        { ".5", 0.5, 0, 0 }, { "12abc", 12, 12, 12 }, { "1.2.3", 1.2, 1, 1 }, { "1e5", 1, 1, 1 },
        { "+5", -1, -1, 0 }, { "True", -1, -1, 0 }, { "  7 ", 7, 7, 7 }, { "", 0, -1, 0 },
        { "12.7", 12.7, 12, 12 }, { ",5", 0.5, 0, 0 }, { "-42", -42, -42, 0 }, { "4294967297", 4294967297.0, 1, 1 },
        { "false", 0, 0, 0 }, { "falsy", -1, -1, 0 }, { "true", 1, 1, 1 }, { "truex", -1, -1, 0 }, { "fred", -1, -1, 0 },
        { "-5", -5, -5, 0 }, { "7.9", 7.9, 7, 7 }, { "\t\n 8", 8, 8, 8 },
    };
    for (const Case& c : cases) {
        const std::u16string text = WidenAscii(c.text);
        EXPECT_EQ(Maths::StrToFloat(text), c.asFloat) << c.text;
        EXPECT_EQ(Maths::StrToInt(text), c.asInt) << c.text;
        EXPECT_EQ(Maths::StrToUint(text), c.asUint) << c.text;
    }
    const double minusZero = Maths::StrToFloat(u"-");
    EXPECT_EQ(minusZero, 0.0);
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(minusZero));
    EXPECT_EQ(Maths::StrToInt(u"-2147483648"), INT32_MIN);
    // The digits are 10^20 - 1, whose low 32 bits are 0x630FFFFF, or 1661992959.
    EXPECT_EQ(Maths::StrToInt(u"99999999999999999999"), static_cast<int32_t>(1661992959u));
    // The reference form trims blanks only, by its own rules.
    const baselib::StringBuffer buffer(u"x  42  y");
    // The window starts at index 1 and is 6 long, so it holds "  42  "; the next one holds two
    // blanks and gives -1.
    EXPECT_EQ(Maths::StrToInt(baselib::StringReference(buffer, 1, 6)), 42);
    EXPECT_EQ(Maths::StrToInt(baselib::StringReference(buffer, 1, 2)), -1);
}

TEST(NumberParsers, IsNumber2FollowsTheGeneralGrammar)
{
    // Commas may stand between or after digits, even doubled, but not in front. An exponent mark
    // needs at least one digit after it, and the named values are case-sensitive.
    const std::pair<const char*, bool> cases[] = {
        { "1", true }, { " -1.5e3 ", true }, { "+2", true }, { "1,000.25", true }, { "1,,2", true }, { ",1", false },
        { ".5", true }, { "5.", true }, { ".", false }, { "", false }, { "1e", false }, { "1e+", false }, { "1E-7", true },
        { "Infinity", true }, { " -Infinity ", true }, { "NaN", true }, { "nan", false }, { "1.2.3", false }, { "0x10", false },
        { "1 2", false }, { "-", false },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Maths::IsNumber2(WidenAscii(text)), expected) << text;
    // The cast picks the pointer overload; a null text is not a number.
    EXPECT_FALSE(Maths::IsNumber2(static_cast<const std::u16string*>(nullptr)));
}

TEST(MathsRandom, SequencesFromTheInitialState)
{
    // Nothing else in this program draws numbers before this test runs in its own process.
    EXPECT_EQ(Maths::GetRandomValue(3, 3), 3);
    // Equal bounds leave the seed at 0.
    EXPECT_EQ(Maths::RandSeed(), 0u);
    EXPECT_EQ(Maths::Rand(), -2147483646);
    EXPECT_EQ(Maths::Rand(), 1550691359);
    EXPECT_EQ(Maths::Rand(), -975295730);
    EXPECT_EQ(Maths::Rand(), -778715060);
    // Four Rand calls have not disturbed this sequence. Its values fit x * 134775813 + 1 modulo
    // 2^32 starting from 0, which gives 1, then 134775814, then 3698175007.
    EXPECT_EQ(Maths::Drandi(), 1u);
    EXPECT_EQ(Maths::Drandi(), 134775814u);
    EXPECT_EQ(Maths::Drandi(), 3698175007u);
    EXPECT_EQ(Maths::Drandi(), 870078620u);
    for (int i = 0; i < 100; ++i) {
        // The bounds are given high first, and the result must still lie in [0, 10).
        const double v = Maths::GetRandomValue(10, 0);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
        const double d = Maths::Drand();
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 1);
    }
}

TEST(MathsRounding, TolerantRulesAndPower)
{
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2. A small tolerance treats
    // nearly whole values as whole, so TruncX(1.999995) is 2, and the fraction 1.999995 - 2 comes
    // out negative.
    EXPECT_EQ(Maths::RoundX(2.5), 3);
    EXPECT_EQ(Maths::RoundX(-2.5), -2);
    EXPECT_EQ(Maths::RoundX(0.499995), 1);
    EXPECT_EQ(Maths::TruncX(1.999995), 2);
    EXPECT_EQ(Maths::TruncX(-1.5), -2);
    EXPECT_EQ(Maths::RoundUpX(2.000001), 2);
    EXPECT_EQ(Maths::RoundUpX(2.3), 3);
    EXPECT_NEAR(Maths::FracX(1.999995), -0.000005, 1e-12);
    // This one cuts towards zero, so -1.5 becomes -1 and wraps to 4294967295; TruncX goes down to
    // -2 for the same input.
    EXPECT_EQ(Maths::TruncUnsignedX(-1.5), 4294967295u);
    EXPECT_EQ(Maths::TruncUnsignedX(3e9), 3000000000u);
    EXPECT_EQ(Maths::ModX(-1, 3), 2);
    EXPECT_EQ(Maths::ModX(5, 0), 0);
    // Outside the 32-bit range the conversions wrap instead of being undefined.
    EXPECT_EQ(Maths::ToUint32Wrapped(4294967296.0 + 5), 5u);
    EXPECT_EQ(Maths::ToUint32Wrapped(NAN), 0u);
    // A double this large is a multiple of 2^32, so its low 32 bits are 0.
    EXPECT_EQ(Maths::TruncX(1e300), 0);

    // Differs from std::pow where the basis is 0 or negative: 0^0 is 0 instead of 1, 0^-1 is 0
    // instead of infinity, and -2^0.5 is 0 instead of NaN.
    const std::tuple<double, double, double> powers[] = {
        { -2, 3, -8 }, { -2, 2, 4 }, { -2, -2, 0.25 }, { -2, 0.5, 0 }, { 0, 0, 0 }, { -3, 0, 1 }, { 0, -1, 0 }, { 2, 10, 1024 },
    };
    for (const auto& [basis, exponent, expected] : powers)
        EXPECT_EQ(Maths::PowerX(basis, exponent), expected) << basis << "^" << exponent;

    // The last argument picks the bounds: mode 1 leaves out the upper one, mode 2 the lower one,
    // and the value 4 answers false even for 1.5 between 1 and 2.
    EXPECT_TRUE(Maths::ValueInRange(1, 1, 2, 0));
    EXPECT_FALSE(Maths::ValueInRange(2, 1, 2, 1));
    EXPECT_FALSE(Maths::ValueInRange(1, 1, 2, 2));
    EXPECT_TRUE(Maths::ValueInRange(1.5, 1, 2, 3));
    EXPECT_FALSE(Maths::ValueInRange(1.5, 1, 2, 4));
}

TEST(MathsPlain, AnglesDirectionsAndBits)
{
    EXPECT_DOUBLE_EQ(Maths::GetAngle(0, 0), 1.5707963267948966);
    // The angle grows as y falls: (1, 1) lies at 7/4 Pi and (0, 1) at 3/2 Pi. The zero vector
    // gives Pi / 2.
    EXPECT_DOUBLE_EQ(Maths::GetAngle(1, 1), 7 * Maths::Pi / 4);
    EXPECT_DOUBLE_EQ(Maths::GetAngle(-1, 0), Maths::Pi);
    EXPECT_DOUBLE_EQ(Maths::GetAngle(0, 1), 4.71238898038469);
    EXPECT_EQ(Maths::vecx(7), 1);
    EXPECT_EQ(Maths::vecy(7), 0);
    // Negative directions don't join the positive cycle: 7 gives (1, 0), yet -1, eight lower,
    // gives (0, -1).
    EXPECT_EQ(Maths::vecx(-1), 0);
    EXPECT_EQ(Maths::vecy(-1), -1);
    EXPECT_EQ(Maths::vecx(1.9), -1);
    EXPECT_EQ(Maths::vecy(1.9), 0);
    // Input above 1 is held at 0, but input below -1 still gives NaN.
    EXPECT_EQ(Maths::mAcos(1.5), 0);
    EXPECT_TRUE(std::isnan(Maths::mAcos(-1.5)));
    // 2^31 has no int32 form, so the lowest value comes back unchanged.
    EXPECT_EQ(Maths::MAbs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Maths::GetBinaryLog2(0), 0u);
    EXPECT_EQ(Maths::GetBinaryLog2(1), 0u);
    EXPECT_EQ(Maths::GetBinaryLog2(0x80000000u), 31u);
    EXPECT_EQ(Maths::GetPower2Including(17), 32);
    EXPECT_EQ(Maths::GetPower2Including(16u), 16u);
    EXPECT_TRUE(Maths::IsPower2(64));
    EXPECT_FALSE(Maths::IsPower2(0));
    EXPECT_EQ(Maths::RGB(1, 2, 3), 1u + 512u + 196608u);
    EXPECT_EQ(Maths::GetGValue(Maths::RGB(1, 2, 3)), 2u);
    // std::atan2(1, 0) would be Pi / 2, so the arguments here don't follow its y, x order.
    EXPECT_FLOAT_EQ(Maths::MAtan2(1, 0), 0);
    const double nan = NAN;
    EXPECT_EQ(Maths::GetMax(1.0, 2.0), 2.0);
    // Comparisons with NaN are false, so an implementation with the operands swapped could return
    // 1.0 instead.
    EXPECT_TRUE(std::isnan(Maths::GetMax(nan, 1.0)));
}

TEST(MathScripting, VectorTexts)
{
    using baselib::MathScripting;
    EXPECT_EQ(MathScripting::Os_vectoradd(u"1,2,3", u"0.5 0.5 0.5"), u"1.5,2.5,3.5");
    EXPECT_EQ(MathScripting::Os_vectorsub(u"1,2,3", u"1,1,1"), u"0,1,2");
    // The scaled value shows float precision: this is 0.1f widened to double and written with 15
    // digits.
    EXPECT_EQ(MathScripting::Os_vectorscale(u"1,0,0", 0.1), u"0.100000001490116,0,0");
    EXPECT_EQ(MathScripting::Os_vectornormalize(u"0,0,0"), u"0,0,0");
    EXPECT_EQ(MathScripting::Os_vectornormalize(u"0,3,0"), u"0,1,0");
    EXPECT_EQ(MathScripting::Os_vectorcross(u"1,0,0", u"0,1,0"), u"0,0,1");
    EXPECT_EQ(MathScripting::Os_vectordot(u"1,2,3", u"4,5,6"), 32);
    // Two numbers don't make a vector, so the length is 0 rather than 5.
    EXPECT_EQ(MathScripting::Os_vectorlen(u"3,4"), 0);
    EXPECT_EQ(MathScripting::Os_vectorlen(u"3,4,0"), 5);
    EXPECT_EQ(MathScripting::Os_vectordist(u"1,1,1", u"1,4,5"), 5);
}

} // namespace
