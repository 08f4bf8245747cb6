// A console reporter that also keeps each benchmark's mean real time per iteration in
// nanoseconds by name, for the programs that print ratios to a same-run baseline.
#pragma once

#include <benchmark/benchmark.h>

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
            if (run.iterations > 0)
                m_ns[run.benchmark_name()] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    }

protected:
    // Zero for a benchmark that did not run.
    double Ns(const char* name) const
    {
        auto it = m_ns.find(name);
        return it == m_ns.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_ns;
};

} // namespace benchsupport
