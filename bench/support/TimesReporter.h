// A console reporter that also keeps each benchmark's real and CPU time per iteration by name
// (the medians when the run has repetitions), so a program can print ratios to its baselines.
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
            const bool first = r.run_type == Run::RT_Iteration && r.iterations > 0 && !m_times.count(name);
            if (first || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
                m_times[name] = r.GetAdjustedRealTime();
                m_cpu[name] = r.GetAdjustedCPUTime();
            }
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

    // The CPU time beside it; 0 when the benchmark did not run.
    double Cpu(const std::string& name) const
    {
        const auto it = m_cpu.find(name);
        return it == m_cpu.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpu;
};

} // namespace benchsupport
