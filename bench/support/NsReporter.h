// A console reporter that also keeps each benchmark's processor time per iteration in
// nanoseconds by name, for the programs that print ratios to a same-run baseline: the median
// of the repetitions when a benchmark runs more than once. Processor time, since on a shared
// machine the wall clock also counts the time the thread waits for a processor.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class NsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_ns[run.run_name.function_name].push_back(run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations));
    }

protected:
    // Zero for a benchmark that did not run.
    double Ns(const char* name) const
    {
        auto it = m_ns.find(name);
        if (it == m_ns.end() || it->second.empty())
            return 0.0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_ns;
};

} // namespace benchsupport
