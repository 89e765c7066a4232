// A string, or a string entry of the domain list, whose record the log refuses stays owed and
// reaches the peer once the log takes records again, as a refused scalar or key does.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/ReplicaFixture.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"

namespace {

using replicatest::refusalAside;
using Vok::String8;
constexpr std::uint32_t lots = 0x100000;

template <class X>
struct Case {
  char const* what;
  unsigned refusals;
  void (*change)(X&);
  bool (*arrived)(X&);
};

template <class X>
void expectEachArrives(Vok::Ptr<X> (*factory)(Vok::Name), std::initializer_list<Case<X>> cases) {
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TwoPeers<X> two(factory);
    two.peers.out()->recordsRefusedIs(c.refusals);
    refusalAside([&] { c.change(*two.mine); });
    two.peers.out()->recordsRefusedIs(0);
    two.peers.out()->freeBytesIs(lots);
    two.settle();
    EXPECT_TRUE(c.arrived(*two.theirs)) << "the peer has the change";
    EXPECT_FALSE(
        two.mine->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(two.peers.out().ptr()))
            ->flowOut())
        << "nothing is left owed";
  }
}

TEST(RefusedString, AStringWhoseRecordIsRefusedReachesThePeerLater) {
  using Z = Time::Zone::Config;
  expectEachArrives<Z>(Time::Zone::configFactory,
                       {{"nothing refused", 0, [](Z& e) { e.zoneIs(String8("CET")); },
                         [](Z& e) { return e.zone() == String8("CET"); }},
                        {"string refused once", 1, [](Z& e) { e.zoneIs(String8("CET")); },
                         [](Z& e) { return e.zone() == String8("CET"); }}});
  using N = System::NetConfig;
  expectEachArrives<N>(
      System::netConfigFactory,
      {{"domain-list entry refused once", 1, [](N& e) { e.domainListEnq(String8("a.org")); },
        [](N& e) {
          auto const it = e.domainListIteratorConst();
          return !it.atEnd() && it->value() == String8("a.org");
        }}});
}

}  // namespace
