// A walk over 1000 host addresses of an entity through its reflective interface (start, then
// nonNull and a step per member, the state on the heap and every call virtual) beside the
// same walk with the collection's own read iterator: the cost of the generic iterator.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BaselineRatio.h"
#include "entity/DovrinSystem.h"
#include "reflection/EntityInterface.h"

namespace {

constexpr int members = 1000;

Vok::Ptr<System::NetConfig> filled() {
  auto e = System::netConfigFactory("net");
  for (int i = 0; i < members; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "h%d", i);
    e->hostAddrIs(Vok::Name(name));
  }
  return e;
}

void dovrinWalk(benchmark::State& state) {
  auto e = filled();
  auto iface = Dovrin::entityGenericIf(e, true);
  for (auto _ : state) {
    int n = 0;
    for (auto it = iface->attributeIteratorConst(System::NetConfig::hostAddrId); it.nonNull();
         it.advance())
      ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * members);
}

void baselineWalk(benchmark::State& state) {
  auto e = filled();
  for (auto _ : state) {
    int n = 0;
    for (auto it = e->hostAddrIteratorConst(); !it.atEnd(); it.advance()) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * members);
}

BENCHMARK(dovrinWalk)->Name("Dovrin/HostAddrWalk");
BENCHMARK(baselineWalk)->Name("Baseline/HostAddrWalk");

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
