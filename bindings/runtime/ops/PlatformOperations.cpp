/*
 * Implements operations on strings, characters, numbers, rectangles, vectors, planes, quaternions
 * and time spans as free functions for the binding entries. Integer and time-span text goes
 * through private helpers that return an empty optional on bad input; the Parse form turns that
 * into an exception, the TryParse forms into false with a zero result. Nothing is remembered
 * between calls: state that must last, such as the smoothing velocity, lives in the caller's InOut
 * argument.
 */
#include "bindings/runtime/ops/PlatformOperations.h"

#include "lang/TextCodec.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace bindings::ops {

Ref<lang::Exception> NewException(const Ref<String>& message)
{
    // Only null gets the stock text; an empty message is kept as empty.
    if (!message)
        return lang::MakeRef<lang::Exception>(u"Exception of type 'System.Exception' was thrown.");
    return lang::MakeRef<lang::Exception>(message->Units());
}

int32_t StringLength(String& self) { return self.LengthInUnits(); }

// Compares code units exactly, without case folding. An empty value is found at position 0, so the
// answer is true.
bool StringContains(String& self, const Ref<String>& value)
{
    if (!value)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.\nParameter name: value");
    return self.Units().find(value->Units()) != std::u16string::npos;
}

// Upper case within Latin-1 and Latin Extended-A pairs; enough for the characters that cross.
char16_t CharToUpper(char16_t c)
{
    // Lower-case letters here lie 0x20 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the
    // division sign and would otherwise turn into the multiplication sign 0xD7.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    // The capitals of the micro sign and, below, of y with diaeresis lie outside Latin-1, so no
    // offset reaches them.
    if (c == 0xB5)
        return 0x39C;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F && (c & 1) && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
        return static_cast<char16_t>(c - 1);
    return c;
}

char16_t ConvertToChar(int32_t value)
{
    // The range is tested before narrowing because the cast keeps only the low 16 bits: 65537
    // would come out as 1.
    if (value < 0 || value > 0xFFFF)
        lang::Throw<lang::OverflowException>(u"Value was either too large or too small for a character.");
    return static_cast<char16_t>(value);
}

int32_t ConvertCharToInt32(char16_t value) { return value; }
int32_t ConvertBoolToInt32(bool value) { return value ? 1 : 0; }

namespace {

std::u16string Trimmed(const std::u16string& s)
{
    size_t b = s.find_first_not_of(u" \t\r\n");
    // Blank or empty text ends here, so the search from the end below is sure to find a character.
    if (b == std::u16string::npos)
        return {};
    size_t e = s.find_last_not_of(u" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Folds only the first argument, so the second must already be lower case: "True" matches u"true",
// but nothing with a letter in it would match u"TRUE".
bool EqualsIgnoreAsciiCase(const std::u16string& a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? static_cast<char16_t>(a[i] + 32) : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

std::optional<int32_t> ParseInt32(const std::u16string& text)
{
    std::u16string t = Trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    // Blank text and a lone sign have no digits and are refused.
    if (i == t.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        value = value * 10 + (t[i] - u'0');
        // The magnitude may reach 2147483648 because its negation is the smallest int32; without
        // the minus sign it is refused after the loop. Testing after each digit also keeps the
        // 64-bit value from overflowing on long input.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// [-][d.]hh:mm[:ss[.fffffff]] or [-]d.
std::optional<platform::TimeSpan> ParseTimeSpan(const std::u16string& text)
{
    std::u16string t = Trimmed(text);
    size_t i = 0;
    bool negative = i < t.size() && t[i] == u'-';
    if (negative)
        ++i;
    // Reads at most maxDigits digits at the shared position i and leaves i after them. A surplus
    // digit is not skipped: in "1:234" the minutes read 23, and the remaining 4 fails the end
    // check.
    auto number = [&](int64_t limit, int32_t maxDigits) -> std::optional<int64_t> {
        size_t start = i;
        int64_t v = 0;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && static_cast<int32_t>(i - start) < maxDigits)
            v = v * 10 + (t[i++] - u'0');
        if (i == start || v > limit)
            return std::nullopt;
        return v;
    };
    // What follows the first number decides its meaning: "5" is five days, "5.03:00" is five days
    // and three hours, "5:03" is five hours and three minutes. As hours it may not exceed 23, so
    // "24:00" is refused.
    auto first = number(10675199, 8);
    if (!first)
        return std::nullopt;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, ticks = 0;
    if (i == t.size()) {
        days = *first;
    } else {
        if (t[i] == u'.') {
            days = *first;
            ++i;
            auto h = number(23, 2);
            if (!h)
                return std::nullopt;
            hours = *h;
        } else if (*first <= 23) {
            hours = *first;
        } else {
            return std::nullopt;
        }
        // Hours must be followed by minutes, so "1.05" is refused.
        if (i >= t.size() || t[i] != u':')
            return std::nullopt;
        ++i;
        auto m = number(59, 2);
        if (!m)
            return std::nullopt;
        minutes = *m;
        if (i < t.size() && t[i] == u':') {
            ++i;
            auto s = number(59, 2);
            if (!s)
                return std::nullopt;
            seconds = *s;
            if (i < t.size() && t[i] == u'.') {
                ++i;
                size_t start = i;
                // Each fraction digit weighs a tenth of the one before: ".25" adds 2000000 +
                // 500000 = 2500000 ticks. An eighth digit stays unread and fails the end check.
                int64_t scale = 1000000;
                while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && i - start < 7) {
                    ticks += (t[i++] - u'0') * scale;
                    scale /= 10;
                }
                if (i == start)
                    return std::nullopt;
            }
        }
        if (i != t.size())
            return std::nullopt;
    }
    int64_t total = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * platform::TimeSpan::kTicksPerSecond + ticks;
    // The sign covers the whole span, so "-1.12:00" is minus 36 hours, not minus one day plus
    // twelve hours.
    return platform::TimeSpan{ negative ? -total : total };
}

} // namespace

bool BooleanParse(const Ref<String>& value)
{
    if (!value)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.\nParameter name: value");
    std::u16string t = Trimmed(value->Units());
    if (EqualsIgnoreAsciiCase(t, u"true"))
        return true;
    if (EqualsIgnoreAsciiCase(t, u"false"))
        return false;
    lang::Throw<lang::FormatException>(u"String was not recognized as a valid Boolean.");
}

bool Int32TryParse(const Ref<String>& s, Out<int32_t> result)
{
    // Null is treated like malformed text: false, with 0 written to the result.
    std::optional<int32_t> parsed = s ? ParseInt32(s->Units()) : std::nullopt;
    result.value = parsed.value_or(0);
    return parsed.has_value();
}

Ref<String> InterlockedExchangeString(InOut<Ref<String>> location1, const Ref<String>& value)
{
    return std::exchange(location1.value, value);
}

platform::Rect RectZero() { return {}; }
float RectX(const platform::Rect& self) { return self.x; }
void RectSetX(platform::Rect& self, float value) { self.x = value; }
bool RectContains(platform::Rect& self, platform::Vector2 point) { return self.Contains(point); }

Ref<String> RectToString(platform::Rect& self)
{
    char text[160];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", self.x, self.y, self.width, self.height);
    return String::FromAscii(text);
}

// The critically damped spring of the engine's SmoothDamp, with an explicit time step.
platform::Vector2 Vector2SmoothDamp(platform::Vector2 current, platform::Vector2 target, InOut<platform::Vector2> currentVelocity,
                                    float smoothTime, float maxSpeed, float deltaTime)
{
    // The floor keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling the exponential: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float changeX = current.x - target.x, changeY = current.y - target.y;
    float maxChange = maxSpeed * smoothTime;
    float sq = changeX * changeX + changeY * changeY;
    // Limits the offset's length but keeps its direction. With maxSpeed 10 and smoothTime 0.5 the
    // limit is 5, so an offset of (6, 8) becomes (3, 4), and the goal moves to match.
    if (sq > maxChange * maxChange) {
        float mag = std::sqrt(sq);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    platform::Vector2 goal{ current.x - changeX, current.y - changeY };
    platform::Vector2& v = currentVelocity.value;
    // Both values must be taken from the old velocity before v, which refers to the caller's
    // variable, is overwritten.
    float tempX = (v.x + omega * changeX) * deltaTime, tempY = (v.y + omega * changeY) * deltaTime;
    v.x = (v.x - omega * tempX) * exp;
    v.y = (v.y - omega * tempY) * exp;
    platform::Vector2 out{ goal.x + (changeX + tempX) * exp, goal.y + (changeY + tempY) * exp };
    // Do not overshoot the target.
    float origX = target.x - current.x, origY = target.y - current.y;
    // A positive dot product means the new position lies beyond the target as seen from the start.
    if (origX * (out.x - target.x) + origY * (out.y - target.y) > 0) {
        out = target;
        // Since out now equals target, the velocity becomes zero and the next call starts from
        // rest.
        v = { (out.x - target.x) / deltaTime, (out.y - target.y) / deltaTime };
    }
    return out;
}

bool PlaneRaycast(platform::Plane& self, platform::Ray ray, Out<float> enter)
{
    // Solves for the ray parameter where it meets the plane. From height 5 straight down onto a
    // plane with normal (0, 1, 0) and distance 0, a = -1 and num = -5, so enter is 5. A plane
    // behind the origin gives false with a negative enter.
    float a = platform::Vector3::Dot(ray.direction, self.normal);
    float num = -platform::Vector3::Dot(ray.origin, self.normal) - self.distance;
    // A ray almost parallel to the plane would divide by nearly zero, so it reports no hit and 0.
    if (std::fabs(a) < 1e-6f) {
        enter.value = 0.0f;
        return false;
    }
    enter.value = num / a;
    return enter.value > 0.0f;
}

platform::TimeSpan TimeSpanParse(const Ref<String>& s)
{
    if (!s)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.\nParameter name: s");
    std::optional<platform::TimeSpan> parsed = ParseTimeSpan(s->Units());
    if (!parsed)
        lang::Throw<lang::FormatException>(u"String was not recognized as a valid TimeSpan.");
    return *parsed;
}

bool TimeSpanTryParse(const Ref<String>& s, Out<platform::TimeSpan> result)
{
    std::optional<platform::TimeSpan> parsed = s ? ParseTimeSpan(s->Units()) : std::nullopt;
    result.value = parsed.value_or(platform::TimeSpan{});
    return parsed.has_value();
}

double TimeSpanTotalSeconds(const platform::TimeSpan& self)
{
    // Converting before dividing keeps the fraction of a second.
    return static_cast<double>(self.ticks) / static_cast<double>(platform::TimeSpan::kTicksPerSecond);
}

platform::Color32 Color32FromColor(platform::Color c) { return platform::Color32::FromColor(c); }

platform::Vector3 Vector3Add(platform::Vector3 a, platform::Vector3 b) { return a + b; }
float Vector3Magnitude(const platform::Vector3& self) { return self.Magnitude(); }
void Vector3Normalize(platform::Vector3& self) { self = self.Normalized(); }

void QuaternionToAngleAxis(platform::Quaternion& self, Out<float> angle, Out<platform::Vector3> axis)
{
    platform::Quaternion q = self.Normalized();
    // Rounding can push w slightly past 1, which would make acos and the square root below yield
    // NaN.
    float w = std::fmax(-1.0f, std::fmin(1.0f, q.w));
    angle.value = 2.0f * std::acos(w) * 57.29578f;
    float s = std::sqrt(1.0f - w * w);
    // Here s is the sine of half the angle. Near zero the axis is undefined, so the x axis stands
    // in for it.
    axis.value = s < 1e-6f ? platform::Vector3{ 1.0f, 0.0f, 0.0f } : platform::Vector3{ q.x / s, q.y / s, q.z / s };
}

} // namespace bindings::ops
