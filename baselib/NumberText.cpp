/*
 * Turns doubles and floats into UTF-16 number text in two ways: rounded to a given number of
 * digits, or as the shortest text that reads back unchanged. The rounded path first tries exact
 * integer arithmetic and goes on to std::to_chars when that declines by returning length 0. The
 * shortest path takes the scientific text of to_chars apart and lays its digits out again. The
 * writers into a char16_t buffer return the units written and add no terminator, so the caller
 * must keep that length.
 */
#include "baselib/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace baselib {

namespace {

size_t WriteAscii(const char* text, char16_t* out)
{
    size_t n = 0;
    for (; text[n] != 0; ++n)
        out[n] = static_cast<char16_t>(text[n]);
    return n;
}

// Lays out the scientific text that to_chars wrote ("-d.ddde+x") in the general form.
// Positional when -5 < exponent < limit.
size_t Layout(const char* begin, const char* end, int limit, char16_t* out)
{
    const char* p = begin;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // A shortest double has at most 17 significant digits, so 24 is ample; the nd check below
    // guards the array in any case.
    char digits[24];
    int nd = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.' && nd < 24)
            digits[nd++] = *p;
    int exponent = 0;
    // from_chars accepts a leading '-' but not '+', so the plus sign is stepped over; otherwise
    // the exponent would stay 0.
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;

    size_t n = 0;
    if (negative)
        out[n++] = u'-';
    // The exponent belongs to the first digit: 1.5e-04 has digits 15 and exponent -4 and becomes
    // 0.00015, while 1.5e-05 takes the E form.
    if (exponent > -5 && exponent < limit) {
        if (exponent >= 0) {
            // There may be fewer digits than places: 1.2e+03 has two digits and is filled up with
            // zeros to 1200.
            for (int i = 0; i <= exponent; ++i)
                out[n++] = static_cast<char16_t>(i < nd ? digits[i] : '0');
            if (nd > exponent + 1) {
                out[n++] = u'.';
                for (int i = exponent + 1; i < nd; ++i)
                    out[n++] = static_cast<char16_t>(digits[i]);
            }
        } else {
            out[n++] = u'0';
            out[n++] = u'.';
            for (int i = 0; i < -exponent - 1; ++i)
                out[n++] = u'0';
            for (int i = 0; i < nd; ++i)
                out[n++] = static_cast<char16_t>(digits[i]);
        }
        return n;
    }
    out[n++] = static_cast<char16_t>(digits[0]);
    if (nd > 1) {
        out[n++] = u'.';
        for (int i = 1; i < nd; ++i)
            out[n++] = static_cast<char16_t>(digits[i]);
    }
    out[n++] = u'E';
    out[n++] = exponent < 0 ? u'-' : u'+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100)
        out[n++] = static_cast<char16_t>(u'0' + magnitude / 100);
    out[n++] = static_cast<char16_t>(u'0' + (magnitude / 10) % 10);
    out[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
    return n;
}

// Length 0 tells the caller that the value is an ordinary one and still has to be converted.
// Negative zero keeps its sign here, which needs signbit because -0.0 == 0 is true.
size_t WriteSpecial(double value, char16_t* out)
{
    if (std::isnan(value))
        return WriteAscii("NaN", out);
    if (std::isinf(value))
        return WriteAscii(value > 0 ? "Infinity" : "-Infinity", out);
    if (value == 0)
        return WriteAscii(std::signbit(value) ? "-0" : "0", out);
    return 0;
}

// 10^19 is the largest power of ten that fits in 64 bits, so an exponent must be checked against
// 19 before it is used as an index.
constexpr uint64_t kPowersOfTen[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
    100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull,
};

// floor(m * 2^e2 * 10^k) and how the dropped part compares with one half (-1, 0, 1), exactly;
// false when the integers involved would not fit.
bool ScaleExactly(uint64_t m, int e2, int k, uint64_t& whole, int& half)
{
    if (k >= 0) {
        if (k > 19)
            return false;
        // m is below 2^53 and the factor below 2^64, so the product stays below 2^117 and is
        // exact.
        const unsigned __int128 t = static_cast<unsigned __int128>(m) * kPowersOfTen[k];
        if (e2 >= 0) {
            // The left shift must not lose bits; with e2 = 0 this also refuses a product wider
            // than 64 bits.
            if (e2 >= 64 || (t >> (64 - e2)) != 0)
                return false;
            whole = static_cast<uint64_t>(t << e2);
            half = -1;
            return true;
        }
        const int s = -e2;
        if (s >= 128 || (t >> s) >> 64 != 0)
            return false;
        whole = static_cast<uint64_t>(t >> s);
        // rest is the s bits shifted out and mid is half of their range, so an exact tie is told
        // apart from a near one.
        const unsigned __int128 rest = t & ((static_cast<unsigned __int128>(1) << s) - 1);
        const unsigned __int128 mid = static_cast<unsigned __int128>(1) << (s - 1);
        half = rest < mid ? -1 : (rest == mid ? 0 : 1);
        return true;
    }
    if (k < -18)
        return false;
    // A negative k divides by 10^-k. The power of two goes into the numerator or the denominator,
    // depending on its sign, so one integer division gives both the quotient and an exact
    // remainder.
    const uint64_t d = kPowersOfTen[-k];
    uint64_t num = m, den = d;
    if (e2 >= 0) {
        if (e2 >= 64 || (e2 > 0 && (m >> (64 - e2)) != 0))
            return false;
        num = m << e2;
    } else {
        // den has to stay below 2^63, that is d < 2^(63 + e2), and this is tested before the
        // shift.
        if (-e2 >= 64 || (d >> (63 + e2)) != 0)
            return false;
        den = d << -e2;
    }
    whole = num / den;
    const uint64_t rest = num % den;
    // rest < den < 2^63 here (10^18 at most, or shifted under 2^63), so 2 * rest does not wrap.
    half = 2 * rest < den ? -1 : (2 * rest == den ? 0 : 1);
    return true;
}

// Writes the `count` decimal digits of n (leading zeros included) at out.
void WriteDigits(uint64_t n, int count, char* out)
{
    static constexpr char kPairs[201] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                        "8081828384858687888990919293949596979899";
    // Two halves of up to eight digits, converted side by side.
    uint32_t high = static_cast<uint32_t>(n / 100000000u);
    uint32_t low = static_cast<uint32_t>(n % 100000000u);
    char buf[16];
    // Each half yields four pairs, so n must be below 10^16; higher digits would be lost.
    for (int i = 14; i >= 8; i -= 2) {
        std::memcpy(buf + i, kPairs + 2 * (low % 100u), 2);
        low /= 100u;
        std::memcpy(buf + i - 8, kPairs + 2 * (high % 100u), 2);
        high /= 100u;
    }
    // buf is zero-filled on the left, so its last count characters are the wanted ones: 42 with
    // count 3 gives 042.
    std::memcpy(out, buf + 16 - count, static_cast<size_t>(count));
}

// The general form by exact integer arithmetic, for 1e-5 <= |value| < 2^64 and up to 15
// digits (the number texts' range): the same text as the correctly rounded conversion (ties
// to even) in a fraction of its time. 0 when the value is outside that range.
size_t WriteGeneralFast(double value, int precision, char16_t* out)
{
    const double magnitude = std::fabs(value);
    if (precision > 15 || !(magnitude >= 0.00001 && magnitude < 18446744073709551616.0))
        return 0;
    const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    // The lower bound above excludes zero and subnormals, so the implied leading bit is present
    // and magnitude equals m * 2^e2.
    const uint64_t m = (bits & ((uint64_t { 1 } << 52) - 1)) | (uint64_t { 1 } << 52);
    const int e2 = biased - 1075;
    // floor(log10(magnitude)) is this or one more; the digit count below settles it.
    int exponent = ((biased - 1023) * 1233) >> 12;
    uint64_t digits = 0;
    int half = 0;
    // For 1000 the estimate is 9 * 1233 >> 12 = 2. At 15 digits that scales to 10^15, one digit
    // too many, so the exponent becomes 3 and the second pass yields 10^14. If ScaleExactly
    // refuses or three passes do not settle it, the caller converts the value with to_chars.
    for (int attempt = 0;; ++attempt) {
        if (attempt == 3 || !ScaleExactly(m, e2, precision - 1 - exponent, digits, half))
            return 0;
        if (digits >= kPowersOfTen[precision])
            ++exponent;
        else if (digits < kPowersOfTen[precision - 1])
            --exponent;
        else
            break;
    }
    // Ties go to the even digit: at one digit, 2.5 gives 2 and 3.5 gives 4.
    if (half > 0 || (half == 0 && (digits & 1) != 0))
        ++digits;
    // Rounding can carry into a new digit: 9.5 at one digit becomes 10, which is kept as digit 1
    // with exponent 1 and written 1E+01. This must precede the choice of form below, which depends
    // on the final exponent.
    if (digits == kPowersOfTen[precision]) {
        digits = kPowersOfTen[precision - 1];
        ++exponent;
    }
    char d[16];
    WriteDigits(digits, precision, d);
    int nd = precision;
    // Only nd shrinks; the zeros stay in d, where the whole-number loop still reads them: 100 has
    // nd = 1 but prints d[0] to d[2].
    while (nd > 1 && d[nd - 1] == '0')
        --nd;

    size_t n = 0;
    if (value < 0)
        out[n++] = u'-';
    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                out[n++] = static_cast<char16_t>(d[i]);
            if (nd > exponent + 1) {
                out[n++] = u'.';
                for (int i = exponent + 1; i < nd; ++i)
                    out[n++] = static_cast<char16_t>(d[i]);
            }
        } else {
            out[n++] = u'0';
            out[n++] = u'.';
            for (int i = 0; i < -exponent - 1; ++i)
                out[n++] = u'0';
            for (int i = 0; i < nd; ++i)
                out[n++] = static_cast<char16_t>(d[i]);
        }
        return n;
    }
    out[n++] = static_cast<char16_t>(d[0]);
    if (nd > 1) {
        out[n++] = u'.';
        for (int i = 1; i < nd; ++i)
            out[n++] = static_cast<char16_t>(d[i]);
    }
    out[n++] = u'E';
    out[n++] = exponent < 0 ? u'-' : u'+';
    const int magnitudeOfExponent = exponent < 0 ? -exponent : exponent;
    // The accepted range keeps the exponent within two digits, so there is no hundreds digit as in
    // Layout.
    out[n++] = static_cast<char16_t>(u'0' + (magnitudeOfExponent / 10) % 10);
    out[n++] = static_cast<char16_t>(u'0' + magnitudeOfExponent % 10);
    return n;
}

} // namespace

size_t WriteGeneral(double value, int precision, char16_t* out)
{
    if (std::isnan(value) || std::isinf(value))
        return WriteSpecial(value, out);
    // Both zeros give a plain 0 here, while WriteRoundTrip writes -0 for the negative one.
    if (value == 0) {
        out[0] = u'0';
        return 1;
    }
    // The clamp comes before the fast path, which uses precision - 1 as a table index. Precisions
    // 16 and 17 go on to to_chars.
    precision = precision < 1 ? 1 : (precision > 17 ? 17 : precision);
    if (const size_t n = WriteGeneralFast(value, precision, out))
        return n;
    // The general form of to_chars is printf's "%.<precision>g": the same digits, positional
    // range, trailing-zero removal and two-digit exponents; only the exponent letter differs.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    size_t n = 0;
    for (const char* p = buf; p < res.ptr; ++p, ++n)
        out[n] = *p == 'e' ? u'E' : static_cast<char16_t>(*p);
    return n;
}

std::u16string GeneralText(double value, int precision)
{
    // The longest texts, such as -1.2345678901234567E-308, take 24 units.
    char16_t buf[32];
    return std::u16string(buf, WriteGeneral(value, precision, buf));
}

size_t WriteRoundTrip(double value, char16_t* out)
{
    if (const size_t n = WriteSpecial(value, out))
        return n;
    char buf[40];
    // Without a precision, to_chars picks the fewest digits that read back as the same value: 0.1
    // gives 1e-01, which Layout turns into 0.1.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return Layout(buf, res.ptr, 15, out);
}

// to_chars must see the float itself: 0.1f needs one digit as a float, but widened to double it
// would print as 0.10000000149011612.
size_t WriteRoundTrip(float value, char16_t* out)
{
    if (const size_t n = WriteSpecial(value, out))
        return n;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return Layout(buf, res.ptr, 15, out);
}

std::u16string RoundTripText(double value)
{
    char16_t buf[32];
    return std::u16string(buf, WriteRoundTrip(value, buf));
}

std::u16string RoundTripText(float value)
{
    char16_t buf[32];
    return std::u16string(buf, WriteRoundTrip(value, buf));
}

} // namespace baselib
