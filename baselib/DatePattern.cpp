// The custom date-pattern formatter of TTime, with the fixed "en-US" names and separators.
#include "baselib/TTime.h"

#include "lang/Exception.h"

#include <array>

namespace baselib {

namespace {

// Times count 100-ns units: 10,000,000 a second times 86,400 seconds gives this day length.
constexpr int64_t kTicksPerDay = 864000000000;
constexpr int64_t kTicksPerSecond = 10000000;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDays1601To1970 = 134774;

// Index 0 must stay Sunday, to match Parts::weekday.
constexpr std::array<std::u16string_view, 7> kDayNames = { u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday" };
constexpr std::array<std::u16string_view, 7> kDayAbbrev = { u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat" };
// Indexed by month - 1, since Parts::month starts at 1.
constexpr std::array<std::u16string_view, 12> kMonthNames = { u"January", u"February", u"March", u"April", u"May", u"June",
                                                              u"July", u"August", u"September", u"October", u"November", u"December" };
constexpr std::array<std::u16string_view, 12> kMonthAbbrev = { u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                               u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec" };

struct Parts {
    int64_t year;
    int month;  // 1..12
    int day;    // 1..31
    int weekday;  // 0 = Sunday
    int hour, minute, second;
    int64_t fraction;  // 100-ns units within the second
};

// Splits a count of 100-ns units since 1601-01-01 into calendar parts, with no time-zone shift. It
// expects a non-negative time, because the divisions for the time of day truncate toward zero.
Parts Split(int64_t fileTime)
{
    Parts p{};
    const int64_t days1601 = fileTime / kTicksPerDay;
    int64_t rest = fileTime % kTicksPerDay;
    p.fraction = rest % kTicksPerSecond;
    rest /= kTicksPerSecond;
    p.second = static_cast<int>(rest % 60);
    p.minute = static_cast<int>((rest / 60) % 60);
    p.hour = static_cast<int>(rest / 3600);
    // 1601-01-01 was a Monday.
    p.weekday = static_cast<int>((days1601 + 1) % 7);
    // Civil date from days since 1970 (proleptic Gregorian).
    const int64_t z = days1601 - kDays1601To1970 + 719468;
    // The calendar repeats every 400 years, or 146097 days, and z counts days from 0000-03-01.
    // Starting years in March puts the leap day last, so it never shifts the months before it. The
    // adjustment for a negative z makes this division round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Year within the 400-year era, 0 to 399; the corrections take out the leap days so that
    // dividing by 365 comes out right. For 2000-02-29, doe is 146096 and this gives (146096 - 100
    // + 4 - 1) / 365 = 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0; 153 is the number of days in five months from March on. Day
    // 365 of 2000-02-29 gives 1827 / 153 = 11, which is February, and the next line gives 365 -
    // 337 + 1 = 29.
    const int64_t mp = (5 * doy + 2) / 153;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they need one year added: 399
    // + 1600 + 1 = 2000.
    p.year = yoe + era * 400 + (p.month <= 2 ? 1 : 0);
    return p;
}

// Appends a non-negative number with leading zeros up to minDigits: 7 with 2 digits becomes "07",
// while 123 keeps its three digits. The zeros go straight to the output, so minDigits may exceed
// the size of the buffer.
void AppendNumber(std::u16string& out, int64_t value, int minDigits)
{
    char16_t digits[24];
    int n = 0;
    // The body runs at least once so that zero yields the digit "0". Digits come out lowest first
    // and are copied in reverse below.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < minDigits; ++i)
        out.push_back(u'0');
    while (n > 0)
        out.push_back(digits[--n]);
}

[[noreturn]] void BadFormat()
{
    lang::Throw<lang::FormatException>(u"Input string was not in a correct format.");
}

// Length of the run of equal characters starting at i, which must be inside the pattern; the
// result is at least 1.
size_t RunLength(std::u16string_view pattern, size_t i)
{
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i])
        ++n;
    return n;
}

void FormatCustom(std::u16string_view pattern, const Parts& p, std::u16string& out);

// Expands a one-letter pattern; an empty result tells the caller that the letter is unknown.
// Literal text is quoted where its letters could be read as fields: without quotes the M of "GMT"
// would print the month.
std::u16string_view StandardPattern(char16_t letter)
{
    switch (letter) {
    case u'd': return u"M/d/yyyy";
    case u'D': return u"dddd, MMMM d, yyyy";
    case u'f': return u"dddd, MMMM d, yyyy h:mm tt";
    case u'F': return u"dddd, MMMM d, yyyy h:mm:ss tt";
    case u'g': return u"M/d/yyyy h:mm tt";
    case u'G': return u"M/d/yyyy h:mm:ss tt";
    case u'm': case u'M': return u"MMMM d";
    case u'o': case u'O': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
    case u'r': case u'R': return u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case u's': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case u't': return u"h:mm tt";
    case u'T': return u"h:mm:ss tt";
    case u'u': return u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case u'U': return u"dddd, MMMM d, yyyy h:mm:ss tt";
    case u'y': case u'Y': return u"MMMM yyyy";
    default: return {};
    }
}

void FormatOne(char16_t c, size_t count, const Parts& p, std::u16string& out)
{
    // Fields of one or two digits ignore longer runs: "HHHH" prints the same as "HH".
    const int two = count >= 2 ? 2 : 1;
    switch (c) {
    case u'g': out.append(u"A.D."); break;
    // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
    case u'h': AppendNumber(out, p.hour % 12 == 0 ? 12 : p.hour % 12, two); break;
    case u'H': AppendNumber(out, p.hour, two); break;
    case u'm': AppendNumber(out, p.minute, two); break;
    case u's': AppendNumber(out, p.second, two); break;
    case u'f':
    case u'F': {
        // The fraction holds seven decimal digits, so a longer run has nothing to print.
        if (count > 7)
            BadFormat();
        int64_t value = p.fraction;
        // Drops the digits not asked for, without rounding: 1239999 with "fff" gives 123. The
        // padding below keeps leading zeros, so 50000 gives "005".
        for (size_t k = count; k < 7; ++k)
            value /= 10;
        std::u16string digits;
        AppendNumber(digits, value, static_cast<int>(count));
        // The upper-case form drops trailing zeros, so a half second with "FFF" prints "5". If no
        // digit is left, the point already written goes too: "ss.FFF" on a whole second prints
        // only the seconds.
        if (c == u'F') {
            while (!digits.empty() && digits.back() == u'0')
                digits.pop_back();
            if (digits.empty() && !out.empty() && out.back() == u'.')
                out.pop_back();
        }
        out.append(digits);
        break;
    }
    case u't':
        if (count == 1)
            out.push_back(p.hour < 12 ? u'A' : u'P');
        else
            out.append(p.hour < 12 ? u"AM" : u"PM");
        break;
    case u'd':
        if (count <= 2)
            AppendNumber(out, p.day, two);
        else
            out.append(count == 3 ? kDayAbbrev[static_cast<size_t>(p.weekday)] : kDayNames[static_cast<size_t>(p.weekday)]);
        break;
    case u'M':
        if (count <= 2)
            AppendNumber(out, p.month, two);
        else
            out.append(count == 3 ? kMonthAbbrev[static_cast<size_t>(p.month - 1)] : kMonthNames[static_cast<size_t>(p.month - 1)]);
        break;
    case u'y':
        if (count <= 2)
            AppendNumber(out, p.year % 100, two);
        else
            AppendNumber(out, p.year, static_cast<int>(count));
        break;
    case u'z':
        // Dates here are UTC: the offset is zero.
        out.append(count == 1 ? u"+0" : (count == 2 ? u"+00" : u"+00:00"));
        break;
    case u'K': out.push_back(u'Z'); break;
    case u':': out.push_back(u':'); break;
    case u'/': out.push_back(u'/'); break;
    default: out.push_back(c); break;
    }
}

bool IsPatternLetter(char16_t c)
{
    return std::u16string_view(u"ghHmsfFtdMyzK:/").find(c) != std::u16string_view::npos;
}

// Walks the pattern once, appending to out. Each branch moves i past all it consumed; malformed
// quotes, escapes or percent signs throw.
void FormatCustom(std::u16string_view pattern, const Parts& p, std::u16string& out)
{
    for (size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        if (c == u'\'' || c == u'"') {
            size_t j = i + 1;
            // Copies text up to the matching quote; the other kind of quote is plain text here. A
            // backslash takes the next character literally, so an escaped quote does not end the
            // section.
            for (; j < pattern.size() && pattern[j] != c; ++j) {
                if (pattern[j] == u'\\') {
                    if (++j >= pattern.size())
                        BadFormat();
                }
                out.push_back(pattern[j]);
            }
            // Reaching the end of the pattern means the quote was never closed.
            if (j >= pattern.size())
                BadFormat();
            i = j + 1;
        } else if (c == u'\\') {
            if (i + 1 >= pattern.size())
                BadFormat();
            out.push_back(pattern[i + 1]);
            i += 2;
        } else if (c == u'%') {
            // The percent sign makes a single field out of the next character. This is how a lone
            // field is written: "d" alone is the short date pattern, "%d" is the day number.
            if (i + 1 >= pattern.size() || pattern[i + 1] == u'%')
                BadFormat();
            FormatOne(pattern[i + 1], 1, p, out);
            i += 2;
        } else if (IsPatternLetter(c)) {
            // Separators are taken one at a time because FormatOne writes just one character
            // whatever the count; a run taken as a whole would turn "::" into ":".
            const size_t count = (c == u':' || c == u'/') ? 1 : RunLength(pattern, i);
            FormatOne(c, count, p, out);
            i += count;
        } else {
            out.push_back(c);
            ++i;
        }
    }
}

} // namespace

std::u16string TTime::FormatDatePattern(std::u16string_view pattern, int64_t fileTime)
{
    const Parts parts = Split(fileTime);
    std::u16string out;
    // An empty pattern gives the same text as the standard "G".
    if (pattern.empty()) {
        FormatCustom(u"M/d/yyyy h:mm:ss tt", parts, out);
    } else if (pattern.size() == 1) {
        // A single character is looked up as a standard pattern, never as a field, so "H" throws
        // although "HH" is valid.
        const std::u16string_view standard = StandardPattern(pattern[0]);
        if (standard.empty())
            BadFormat();
        FormatCustom(standard, parts, out);
    } else {
        FormatCustom(pattern, parts, out);
    }
    return out;
}

} // namespace baselib
