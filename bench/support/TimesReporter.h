// A console reporter that also keeps each benchmark's real time per iteration by name (the
// median when the run has repetitions), so a program can print ratios to its baselines.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !m_times.count(name))
                m_times[name] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a benchmark that ran with a time above zero, in its reported unit.
    std::optional<double> Time(const std::string& name) const
    {
        auto it = m_times.find(name);
        if (it == m_times.end() || it->second <= 0)
            return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace benchsupport
