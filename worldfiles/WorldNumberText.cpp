/*
 * Converts floats and 32-bit integers to short ASCII texts and back without regard to the process
 * locale. Float reading tries a quick exact path for plain decimals first, then a general path
 * that strips signs, blanks and group separators into a buffer for from_chars. Integer reading
 * goes through one parser that tells malformed from too large. The Try functions turn a failure
 * into an empty optional, the Parse functions into an exception.
 */
#include "worldfiles/WorldNumberText.h"

#include "baselib/NumberText.h"
#include "lang/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace worldfiles {

namespace {

// Space plus the range from tab to carriage return, which takes in line feed, vertical tab and
// form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view t)
{
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

size_t WriteNumberText(float value, char* out)
{
    char16_t wide[32];
    // The base library writes 16-bit characters; a number's text is ASCII, so each one narrows
    // without loss. Callers go by the returned length, as no terminator is added.
    const size_t n = baselib::WriteGeneral(static_cast<double>(value), 7, wide);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(wide[i]);
    return n;
}

void AppendNumberText(float value, std::string& out)
{
    char buf[32];
    // WriteNumberText runs while the arguments are evaluated, so buf is filled before append reads
    // it.
    out.append(buf, WriteNumberText(value, buf));
}

void AppendIntegerText(int32_t value, std::string& out)
{
    // The longest text, "-2147483648", has 11 characters, so to_chars cannot run out of room and
    // its error code needs no check.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

namespace {

// The table ends at 1e10 because that is the last power of ten a float holds exactly: 5^10 =
// 9765625 is below 2^24, 5^11 = 48828125 is not.
constexpr float kPowersOfTenF[] = { 1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f };

} // namespace

// When its digits make an integer below 2^24 and at most ten follow the point, that integer
// and the power of ten are both exact floats, so their quotient is the correctly rounded
// value, as from_chars gives it.
std::optional<float> TryParseShortFloatText(std::string_view text)
{
    // "-12.5" collects digits = 125 with fraction = 1 and gives -(125 / 10). For "0.0137" the
    // digits make 137 with fraction = 4, so the result is 137 / 10000.
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    uint32_t digits = 0;
    size_t count = 0;
    int fraction = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            // Leading zeros count too. Eight digits reach at most 99999999, so the 32-bit sum
            // cannot overflow.
            if (++count > 8)
                return std::nullopt;
            digits = digits * 10 + static_cast<uint32_t>(c - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0)
            fraction = 0;
        else
            return std::nullopt;
    }
    // Turns away texts without a digit, a point with nothing after it ("5.") and integers from
    // 16777216 up; TryParseFloatText still tries the general path for them.
    if (count == 0 || fraction == 0 || digits >= (1u << 24) || fraction > 10)
        return std::nullopt;
    float value = static_cast<float>(digits);
    if (fraction > 0)
        value /= kPowersOfTenF[fraction];
    return negative ? -value : value;
}

std::optional<float> TryParseFloatText(std::string_view text)
{
    if (auto shortForm = TryParseShortFloatText(text))
        return shortForm;
    text = Trim(text);
    bool negative = false;
    // from_chars refuses a leading '+', so the sign is taken off here and just a minus is put back
    // into the buffer.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();

    // Copies the number without its group separators. An integer part of more than 120 digits
    // is refused (it is far beyond any float); fraction digits past the buffer are dropped,
    // which changes the rounding only of texts made to sit exactly between two floats.
    char buf[160];
    size_t n = 0;
    if (negative)
        buf[n++] = '-';
    size_t i = 0;
    bool digits = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = any = true;
            if (n < 120)
                buf[n++] = c;
            else
                return std::nullopt;
        } else if (c == ',' && digits) {
            // Commas are dropped wherever they follow a digit, without checking the group size:
            // "1,234.5" is read as 1234.5, and "1,5" as 15.
            continue;
        } else
            break;
    }
    if (i < text.size() && text[i] == '.') {
        buf[n++] = '.';
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            any = true;
            if (n < 150)
                buf[n++] = text[i];
        }
    }
    if (!any)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        buf[n++] = 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                buf[n++] = '-';
            ++i;
        }
        // An exponent mark needs at least one digit. Without this check from_chars would stop in
        // front of the 'e' and not take the text as a whole.
        const size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (n < sizeof buf - 1)
                buf[n++] = text[i];
        if (i == start)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    float value = 0.0f;
    const auto r = std::from_chars(buf, buf + n, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity and too small a zero, as the culture's parser answers.
        double d = 0.0;
        std::from_chars(buf, buf + n, d);
        return std::fabs(d) > 1.0 ? (buf[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity())
                                  : (buf[0] == '-' ? -0.0f : 0.0f);
    }
    if (r.ec != std::errc() || r.ptr != buf + n)
        return std::nullopt;
    return value;
}

namespace {

// Keeps malformed and too large apart, so that ParseInt32Text can pick the exception;
// TryParseInt32Text treats both as no value.
enum class IntResult { Ok, Format, Overflow };

IntResult ParseInt(std::string_view text, int32_t& out)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return IntResult::Format;
    int64_t v = 0;
    bool overflow = false;
    for (char c : text) {
        if (!IsDigit(c))
            return IntResult::Format;
        // After an overflow the sum stops growing but the scan goes on, so "99999999999x" is
        // reported as malformed rather than too large.
        if (!overflow) {
            v = v * 10 + (c - '0');
            if (v > 2147483648LL)
                overflow = true;
        }
    }
    // The loop lets 2147483648 through because "-2147483648" is valid; without the minus it is one
    // too many and is refused here.
    if (overflow || (!negative && v > 2147483647LL))
        return IntResult::Overflow;
    out = static_cast<int32_t>(negative ? -v : v);
    return IntResult::Ok;
}

} // namespace

std::optional<int32_t> TryParseInt32Text(std::string_view text)
{
    int32_t v = 0;
    if (ParseInt(text, v) != IntResult::Ok)
        return std::nullopt;
    return v;
}

float ParseFloatText(std::string_view text)
{
    if (auto v = TryParseFloatText(text))
        return *v;
    lang::Throw<lang::FormatException>();
}

int32_t ParseInt32Text(std::string_view text)
{
    int32_t v = 0;
    switch (ParseInt(text, v)) {
    case IntResult::Ok:
        return v;
    case IntResult::Overflow:
        lang::Throw<lang::OverflowException>(u"Value was either too large or too small for an Int32.");
    case IntResult::Format:
        break;
    }
    lang::Throw<lang::FormatException>();
}

} // namespace worldfiles
