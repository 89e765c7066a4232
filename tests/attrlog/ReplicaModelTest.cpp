// The replica equals its source after any run of changes, room, refusals, synchronous-mode
// changes, resends, reconnects, read requests, read-only proxies and the peer's deletions:
// seeded runs of the two-peer model (support/ReplicaModel.h). A long run takes its numbers
// from the environment: DOVRIN_MODEL_SEEDS=2000 DOVRIN_MODEL_STEPS=500 (DOVRIN_MODEL_FIRST
// picks the first seed, so one seed can be replayed alone; DOVRIN_MODEL_OFF leaves steps out by
// name, e.g. "proxy,long", to keep clear of a fault not mended yet).
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ReplicaModel.h"

namespace {

std::uint64_t fromEnvironment(char const* name, std::uint64_t otherwise) {
  char const* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// Steps or checks left out by name (DOVRIN_MODEL_OFF=refuse,adapters, say); none by default.
constexpr char const* stillOff = "";

// The run of one seed; its steps and what went wrong, or "".
std::string run(std::uint64_t seed, std::uint64_t steps) {
  replicamodel::SeededChoices choices(seed);
  char const* off = std::getenv("DOVRIN_MODEL_OFF");
  replicamodel::Model model(choices, {off ? off : stillOff});
  for (std::uint64_t i = 0; i < steps && model.finding().empty(); ++i) model.step();
  if (model.finding().empty()) model.settleAndCompare();
  if (model.finding().empty()) return {};
  std::ostringstream report;
  report << "seed " << seed << " diverged: " << model.finding() << "\nsteps:";
  int n = 0;
  for (std::string const& s : model.steps()) report << "\n  " << ++n << ". " << s;
  return report.str();
}

TEST(ReplicaModel, TheReplicaEqualsItsSourceAfterEverySeededRun) {
  std::uint64_t const first = fromEnvironment("DOVRIN_MODEL_FIRST", 1);
  std::uint64_t const seeds = fromEnvironment("DOVRIN_MODEL_SEEDS", 24);
  std::uint64_t const steps = fromEnvironment("DOVRIN_MODEL_STEPS", 50);
  int failures = 0;
  for (std::uint64_t seed = first; seed < first + seeds && failures < 3; ++seed) {
    std::string const report = run(seed, steps);
    if (!report.empty()) {
      ++failures;
      ADD_FAILURE() << report << "\nreplay: DOVRIN_MODEL_FIRST=" << seed
                    << " DOVRIN_MODEL_SEEDS=1 DOVRIN_MODEL_STEPS=" << steps;
    }
  }
}

}  // namespace
