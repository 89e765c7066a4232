// A scalar write that an entity's reflective interface hears of at once, beside the same write
// heard by one plain reactor: the cost of the adapter's forward and the interface's deferral
// test, activity question and generic notification (no tool listens). Each write alternates
// two values; a memory clobber after each keeps the writes apart.
#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "entity/DovrinSystem.h"
#include "entity/Telnet.h"
#include "reflection/EntityInterface.h"

namespace {

// A plain reactor at the tail, holding the entity weakly like the system's own.
template <class X>
Vok::Ptr<typename X::Notifiee> plainReactor(Vok::Ptr<X> const& e) {
  Vok::Ptr<typename X::Notifiee> r = Vok::adoptCreated(new typename X::Notifiee());
  r->isRegisteredNotifieeIs(true);
  r->notifierIs(e);
  r->isWeakReferenceIs(true);
  return r;
}

template <class X, class V, class Set>
void writes(benchmark::State& state, Vok::Ptr<X> const& e, V const (&values)[2], Set set) {
  unsigned i = 0;
  for (auto _ : state) {
    set(*e, values[i++ & 1]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(e->version());
}

void setDscp(Mgmt::Telnet::Config& e, unsigned v) { e.dscpValueIs(v); }
void setHostname(System::NetConfig& e, Vok::String8 const& v) { e.hostnameIs(v); }
unsigned const dscpValues[2] = {10, 46};

void dovrinDscpValue(benchmark::State& state) {
  auto e = Mgmt::Telnet::configFactory("telnet");
  auto iface = Dovrin::entityGenericIf(e, false);
  writes(state, e, dscpValues, setDscp);
}
void baselineDscpValue(benchmark::State& state) {
  auto e = Mgmt::Telnet::configFactory("telnet");
  auto r = plainReactor(e);
  writes(state, e, dscpValues, setDscp);
}

void dovrinHostname(benchmark::State& state) {
  Vok::String8 const values[2] = {"router-a", "router-b"};
  auto e = System::netConfigFactory("net");
  auto iface = Dovrin::entityGenericIf(e, false);
  writes(state, e, values, setHostname);
}
void baselineHostname(benchmark::State& state) {
  Vok::String8 const values[2] = {"router-a", "router-b"};
  auto e = System::netConfigFactory("net");
  auto r = plainReactor(e);
  writes(state, e, values, setHostname);
}

BENCHMARK(dovrinDscpValue)->Name("Dovrin/DscpValue");
BENCHMARK(baselineDscpValue)->Name("Baseline/DscpValue");
BENCHMARK(dovrinHostname)->Name("Dovrin/Hostname");
BENCHMARK(baselineHostname)->Name("Baseline/Hostname");

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
