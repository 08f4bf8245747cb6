/*
 * Implements number parsing, random numbers, tolerant rounding and small geometry helpers with
 * results that stay defined for odd input. The parsers look at the first character to choose
 * between a word, a number and a fixed fallback value, and stop quietly at the first character
 * they cannot use. The rounding functions share EngineFloor and add doubleprecision first, so that
 * small calculation errors do not move a value to the next lower whole number. The random
 * functions keep two separate seeds in one static state, which is created on first use.
 */
#include "baselib/Maths.h"

#include "baselib/NumberText.h"
#include "baselib/geometry/MatrixF.h"
#include "baselib/StringReference.h"
#include "baselib/TTime.h"
#include "baselib/TextRules.h"

#include <cmath>

namespace baselib {

namespace {

// The first seed comes from the clock, so its sequence differs between runs; the second starts at
// 0, so Drandi gives the same sequence in every run: 1, then 134775814.
struct GeneratorState {
    uint32_t randseed;
    uint32_t drandseed = 0;
    GeneratorState() : randseed(Maths::ToUint32Wrapped(TTime::GetTime())) {}
};

GeneratorState& Generators()
{
    static GeneratorState state;
    return state;
}

// One step of a linear congruential generator; unsigned arithmetic gives the modulo 2^32 it relies
// on. With these constants it passes through all 32-bit values before repeating.
uint32_t Step(uint32_t s) { return s * 134775813u + 1u; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Floor computed as the engine does: truncation, minus one for a negative non-whole value.
double EngineFloor(double x)
{
    const double t = std::trunc(x);
    return (x < 0 && t != x) ? t - 1.0 : t;
}

// Unit steps as {x, y} for directions 0 to 3: y falls, x falls, y rises, x rises. Callers must
// clamp the index first.
constexpr double kMoveVec[4][2] = { { 0, -1 }, { -1, 0 }, { 0, 1 }, { 1, 0 } };

int32_t ClampDir(int32_t dir) { return dir < 0 ? 0 : (dir > 3 ? 3 : dir); }

// The range is settled before the cast because converting NaN or a huge double to an integer is
// undefined. Fractions are cut: 2.9 gives 2.
int32_t ClampDir(double dir)
{
    if (!(dir > 0))  // negative, zero or NaN
        return 0;
    return dir >= 3 ? 3 : static_cast<int32_t>(dir);
}

} // namespace

// Truncates toward zero and keeps the low 32 bits: -1 gives 4294967295 and 4294967297 gives 1.
// NaN, infinities and values of 2^63 or more in size give 0.
uint32_t Maths::ToUint32Wrapped(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    if (t >= 9.2233720368547758e18 || t <= -9.2233720368547758e18)
        return 0;
    // The signed step in the middle is needed: casting a negative double directly to an unsigned
    // type is undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t)));
}

size_t Maths::FloatToStrX(double val, char16_t* out)
{
    // Tiny values of either sign are written as a plain "0". No terminator is added here; callers
    // must use the returned length.
    if (std::fabs(val) < 0.00001) {
        out[0] = u'0';
        return 1;
    }
    return WriteGeneral(val, 15, out);
}

std::u16string Maths::FloatToStrX(double val)
{
    char16_t buf[32];
    return std::u16string(buf, FloatToStrX(val, buf));
}

// Reads a leading decimal number. Empty text gives 0, "true" gives 1, "false" gives 0, and text
// with any other unusable start gives -1, which includes a leading plus sign. Exponents are not
// read, so "1e5" gives 1.
double Maths::StrToFloat(std::u16string_view str)
{
    const std::u16string_view s = TrimWhiteSpace(str);
    if (s.empty())
        return 0;
    if (s[0] == u'f')
        return s == u"false" ? 0 : -1;
    if (s[0] == u't')
        return s == u"true" ? 1 : -1;
    if (!(s[0] == u',' || s[0] == u'-' || s[0] == u'.' || IsDigit(s[0])))
        return -1;
    size_t i = 0;
    const bool negative = s[0] == u'-';
    if (negative)
        ++i;
    double sum = 0;
    // Weight of the next decimal digit; 0 means that no decimal mark has been seen.
    double w = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        // Comma and point both act as the decimal mark, and a second mark ends the number:
        // "1,234.5" gives 1.234. For "12.34" the sum goes 1, 12, 12.3, 12.34 while the weight
        // falls from 0.1 to 0.01.
        if ((c == u',' || c == u'.') && w == 0) {
            w = 0.1;
        } else if (IsDigit(c)) {
            const int d = c - u'0';
            if (w == 0) {
                sum = sum * 10 + d;
            } else {
                sum = sum + w * d;
                w = w * 0.1;
            }
        } else {
            break;
        }
    }
    return negative ? -sum : sum;
}

namespace {

// The integer reader shared by both StrToInt forms, on an already trimmed text.
template <class Text>
int32_t StrToIntTrimmed(const Text& s, size_t length)
{
    // Unlike in StrToFloat, empty text gives -1 here.
    if (length == 0)
        return -1;
    const char16_t first = s[0];
    auto equals = [&](std::u16string_view word) {
        if (length != word.size())
            return false;
        for (size_t i = 0; i < length; ++i)
            if (s[i] != word[i])
                return false;
        return true;
    };
    if (first == u'f')
        return equals(u"false") ? 0 : -1;
    if (first == u't')
        return equals(u"true") ? 1 : -1;
    if (!(first == u',' || first == u'-' || first == u'.' || IsDigit(first)))
        return -1;
    size_t i = 0;
    const bool negative = first == u'-';
    if (negative)
        ++i;
    // So "4294967295" reads as -1. Reading stops at the first non-digit: "12abc" gives 12 and ".5"
    // gives 0.
    uint32_t value = 0;  // wraps modulo 2^32, as the engine's 32-bit arithmetic does
    for (; i < length && IsDigit(s[i]); ++i)
        value = value * 10u + static_cast<uint32_t>(s[i] - u'0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

} // namespace

int32_t Maths::StrToInt(std::u16string_view str)
{
    const std::u16string_view s = TrimWhiteSpace(str);
    return StrToIntTrimmed(s, s.size());
}

int32_t Maths::StrToInt(const StringReference& str)
{
    const StringReference s = str.Trim();
    return StrToIntTrimmed(s, static_cast<size_t>(s.Length() < 0 ? 0 : s.Length()));
}

// Has no separate error value: empty, unknown and negative texts all give 0, the same as a real
// zero. Digits wrap modulo 2^32.
uint32_t Maths::StrToUint(std::u16string_view str)
{
    const std::u16string_view s = TrimWhiteSpace(str);
    if (s.empty())
        return 0;
    if (s[0] == u'f')
        return 0;
    if (s[0] == u't')
        return s == u"true" ? 1 : 0;
    if (!(s[0] == u',' || s[0] == u'.' || IsDigit(s[0])))
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < s.size() && IsDigit(s[i]); ++i)
        value = value * 10u + static_cast<uint32_t>(s[i] - u'0');
    return value;
}

bool Maths::IsNumber2(std::u16string_view str)
{
    // The platform's general floating-point grammar: white space, an optional sign, digits
    // with ',' group separators after the first digit, an optional '.' fraction and an
    // optional exponent, white space; or one of the three symbols.
    auto white = [](char16_t c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); };
    size_t begin = 0;
    size_t end = str.size();
    while (begin < end && white(str[begin]))
        ++begin;
    while (end > begin && white(str[end - 1]))
        --end;
    const std::u16string_view s = str.substr(begin, end - begin);
    if (s == u"Infinity" || s == u"-Infinity" || s == u"NaN")
        return true;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    bool digits = false;
    for (; i < s.size(); ++i) {
        // Separators are accepted anywhere after the first digit, without checking groups of
        // three: "1,,2" passes, ",5" does not.
        if (IsDigit(s[i]))
            digits = true;
        else if (!(s[i] == u',' && digits))
            break;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            digits = true;
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        // The exponent is consumed only if it has a digit. For "1e" the index stays on the "e", so
        // the final test for having used the whole text fails.
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i == s.size();
}

// Returns a value from the smaller bound upward, the bounds being accepted in either order. Each
// draw advances the seed twice: the first value supplies the whole part, the second the fraction.
// With seed 0, bounds 0 and 10 give 1 + 134775814 / 4294967295, about 1.0314.
double Maths::GetRandomValue(double min, double max)
{
    const double range = std::fabs(max - min);
    // A range this narrow returns early and leaves the seed untouched, so such calls do not shift
    // the sequence.
    if (range < doubleprecision)
        return min;
    const double lo = min > max ? max : min;
    GeneratorState& g = Generators();
    const uint32_t s1 = Step(g.randseed);
    const uint32_t s2 = Step(s1);
    g.randseed = s2;
    return lo + std::fmod(static_cast<double>(s1) + static_cast<double>(s2) / 4294967295.0, range);
}

int32_t Maths::Rand()
{
    return ToInt32Wrapped(GetRandomValue(-2147483648.0, 2147483647.0));
}

uint32_t Maths::Drandi()
{
    GeneratorState& g = Generators();
    g.drandseed = Step(g.drandseed);
    return g.drandseed;
}

double Maths::Drand() { return static_cast<double>(Drandi()) * two2neg32; }
uint32_t Maths::RandSeed() { return Generators().randseed; }
uint32_t Maths::DrandSeed() { return Generators().drandseed; }

// Rounds down, not toward zero: -1.5 gives -2. A value less than doubleprecision below a whole
// number counts as that number.
int32_t Maths::TruncX(double v) { return ToInt32Wrapped(EngineFloor(v + doubleprecision)); }
uint32_t Maths::TruncUnsignedX(double v) { return ToUint32Wrapped(v + doubleprecision); }
// Halves go upward for both signs: 2.5 gives 3 and -2.5 gives -2.
int32_t Maths::RoundX(double v) { return ToInt32Wrapped(EngineFloor(v + 0.5 + doubleprecision)); }

int32_t Maths::RoundUpX(double v)
{
    // The tolerance works both ways: a value a hair above a whole number is not raised to the next
    // one, while 2.3 gives 3.
    const double b = EngineFloor(v + doubleprecision);
    return ToInt32Wrapped(v - doubleprecision > b ? b + 1 : b);
}

// Measured from the floor, so -1.25 gives 0.75. Just below a whole number the result is slightly
// negative, because the tolerant floor has already moved up.
double Maths::FracX(double v) { return v - EngineFloor(v + doubleprecision); }

double Maths::ModX(double a, double b)
{
    if (b == 0)
        return 0;
    // Takes the sign of the divisor, unlike std::fmod: -1 modulo 4 gives 3.
    return a - std::floor(a / b) * b;
}

// Extends std::pow to negative bases by working on the positive base and restoring the sign. A
// zero base gives 0 even for exponent 0.
double Maths::PowerX(double basis, double exponent)
{
    if (exponent == 2)
        return basis * basis;
    if (basis > 0)
        return std::pow(basis, exponent);
    if (basis == 0)
        return 0;
    // A negative exponent becomes a reciprocal: (-2)^-3 first finds (-2)^3 = -8 and then returns
    // -0.125. The zero test covers fractional exponents, which give 0.
    if (exponent < 0) {
        const double r = PowerX(basis, -exponent);
        return r == 0 ? 0 : 1 / r;
    }
    if (exponent == 0)
        return 1;
    const int32_t n = TruncX(exponent);
    // A negative base has no real result for a fractional exponent; 0 is returned in place of NaN.
    if (exponent != n)
        return 0;
    return (n % 2 != 0) ? -PowerX(-basis, exponent) : PowerX(-basis, exponent);
}

bool Maths::ValueInRange(double val, double cx, double cy, int32_t rangetype)
{
    // Types 0 to 3 are closed, open at the top, open at the bottom and open at both ends. The
    // tolerance widens a closed end and narrows an open one, so a value equal to a bound is
    // decided clearly.
    const double t = doubleprecision;
    switch (rangetype) {
    case 0: return val - cx > -t && val - cy < t;
    case 1: return val - cx > -t && val - cy < -t;
    case 2: return val - cx > t && val - cy < t;
    case 3: return val - cx > t && val - cy < -t;
    default: return false;
    }
}

double Maths::MSqrtD(double v) { return std::sqrt(v); }
float Maths::MSqrt(float v) { return std::sqrt(v); }
double Maths::MFloor(double v) { return std::floor(v); }
float Maths::MFloor(float v) { return std::floor(v); }
float Maths::MCeil(float v) { return std::ceil(v); }
float Maths::mSin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float Maths::mCos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
double Maths::mSinD(double a) { return std::sin(a); }
double Maths::mCosD(double a) { return std::cos(a); }
double Maths::mAsin(double v) { return std::asin(v); }
// A cosine that rounding has pushed just above 1 is taken as 1, where std::acos would give NaN.
double Maths::mAcos(double v) { return std::acos(v > 1 ? 1.0 : v); }
double Maths::MAtan(double v) { return std::atan(v); }
// Takes x first, the reverse of std::atan2.
float Maths::MAtan2(float x, float y) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
double Maths::exp(double v) { return std::exp(v); }
double Maths::log(double v) { return std::log(v); }
double Maths::log10(double v) { return std::log10(v); }

// Angle in radians from 0 up to 2 pi, for an axis where y grows downward, hence the negated dy.
// For (1, 1) the arctangent is -pi/4, and adding 2 pi gives 7 pi/4.
double Maths::GetAngle(double dx, double dy)
{
    // A vertical direction is handled apart to avoid dividing by zero; (0, 0) falls in with the
    // upward case and gives pi/2.
    if (dx == 0)
        return dy > 0 ? 4.71238898038469 : 1.5707963267948966;
    double a = std::atan(-dy / dx);
    // The arctangent cannot tell opposite directions apart, so the left half is turned by pi.
    if (dx < 0)
        a += 3.141592653589793;
    if (a < 0)
        a += 6.283185307179586;
    return a;
}

uint32_t Maths::GetBinaryLog2(uint32_t val)
{
    // Zero must leave here, as the loop below ends only on finding a set bit. For 10, binary 1010,
    // it stops at index 3.
    if (val <= 1)
        return 0;
    uint32_t index = 31;
    while ((val & (1u << index)) == 0)
        --index;
    return index;
}

uint32_t Maths::GetPower2Including(uint32_t val)
{
    // Above 2^31 no 32-bit power of two is large enough; p would shift out to 0 and the loop would
    // never end. Exact powers are kept: 5 gives 8, and 8 gives 8.
    if (val == 0 || val > 0x80000000u)
        return 0;
    uint32_t p = 1;
    while (p < val)
        p <<= 1;
    return p;
}

int32_t Maths::GetPower2Including(int32_t val)
{
    if (val <= 0)
        return 0;
    return static_cast<int32_t>(GetPower2Including(static_cast<uint32_t>(val)));
}

// Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only if there was
// a single bit: 8 & 7 is 0, 6 & 5 is 4.
bool Maths::IsPower2(uint32_t val) { return val != 0 && (val & (val - 1)) == 0; }
// The sign test matters for the lowest int32 value, whose bit pattern is a single set bit.
bool Maths::IsPower2(int32_t val) { return val > 0 && IsPower2(static_cast<uint32_t>(val)); }

double Maths::vecx(int32_t dir) { return kMoveVec[ClampDir(dir)][0]; }
double Maths::vecy(int32_t dir) { return kMoveVec[ClampDir(dir)][1]; }
double Maths::vecx(double dir) { return kMoveVec[ClampDir(dir)][0]; }
double Maths::vecy(double dir) { return kMoveVec[ClampDir(dir)][1]; }

void Maths::m_matF_x_matF(const std::array<float, 16>& a, const std::array<float, 16>& b, std::array<float, 16>& result)
{
    MatrixF::m_matF_x_matF(a, b, result);
}

} // namespace baselib
