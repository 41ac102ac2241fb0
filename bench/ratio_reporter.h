// The benchmarks' console report, which also keeps the wall time per
// iteration of every run so that main() can print one benchmark's time
// against a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.iterations > 0)
        seconds_[run.run_name.function_name] = run.real_accumulated_time / run.iterations;
    }
  }
  // Prints `label` and the time of `tool` divided by the time of `baseline`.
  void PrintRatio(const char* label, const std::string& tool, const std::string& baseline) const {
    const auto a = seconds_.find(tool), b = seconds_.find(baseline);
    if (a == seconds_.end() || b == seconds_.end() || b->second <= 0) return;
    std::printf("%-44s %6.2fx\n", label, a->second / b->second);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace bench
