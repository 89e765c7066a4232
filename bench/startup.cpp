// Loading libDovrin, as CPU time per load: with an active introspection reactor that accepts
// every declaration and keeps nothing (all 37 types registered), and with an inactive one,
// each beside the load of an empty shared library under the same reactor. Every load runs in
// a fresh child process, so that every start-up runs; the time is the child's CPU time inside
// dlopen.
#include <string>

#include "bench/BaselineRatio.h"
#include "support/LoadHarness.h"

namespace {

using testsupport::LoadSetup;

void load(benchmark::State& state, char const* library, LoadSetup::Reactor reactor) {
  LoadSetup setup;
  setup.reactor = reactor;
  for (auto _ : state) {
    testsupport::LoadOutcome const out = testsupport::loadInChild(library, setup);
    if (!out.loaded) {
      state.SkipWithError(("not loaded: " + std::string(library)).c_str());
      break;
    }
    state.SetIterationTime(static_cast<double>(out.loadCpuNs) / 1e9);
  }
}

void registerCase(char const* name, LoadSetup::Reactor reactor) {
  std::string const c(name);
  benchmark::RegisterBenchmark(("Dovrin/" + c).c_str(), load, DOVRIN_LIBRARY, reactor)
      ->UseManualTime();
  benchmark::RegisterBenchmark(("Baseline/" + c).c_str(), load, EMPTY_LIBRARY, reactor)
      ->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
  registerCase("activeDiscardingReactor", LoadSetup::Reactor::discarding);
  registerCase("inactiveReactor", LoadSetup::Reactor::none);
  return bench::runWithRatios(argc, argv);
}
