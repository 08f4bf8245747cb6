// The engine clock: time in seconds since 1970-01-01 UTC as a double, a frame-rate estimate
// over the last ten frames, a server time offset, a strictly increasing wall-clock reading,
// a formatter of times through strftime-like codes under the "en-US" date rules (in UTC,
// never the process locale), and conversions between unix seconds and dates.
// Main thread only: the state is plain statics without a lock. The frame step UpdateTime is
// offered but nothing in the host calls it, so GetTime() stays 0 and the rates stay 60.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace baselib {

class TTime {
public:
    static constexpr int64_t to100nano = 10000000;
    static constexpr int64_t tojanv1970 = 11644473600;

    static double GetTime();
    static int32_t Timevar_read();
    static double Timevar2_read() { return realTime(); }
    static double Timevar3_read();
    // Strictly increasing: never equal to or below the previous reading.
    static double realTime();
    static int32_t getUTCTime();
    static uint32_t timevar();
    static void timevar(uint32_t v);
    static void UpdateTime();
    static double CurrentFps();
    static double MeanFps();
    static uint32_t GetFrameTick();
    static int32_t os_getFrameTick() { return static_cast<int32_t>(GetFrameTick()); }
    static void os_setFrameTick(int32_t) {}
    static void SetFrameTick(int32_t) {}
    static double GetFrameTickTime();
    // Milliseconds since set-up, wrapped modulo 2^32.
    static uint32_t GetTicks();
    static uint32_t GetUTCTime();
    static int32_t GetUTCSecond();
    // The double whose bit pattern is val's plus 1000.
    static double UlpChange(double val);

    // ArgumentOutOfRangeException for a time before 1601-01-01 or past the year 9999;
    // FormatException for a malformed date pattern.
    static std::u16string formatTimeString(std::u16string_view format, double time);
    static std::u16string convertTimeToString(double time) { return formatTimeString(u"%c", time); }
    static std::u16string converttimetostringOLD(double time);
    // Always 0; logs its arguments.
    static int32_t convertStringToTime(std::u16string_view format, std::u16string_view timeString);

    using Date = std::chrono::system_clock::time_point;
    static Date convertUnixtimeToDateTime(uint32_t time);
    // Whole seconds since 1970 (counted from 1601 and floored there), modulo 2^32.
    static uint32_t convertDateTimeToUnixtime(Date date);

    // The date pattern formatter behind formatTimeString, on a file time (100-ns units
    // since 1601-01-01 UTC).
    static std::u16string FormatDatePattern(std::u16string_view pattern, int64_t fileTime);

    // Test seams: the wall clock (seconds since 1970) and a fresh set-up of the statics.
    using ClockSource = double (*)();
    static void SetClockSourceForTests(ClockSource source);
    static void ResetStateForTests();
};

} // namespace baselib
