// Stopwatches over named stretches of code, behind the switch `profile` (off; nothing turns it
// on): StopPart logs "PROFILE part=<name> duration=<ms> ms" and forgets the part.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace host {

class HostProfile {
public:
    class SimpleProfile {
    public:
        SimpleProfile() : m_start(std::chrono::steady_clock::now()) {}
        // Elapsed whole milliseconds; the stopwatch runs on.
        int64_t Stop() const;

    private:
        std::chrono::steady_clock::time_point m_start;
    };

    static inline bool profile = false;
    static inline std::map<std::u16string, SimpleProfile> dic;

    static void StartPart(const std::u16string& name);
    static void StopPart(const std::u16string& name);
    static void Reset() {}
};

} // namespace host
