/*
 * Getters and setters share one ClockState, built on first use, and take the wall time through the
 * replaceable g_clock. UpdateTime refreshes the current time, the frame length and the mean rate
 * together, and GetTime, MeanFps and their relatives only report what it stored. realTime asks the
 * clock itself and so does not depend on UpdateTime. Formatting checks its time through
 * CheckedFileTime before the pattern formatter sees it.
 */
#include "baselib/TTime.h"

#include "baselib/Maths.h"
#include "lang/Exception.h"
#include "platform/Log.h"

#include <bit>
#include <cmath>

namespace baselib {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 864000000000;
constexpr int64_t kFileTime1970 = 116444736000000000;
// 9999-12-31 23:59:59.9999999 as a file time.
constexpr int64_t kMaxFileTime = 2650467743999999999;

// The detour through file time limits the resolution: around 1.3e10 seconds since 1601
// neighbouring doubles lie about 1.9 microseconds apart, so the result moves in steps of that
// size.
double SystemWallClock()
{
    using namespace std::chrono;
    const int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
    const int64_t fileTime = ticks + kFileTime1970;
    return static_cast<double>(fileTime) / 10000000.0 - 11644473600.0;
}

TTime::ClockSource g_clock = &SystemWallClock;

// The file time of a unix time, truncated to 100-ns units. The bounds are compared as
// integers: the last file time of the year 9999 has no exact double, and the nearest one
// already lies in the year 10000.
int64_t CheckedFileTime(double time)
{
    // The range test below is written as a negation so that NaN, which fails every comparison, is
    // rejected too. Time 0 gives 116444736000000000.
    const double fileTime = std::trunc((time + 11644473600.0) * 10000000.0);
    // 2^63 is exact as a double; below it the conversion to int64 is defined.
    if (!(fileTime >= 0 && fileTime < 9223372036854775808.0) || static_cast<int64_t>(fileTime) > kMaxFileTime)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Not a valid Win32 FileTime.\nParameter name: fileTime");
    return static_cast<int64_t>(fileTime);
}

struct ClockState {
    double curhighprecisiontime = 0;
    double launchtime = 0;
    double deltaprecisiontime = 0;
    double lastFps[10] = {};
    int32_t currentIndexDeltaTime = 0;
    double meanFps = 60;
    uint32_t timevar = 0;
    double delayServ = 0;
    double curTime = 0;
    double lastrealtime = 0;

    // Reads g_clock, so a replacement clock must be set before the state is first used or reset.
    ClockState()
    {
        launchtime = g_clock();
        curTime = std::trunc(launchtime);
    }
};

ClockState& State()
{
    static ClockState state;
    return state;
}

} // namespace

double TTime::GetTime() { return State().curhighprecisiontime; }
int32_t TTime::Timevar_read() { return Maths::ToInt32Wrapped(State().curhighprecisiontime); }
double TTime::Timevar3_read() { return State().curhighprecisiontime - State().delayServ; }

// When the clock stands still or steps back, the reading is pushed past the last one instead. Near
// 1.7e9 seconds the 1000 steps of UlpChange come to about 0.24 ms. Readings stay ahead of the
// clock until it catches up.
double TTime::realTime()
{
    ClockState& s = State();
    double t = g_clock();
    if (s.lastrealtime >= t)
        t = UlpChange(s.lastrealtime);
    s.lastrealtime = t;
    return t;
}

int32_t TTime::getUTCTime() { return Maths::ToInt32Wrapped(realTime()); }
uint32_t TTime::timevar() { return State().timevar; }

// Stores the distance to the given time, so Timevar3_read starts at v and moves on with
// UpdateTime. With the current time 1000 and v 400 the distance is 600; once the current time is
// 1005, Timevar3_read gives 405 while timevar() still gives 400.
void TTime::timevar(uint32_t v)
{
    ClockState& s = State();
    s.delayServ = s.curhighprecisiontime - static_cast<double>(v);
    s.timevar = v;
}

void TTime::UpdateTime()
{
    ClockState& s = State();
    // Must be read before the next line overwrites it. On the first call it is 0, so the frame
    // length is the whole time since 1970.
    const double prev = s.curhighprecisiontime;
    s.curhighprecisiontime = g_clock();
    s.deltaprecisiontime = s.curhighprecisiontime - prev;
    // Wraps the index so that the new rate replaces the oldest of the ten.
    if (s.currentIndexDeltaTime >= 10)
        s.currentIndexDeltaTime = 0;
    s.lastFps[s.currentIndexDeltaTime] = 1 / s.deltaprecisiontime;
    ++s.currentIndexDeltaTime;
    s.curTime = static_cast<double>(Maths::ToUint32Wrapped(s.curhighprecisiontime));
    double sum = 0;
    // Unfilled slots hold 0 and count as 60, as does the tiny rate of the first call. One slot at
    // 30 and nine at 60 give a mean of 57.
    for (double fps : s.lastFps)
        sum += fps > 0.00001 ? fps : 60;
    s.meanFps = sum / 10;
    if (!(s.meanFps > 0))
        s.meanFps = 1;
    // Also catches an infinite mean, which a frame of length zero causes for as long as its slot
    // is kept.
    if (s.meanFps >= 200)
        s.meanFps = 200;
}

// Uses the last frame alone: 0.02 s gives 50. A length of zero, as before the first UpdateTime,
// gives 60, and the 200 cap of the mean does not apply.
double TTime::CurrentFps()
{
    const double delta = State().deltaprecisiontime;
    if (delta > 1)
        return 1;
    if (delta <= 0)
        return 60;
    return 1 / delta;
}

double TTime::MeanFps() { return State().meanFps; }
uint32_t TTime::GetFrameTick() { return Maths::ToUint32Wrapped(1000 / State().meanFps); }
double TTime::GetFrameTickTime() { return 1 / State().meanFps; }
uint32_t TTime::GetTicks() { return Maths::ToUint32Wrapped((State().curhighprecisiontime - State().launchtime) * 1000); }
uint32_t TTime::GetUTCTime() { return Maths::ToUint32Wrapped(State().curTime); }
int32_t TTime::GetUTCSecond() { return Maths::ToInt32Wrapped(State().curTime); }

// Makes a positive finite value larger, but a negative one more negative.
double TTime::UlpChange(double val)
{
    return std::bit_cast<double>(std::bit_cast<uint64_t>(val) + 1000u);
}

std::u16string TTime::formatTimeString(std::u16string_view format, double time)
{
    static constexpr std::pair<std::u16string_view, std::u16string_view> kCodes[] = {
        { u"%a", u"ddd" }, { u"%A", u"dddd" }, { u"%b", u"MMM" }, { u"%B", u"MMMM" },
        { u"%c", u"ddd MMM dd HH:mm:ss yyyy" }, { u"%C", u"" }, { u"%d", u"dd" }, { u"%D", u"MM/dd/yy" },
        { u"%e", u"d" }, { u"%F", u"yyyy-MM-dd" }, { u"%g", u"" }, { u"%G", u"" }, { u"%h", u"MMM" },
        { u"%H", u"HH" }, { u"%I", u"hh" }, { u"%j", u"" }, { u"%m", u"MM" }, { u"%M", u"mm" }, { u"%n", u"\n" },
        { u"%p", u"tt" }, { u"%r", u"hh:mm:ss tt" }, { u"%R", u"HH:mm" }, { u"%S", u"ss" }, { u"%t", u"" },
        { u"%T", u"HH:mm:ss" }, { u"%u", u"" }, { u"%U", u"" }, { u"%V", u"" }, { u"%w", u"" }, { u"%W", u"" },
        { u"%x", u"MM/dd/yy" }, { u"%X", u"HH:mm:ss" }, { u"%y", u"yy" }, { u"%Y", u"yyyy" }, { u"%z", u"" },
    };
    std::u16string pattern(format);
    // Each code gets its own pass over the whole pattern, in table order, and an empty replacement
    // drops the code. "%H:%M" becomes "HH:mm"; text that is no code goes to the formatter
    // unchanged.
    for (const auto& [code, replacement] : kCodes) {
        std::u16string next;
        size_t from = 0;
        for (size_t at; (at = pattern.find(code, from)) != std::u16string::npos; from = at + code.size()) {
            next.append(pattern, from, at - from);
            next.append(replacement);
        }
        next.append(pattern, from, std::u16string::npos);
        pattern = std::move(next);
    }
    return FormatDatePattern(pattern, CheckedFileTime(time));
}

std::u16string TTime::converttimetostringOLD(double time)
{
    return FormatDatePattern(u"ddd MMM d HH:mm:ss yyyy", CheckedFileTime(time));
}

int32_t TTime::convertStringToTime(std::u16string_view format, std::u16string_view timeString)
{
    std::u16string line = u"not implemented TTIme.convertStringToTime args: format=";
    line.append(format).append(u" timestring=").append(timeString);
    platform::Debug::Log(line);
    return 0;
}

TTime::Date TTime::convertUnixtimeToDateTime(uint32_t time)
{
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(time)));
}

// Midnight of 1970-01-01 gives 11644473600 seconds since 1601 and so 0. One 100-ns unit earlier
// gives 11644473599, then -1, which wraps to 4294967295.
uint32_t TTime::convertDateTimeToUnixtime(Date date)
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    const int64_t fileTime = std::chrono::floor<Ticks>(date.time_since_epoch()).count() + kFileTime1970;
    // File times are not negative for any date the platform can hold; floor keeps the
    // division meaningful for the rest.
    int64_t seconds = fileTime / kTicksPerSecond;
    // Integer division rounds towards zero, so a negative remainder needs one second less: -1 unit
    // divides to 0 and becomes -1.
    if (fileTime < 0 && fileTime % kTicksPerSecond != 0)
        --seconds;
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds - tojanv1970));
}

// Null restores the system clock. Values already taken from the former clock, such as launchtime,
// stay until ResetStateForTests, so set the source first and reset afterwards.
void TTime::SetClockSourceForTests(ClockSource source) { g_clock = source ? source : &SystemWallClock; }
void TTime::ResetStateForTests() { State() = ClockState(); }

} // namespace baselib
