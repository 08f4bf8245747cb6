#include "baselib/NumberText.h"

#include <charconv>
#include <cmath>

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
    char digits[24];
    int nd = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.' && nd < 24)
            digits[nd++] = *p;
    int exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;

    size_t n = 0;
    if (negative)
        out[n++] = u'-';
    if (exponent > -5 && exponent < limit) {
        if (exponent >= 0) {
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

} // namespace

size_t WriteGeneral(double value, int precision, char16_t* out)
{
    if (std::isnan(value) || std::isinf(value))
        return WriteSpecial(value, out);
    if (value == 0) {
        out[0] = u'0';
        return 1;
    }
    precision = precision < 1 ? 1 : (precision > 17 ? 17 : precision);
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    return Layout(buf, res.ptr, precision, out);
}

std::u16string GeneralText(double value, int precision)
{
    char16_t buf[32];
    return std::u16string(buf, WriteGeneral(value, precision, buf));
}

size_t WriteRoundTrip(double value, char16_t* out)
{
    if (const size_t n = WriteSpecial(value, out))
        return n;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return Layout(buf, res.ptr, 15, out);
}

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
