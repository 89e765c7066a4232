// The keyed hash map beside std::unordered_map with the same keys and values: find (hit and
// miss), insert, erase and a full iteration, at 16, 1024 and 65536 keys, for Name keys and for
// 32-bit keys that vary only in their low bits or only in their high bits. Then an entity's own
// collections beside the bare map doing the same lookups and writes, so that what the entity
// layer adds (version step, notification walk, read counter, references) is measured: a
// name-server store and read, and the create-or-get of a held host entry. Ends with a table of
// the ratios (ours over the baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BaselineRatio.h"

#include "collections/KeyKinds.h"
#include "entity/DovrinSystem.h"

template <>
struct Vok::HashKeyKind<std::uint32_t> : Dovrin::SlotKeyKind<std::uint32_t> {};

namespace {

// ---- key families: hits and misses of one shape

std::vector<Vok::Name> names(char const* prefix, std::size_t n) {
  std::vector<Vok::Name> r;
  for (std::size_t i = 0; i < n; ++i) r.emplace_back(std::string(prefix) + std::to_string(i));
  return r;
}

struct NameKeys {
  using Key = Vok::Name;
  static constexpr char const* label = "Name";
  static std::vector<Key> hits(std::size_t n) { return names("intf-", n); }
  static std::vector<Key> misses(std::size_t n) { return names("miss-", n); }
};

// 2n keys over the low bits (step 1) or the high bits (step 2^(32 - bits)); hits even, misses odd.
template <bool High>
struct U32Keys {
  using Key = std::uint32_t;
  static constexpr char const* label = High ? "U32High" : "U32Low";
  static std::vector<Key> make(std::size_t n, std::uint32_t odd) {
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * n) ++bits;
    std::uint32_t step = High ? std::uint32_t{1} << (32 - bits) : 1u;
    std::vector<Key> r;
    for (std::size_t i = 0; i < n; ++i) r.push_back(static_cast<Key>((2 * i + odd) * step));
    return r;
  }
  static std::vector<Key> hits(std::size_t n) { return make(n, 0); }
  static std::vector<Key> misses(std::size_t n) { return make(n, 1); }
};

template <class K>
std::vector<K> shuffled(std::vector<K> v) {
  std::mt19937 rng(42);
  std::shuffle(v.begin(), v.end(), rng);
  return v;
}

// ---- the two sides

template <class K, class V = int>
class Node : public Vok::PtrInterface {
 public:
  Node(K k, V v) : key_(std::move(k)), value(v) {}
  K const& vokHashKey() const { return key_; }
  Vok::HashLink<Node>& vokHashLink() { return link_; }

 private:
  K key_;

 public:
  V value;

 private:
  Vok::HashLink<Node> link_;
};

template <class K>
struct Ours {
  static constexpr char const* label = "Dovrin";
  Vok::HashMap<Node<K>, K, int> map;
  void insert(K const& k, int v) {
    auto n = Vok::adoptCreated(new Node<K>(k, v));
    map.newMemberG(n.ptr(), &k);
  }
  int const* find(K const& k) const {
    Node<K>* n = map[k];
    return n ? &n->value : nullptr;
  }
  void erase(K const& k) { map.deleteMember(map[k]); }
  long sum() const {
    long s = 0;
    for (typename Vok::HashMap<Node<K>, K, int>::IteratorConst it(&map); !it.atEnd();
         it.advance()) {
      s += it->value;
    }
    return s;
  }
};

// The baseline hashes and compares with the same key rules.
template <class K>
struct KindHash {
  std::size_t operator()(K const& k) const { return Vok::HashKeyKind<K>::hash(k); }
};
template <class K>
struct KindEqual {
  bool operator()(K const& a, K const& b) const { return Vok::HashKeyKind<K>::equal(a, b); }
};

template <class K>
struct Baseline {
  static constexpr char const* label = "Baseline";
  std::unordered_map<K, int, KindHash<K>, KindEqual<K>> map;
  void insert(K const& k, int v) { map.emplace(k, v); }
  int const* find(K const& k) const {
    auto it = map.find(k);
    return it == map.end() ? nullptr : &it->second;
  }
  void erase(K const& k) { map.erase(k); }
  long sum() const {
    long s = 0;
    for (auto const& e : map) s += e.second;
    return s;
  }
};

template <class Impl, class Keys>
std::unique_ptr<Impl> filled(std::vector<typename Keys::Key> const& keys) {
  auto m = std::make_unique<Impl>();
  for (std::size_t i = 0; i < keys.size(); ++i) m->insert(keys[i], static_cast<int>(i));
  return m;
}

// Maps built or emptied per timed round, so that small sizes are not all timer overhead.
std::size_t batchFor(std::size_t n) { return std::max<std::size_t>(1, 4096 / n); }

// ---- the cases

template <class Impl, class Keys, bool Hit>
void find(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  auto keys = Keys::hits(n);
  auto m = filled<Impl, Keys>(keys);
  auto probes = shuffled(Hit ? keys : Keys::misses(n));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->find(probes[i]));
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Each timed round works on a batch of maps that are prepared and dropped untimed.
template <class Impl, class Prepare, class Work>
void rounds(benchmark::State& state, std::size_t n, Prepare prepare, Work work) {
  std::size_t batch = batchFor(n);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Impl>> maps;
    for (std::size_t b = 0; b < batch; ++b) maps.push_back(prepare());
    state.ResumeTiming();
    for (auto& m : maps) work(*m);
    state.PauseTiming();
    maps.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch * n));
}

template <class Impl, class Keys>
void insert(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  auto keys = shuffled(Keys::hits(n));
  rounds<Impl>(
      state, n, [] { return std::make_unique<Impl>(); },
      [&](Impl& m) {
        for (std::size_t i = 0; i < n; ++i) m.insert(keys[i], static_cast<int>(i));
      });
}

template <class Impl, class Keys>
void erase(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  auto keys = Keys::hits(n);
  auto order = shuffled(keys);
  rounds<Impl>(
      state, n, [&] { return filled<Impl, Keys>(keys); },
      [&](Impl& m) {
        for (auto const& k : order) m.erase(k);
      });
}

template <class Impl, class Keys>
void iterate(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  auto m = filled<Impl, Keys>(Keys::hits(n));
  for (auto _ : state) benchmark::DoNotOptimize(m->sum());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

template <template <class> class Side, class Keys>
void registerSide() {
  using Impl = Side<typename Keys::Key>;
  auto name = [](char const* what) {
    return std::string(Impl::label) + "/" + what + "/" + Keys::label;
  };
  for (auto* b : {
           benchmark::RegisterBenchmark(name("FindHit").c_str(), find<Impl, Keys, true>),
           benchmark::RegisterBenchmark(name("FindMiss").c_str(), find<Impl, Keys, false>),
           benchmark::RegisterBenchmark(name("Insert").c_str(), insert<Impl, Keys>),
           benchmark::RegisterBenchmark(name("Erase").c_str(), erase<Impl, Keys>),
           benchmark::RegisterBenchmark(name("Iterate").c_str(), iterate<Impl, Keys>),
       }) {
    b->Arg(16)->Arg(1024)->Arg(65536);
  }
}

template <class Keys>
void registerFamily() {
  registerSide<Ours, Keys>();
  registerSide<Baseline, Keys>();
}

// ---- an entity's own collections beside the bare map

struct ThroughEntity {
  static constexpr char const* label = "Dovrin";
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("n");
  void nameServerIs(System::NameServerId k, Quelm::IpAddr v) { e->nameServerIs(k, v); }
  Quelm::IpAddr nameServer(System::NameServerId k) const { return e->nameServer(k); }
  void hostAddrIs(Vok::Name const& n) { benchmark::DoNotOptimize(e->hostAddrIs(n).ptr()); }
};

// The same lookups and writes on bare maps: no version, no reactors, no counted results.
struct BareMaps {
  static constexpr char const* label = "Baseline";
  using Server = Node<System::NameServerId, Quelm::IpAddr>;
  using Host = Node<Vok::Name>;
  Vok::HashMap<Server, System::NameServerId, Quelm::IpAddr> servers;
  Vok::HashMap<Host, Vok::Name, int> hosts;
  void nameServerIs(System::NameServerId k, Quelm::IpAddr v) {
    if (Server* m = servers[k]) {
      if (!(v == m->value)) m->value = v;
      return;
    }
    auto m = Vok::adoptCreated(new Server(k, v));
    servers.newMemberG(m.ptr(), &k);
  }
  Quelm::IpAddr nameServer(System::NameServerId k) const {
    Server const* m = servers[k];
    return m ? m->value : Quelm::IpAddr(0);
  }
  void hostAddrIs(Vok::Name const& n) {
    Host* m = hosts[n];
    if (!m) {
      auto fresh = Vok::adoptCreated(new Host(n, 0));
      hosts.newMemberG(fresh.ptr(), &n);
      m = fresh.ptr();
    }
    benchmark::DoNotOptimize(m);
  }
};

// Each round stores a new address in one of the three slots and reads it back.
template <class Side>
void nameServerStoreRead(benchmark::State& state) {
  Side side;
  std::uint32_t i = 0;
  for (auto _ : state) {
    System::NameServerId const slot(static_cast<unsigned char>(1 + i % 3));
    side.nameServerIs(slot, Quelm::IpAddr(++i));
    benchmark::DoNotOptimize(side.nameServer(slot));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Create-or-get of host entries that are all held.
template <class Side>
void hostAddrIsHeld(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  Side side;
  auto keys = NameKeys::hits(n);
  for (auto const& k : keys) side.hostAddrIs(k);
  auto probes = shuffled(keys);
  std::size_t i = 0;
  for (auto _ : state) {
    side.hostAddrIs(probes[i]);
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

template <class Side>
void registerEntitySide() {
  std::string const side = Side::label;
  benchmark::RegisterBenchmark((side + "/EntityNameServer/StoreRead").c_str(),
                               nameServerStoreRead<Side>);
  benchmark::RegisterBenchmark((side + "/EntityHostAddr/IsHeld").c_str(), hostAddrIsHeld<Side>)
      ->Arg(16)
      ->Arg(1024);
}

}  // namespace

int main(int argc, char** argv) {
  registerFamily<NameKeys>();
  registerFamily<U32Keys<false>>();
  registerFamily<U32Keys<true>>();
  registerEntitySide<ThroughEntity>();
  registerEntitySide<BareMaps>();
  return bench::runWithRatios(argc, argv);
}
