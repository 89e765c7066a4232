// A console reporter that ends with the ratio of every Dovrin/<case> to its Baseline/<case>
// (and to its Loop/<case>, where the program has one), and the main() that runs a program's
// benchmarks with it.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class BaselineRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    for (Run const& r : runs) {
      if (r.error_occurred) continue;
      // With repetitions the best of them stands for the case: on a shared machine the
      // others measure the neighbours as well.
      if (r.run_type == Run::RT_Aggregate) continue;
      // Cases that count items compare time per item; the others time per iteration.
      auto items = r.counters.find("items_per_second");
      double ns = items != r.counters.end() && items->second.value > 0 ? 1e9 / items->second.value
                                                                       : r.GetAdjustedRealTime();
      auto [it, first] = times_.emplace(r.run_name.str(), ns);
      if (!first && ns < it->second) it->second = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // One column pair per baseline family that the program runs: Baseline/<case> always,
  // Loop/<case> where there is one.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string const ours = "Dovrin/";
    char const* const families[] = {"Baseline", "Loop"};
    std::vector<char const*> present;
    for (char const* f : families) {
      std::string const prefix = std::string(f) + "/";
      for (auto const& [name, ns] : times_) {
        if (name.rfind(prefix, 0) != 0) continue;
        present.push_back(f);
        break;
      }
    }
    std::printf("\n%-32s %12s", "case", "Dovrin ns");
    for (char const* f : present)
      std::printf(" %12s %8s", (std::string(f) + " ns").c_str(), "ratio");
    std::printf("\n");
    for (auto const& [name, ns] : times_) {
      if (name.rfind(ours, 0) != 0) continue;
      std::string const c = name.substr(ours.size());
      std::printf("%-32s %12.2f", c.c_str(), ns);
      for (char const* f : present) {
        auto base = times_.find(std::string(f) + "/" + c);
        if (base == times_.end() || base->second <= 0) {
          std::printf(" %12s %8s", "-", "-");
        } else {
          std::printf(" %12.2f %8.2f", base->second, ns / base->second);
        }
      }
      std::printf("\n");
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
