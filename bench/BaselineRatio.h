// A console reporter that ends with the ratio of every Dovrin/<case> to its Baseline/<case>,
// and the main() that runs a program's benchmarks with it.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

class BaselineRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    for (Run const& r : runs) {
      if (r.error_occurred) continue;
      // With repetitions the median stands for the case.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      times_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::string const ours = "Dovrin/";
    for (auto const& [name, time] : times_) {
      if (name.rfind(ours, 0) != 0) continue;
      std::string const c = name.substr(ours.size());
      auto base = times_.find("Baseline/" + c);
      if (base == times_.end() || base->second <= 0) continue;
      std::printf("ratio %-32s %6.2f\n", c.c_str(), time / base->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

inline int runWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BaselineRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
