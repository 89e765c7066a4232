// A scalar write that notifies 0, 1 or 8 plain reactors, beside two baselines: a plain struct
// with the same field, a version counter and observers in a std::vector called through a
// virtual function, with the same equal-value short-cut. Baseline's observer is seen whole by
// the compiler, which may call it directly; Loop's callback is in another translation unit,
// so each is an indirect call, as a reactor's is. Each write alternates two values; a memory
// clobber after each keeps every side from folding the writes together.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "bench/observer/PlainObserver.h"
#include "entity/DovrinSystem.h"
#include "entity/Telnet.h"

namespace {

struct Observer {
  virtual ~Observer();
  virtual void onChange();
};
Observer::~Observer() = default;
// Kept a real call, as a reactor's callback in the library is.
[[gnu::noinline]] void Observer::onChange() { benchmark::ClobberMemory(); }

template <class T, class O = Observer>
struct Plain {
  void fieldIs(T const& v) {
    if (field == v) return;
    field = v;
    ++version;
    for (O* o : observers) o->onChange();
  }
  T field{};
  std::uint32_t version = 0;
  std::vector<O*> observers;
};

template <class T, class O = Observer>
void baseline(benchmark::State& state, T a, T b) {
  auto p = std::make_unique<Plain<T, O>>();
  std::vector<std::unique_ptr<O>> owned;
  for (int i = 0; i < state.range(0); ++i) {
    owned.push_back(std::make_unique<O>());
    p->observers.push_back(owned.back().get());
  }
  T const values[2] = {a, b};
  unsigned i = 0;
  for (auto _ : state) {
    p->fieldIs(values[i++ & 1]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(p->version);
}

// Plain reactors registered at the tail, holding the entity weakly like the system's own.
template <class X>
std::vector<Vok::Ptr<typename X::Notifiee>> reactors(Vok::Ptr<X> const& e, int n) {
  std::vector<Vok::Ptr<typename X::Notifiee>> rs;
  for (int i = 0; i < n; ++i) {
    rs.push_back(Vok::adoptCreated(new typename X::Notifiee()));
    rs.back()->isRegisteredNotifieeIs(true);
    rs.back()->notifierIs(e);
    rs.back()->isWeakReferenceIs(true);
  }
  return rs;
}

void dovrinDscpValue(benchmark::State& state) {
  Vok::Ptr<Mgmt::Telnet::Config> e = Mgmt::Telnet::configFactory("telnet");
  auto rs = reactors(e, static_cast<int>(state.range(0)));
  unsigned int const values[2] = {10, 46};
  unsigned i = 0;
  for (auto _ : state) {
    e->dscpValueIs(values[i++ & 1]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(e->version());
}

void baselineDscpValue(benchmark::State& state) { baseline<unsigned int>(state, 10, 46); }
void loopDscpValue(benchmark::State& state) {
  baseline<unsigned int, bench::PlainObserver>(state, 10, 46);
}

void dovrinHostname(benchmark::State& state) {
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("net");
  auto rs = reactors(e, static_cast<int>(state.range(0)));
  Vok::String8 const values[2] = {"router-a", "router-b"};
  unsigned i = 0;
  for (auto _ : state) {
    e->hostnameIs(values[i++ & 1]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(e->version());
}

void baselineHostname(benchmark::State& state) {
  baseline<Vok::String8>(state, "router-a", "router-b");
}
void loopHostname(benchmark::State& state) {
  baseline<Vok::String8, bench::PlainObserver>(state, "router-a", "router-b");
}

BENCHMARK(dovrinDscpValue)->Name("Dovrin/DscpValue")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(baselineDscpValue)->Name("Baseline/DscpValue")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(loopDscpValue)->Name("Loop/DscpValue")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(dovrinHostname)->Name("Dovrin/Hostname")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(baselineHostname)->Name("Baseline/Hostname")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(loopHostname)->Name("Loop/Hostname")->Arg(0)->Arg(1)->Arg(8);

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
