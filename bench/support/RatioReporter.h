#pragma once
// What the benchmarks with goals share: a console reporter that keeps each
// case's time per iteration (the median when runs are repeated) and prints
// the ratio of two cases beside the goal it stands for.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pwbench {

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    // Which time a ratio compares: of the process's threads, or of the clock.
    enum class Time { cpu, real };
    explicit CRatioReporter(Time time) : m_time(time) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (median || run.run_type == Run::RT_Iteration)) {
                m_times[CaseName(run)] = m_time == Time::cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                m_counters[CaseName(run)] = run.counters;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatiosHeading() const
    {
        std::printf("\nRatios of %s time (time of the first / time of the second):\n",
                    m_time == Time::cpu ? "CPU" : "real");
    }

    void PrintRatio(const char* goal, const std::string& first, const std::string& second) const
    {
        const auto a = m_times.find(first);
        const auto b = m_times.find(second);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0) {
            return;
        }
        std::printf("%-62s %6.2f\n", goal, a->second / b->second);
    }

    // A ratio that a case measured itself, as its counter (the median of
    // the runs' when they are repeated).
    void PrintCounter(const char* goal, const std::string& name, const std::string& counter) const
    {
        const auto found = m_counters.find(name);
        if (found == m_counters.end() || found->second.count(counter) == 0) {
            return;
        }
        std::printf("%-62s %6.2f\n", goal, found->second.at(counter).value);
    }

private:
    // A case as it was registered, without the "/process_time" that the
    // measure of all threads adds to its name.
    static std::string CaseName(const Run& run)
    {
        std::string name = run.run_name.str();
        const std::string measure = "/process_time";
        if (name.size() >= measure.size() && name.compare(name.size() - measure.size(), measure.size(), measure) == 0) {
            name.erase(name.size() - measure.size());
        }
        return name;
    }

    Time m_time;
    std::map<std::string, double> m_times;
    std::map<std::string, benchmark::UserCounters> m_counters;
};

}  // namespace pwbench
