// What each state adapter owes its log: the logged attributes of every type with their bits and
// kinds, the FlowOut built owing from a start id, its dirty-key maps, and the test for anything
// owed. The tables are the goldens of the logged attributes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "support/TypeLists.h"

namespace {

using Dovrin::attrlog::LogKind;
using K = LogKind;

struct Logged {
  Vok::AttributeId id;
  char const* name;
  std::uint32_t bit;
  LogKind kind;
};

// The golden table, and what hasDirtyAttributes tests together.
struct TypeGolden {
  std::vector<Logged> logged;
  std::uint32_t dirtyBits;
  std::uint32_t hasSyncedBits;
};

template <class X>
TypeGolden golden();

// clang-format off
template <> TypeGolden golden<System::HostAddr>() {
  return {{{258, "ipAddr", 0x2, K::keyed}, {259, "ip6Addr", 0x4, K::keyed}}, 0, 0x6};
}
template <> TypeGolden golden<System::NetConfig>() {
  return {{{258, "hostname", 0x2, K::string}, {259, "nameServer", 0x4, K::keyed},
           {260, "v6NameServer", 0x8, K::keyed}, {262, "externalDnsProxy", 0x10, K::scalar},
           {263, "domainName", 0x20, K::string}, {264, "domainListMetadata", 0x40, K::scalar},
           {265, "domainList", 0x80, K::queue}, {268, "hostAddr", 0x100, K::children},
           {269, "vrfName", 0x200, K::scalar}, {270, "sourceIntf", 0x400, K::keyed},
           {271, "hostnameTimeout", 0x800, K::scalar}},
          0xaf2, 0x4 | 0x8 | 0x100 | 0x400};
}
template <> TypeGolden golden<System::NetStatus>() {
  return {{{258, "hostname", 0x2, K::string}, {259, "nameServer", 0x4, K::keyed},
           {260, "v6NameServer", 0x8, K::keyed}, {261, "domainName", 0x10, K::string},
           {262, "fqdn", 0x20, K::string}, {263, "hostAddr", 0x40, K::children},
           {264, "externalDnsProxy", 0x80, K::scalar}, {265, "vrfName", 0x100, K::scalar},
           {266, "sourceIntf", 0x200, K::keyed}, {267, "dnsmasqEnabled", 0x400, K::scalar}},
          0x5b2, 0x4 | 0x8 | 0x40 | 0x200};
}
template <> TypeGolden golden<System::EmailConfig>() {
  return {{{258, "fromUser", 0x2, K::string}, {259, "host", 0x4, K::string},
           {260, "port", 0x8, K::scalar}, {261, "user", 0x10, K::string},
           {262, "password", 0x20, K::string}, {263, "useTls", 0x40, K::scalar},
           {264, "vrfName", 0x80, K::scalar}},
          0xfe, 0};
}
template <> TypeGolden golden<System::BannerConfig>() {
  return {{{258, "loginBanner", 0x2, K::string}, {259, "motd", 0x4, K::string}}, 0x6, 0};
}
template <> TypeGolden golden<System::CoredumpControlConfig>() {
  return {{{259, "mode", 0x2, K::scalar}}, 0x2, 0};
}
template <> TypeGolden golden<System::CoredumpControlStatus>() {
  return {{{258, "mode", 0x2, K::scalar}}, 0x2, 0};
}
template <> TypeGolden golden<System::TraceControlConfig>() {
  return {{{258, "timeout", 0x2, K::scalar}}, 0x2, 0};
}
template <> TypeGolden golden<Time::Zone::Config>() {
  return {{{258, "zone", 0x2, K::string}}, 0x2, 0};
}
template <> TypeGolden golden<Time::Zone::Status>() {
  return {{{258, "zone", 0x2, K::string}}, 0x2, 0};
}
template <> TypeGolden golden<Mgmt::Telnet::Config>() {
  return {{{259, "serverState", 0x2, K::scalar}, {260, "idleTimeout", 0x4, K::scalar},
           {261, "vrfConfig", 0x8, K::children}, {263, "dscpValue", 0x10, K::scalar},
           {264, "serviceAclTypeVrfMap", 0x20, K::single}},
          0x36, 0x8};
}
template <> TypeGolden golden<Mgmt::Telnet::VrfConfig>() {
  return {{{258, "serverState", 0x2, K::scalar}}, 0x2, 0};
}
// clang-format on

template <class X>
class EveryFlowOut : public ::testing::Test {
 protected:
  using Sa = typename X::VokNboAttrLogSa;
  using Rows = typename Sa::Rows;

  // A FlowOut of an adapter of a new entity, built from start as the framework builds it.
  Vok::Ptr<typename Sa::FlowOut> flowOut(Vok::AttributeId start) {
    if (!sa) sa = peers.mount(Dovrin::newEntity<X>(Vok::Name("e")));
    Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")),
                          Vok::EntityUriPath(Vok::String8("")));
    auto fo = sa->flowOutIs(peers.out(), desc, false, start);
    return Vok::Ptr<typename Sa::FlowOut>(static_cast<typename Sa::FlowOut*>(fo.ptr()));
  }

  testsupport::LogPeers peers;
  Vok::Ptr<Sa> sa;
};

using Types = DOVRIN_TEST_TYPES(DOVRIN_SYSTEM_TYPES(DOVRIN_TEST_ENTITY_ROW)
                                    DOVRIN_TIME_TYPES(DOVRIN_TEST_ENTITY_ROW)
                                        DOVRIN_TELNET_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(EveryFlowOut, Types);

TYPED_TEST(EveryFlowOut, TheLoggedAttributesAreTheGoldensWithTheirBitsAndKinds) {
  using Rows = typename TestFixture::Rows;
  TypeGolden const g = golden<TypeParam>();
  ASSERT_EQ(Rows::count, g.logged.size());
  for (std::size_t i = 0; i < g.logged.size(); ++i) {
    Logged const& l = g.logged[i];
    EXPECT_EQ(Rows::ids[i], l.id) << l.name;
    EXPECT_EQ(Rows::kinds[i], l.kind) << l.name;
    EXPECT_EQ(Rows::bitOf(l.id), l.bit) << l.name;
  }
  EXPECT_EQ(Rows::dirtyMask, g.dirtyBits);
  EXPECT_EQ(Rows::syncedMask, g.hasSyncedBits);
}

TYPED_TEST(EveryFlowOut, FromAStartIdEveryAttributeAtOrAboveItIsOwed) {
  TypeGolden const g = golden<TypeParam>();
  auto const all = [&](auto pred) {
    std::uint32_t w = 0;
    for (Logged const& l : g.logged) {
      if (pred(l)) w |= l.bit;
    }
    return w;
  };
  auto collection = [](Logged const& l) { return l.kind == K::keyed || l.kind == K::children; };

  // Nothing owed: every has-synced bit set; the framework's own owed state alone answers.
  auto none = this->flowOut(0x7fffffff);
  EXPECT_EQ(none->vokDirtyBitSet0().word(), g.hasSyncedBits);
  EXPECT_FALSE(none->hasDirtyAttributes());
  none->pendingAbortIs(g.logged[0].id, true);
  EXPECT_TRUE(none->hasDirtyAttributes());

  // Everything owed, from 0 as from the first logged id.
  std::uint32_t const everything = all([&](Logged const& l) { return !collection(l); });
  for (Vok::AttributeId start : {0, g.logged.front().id}) {
    auto fo = this->flowOut(start);
    EXPECT_EQ(fo->vokDirtyBitSet0().word(), everything) << start;
    EXPECT_TRUE(fo->hasDirtyAttributes()) << start;
  }

  // At each id, and one above it.
  for (Logged const& at : g.logged) {
    for (Vok::AttributeId start : {at.id, at.id + 1}) {
      std::uint32_t const expected =
          all([&](Logged const& l) { return collection(l) ? l.id < start : l.id >= start; });
      EXPECT_EQ(this->flowOut(start)->vokDirtyBitSet0().word(), expected) << start;
    }
  }
}

TEST(FlowOut, NetConfigFromDomainNameOwesItsLaterValuesAndTheLaterCollectionsWhole) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")), Vok::EntityUriPath(Vok::String8("")));
  Vok::Ptr<System::NetConfig::VokNboAttrLogSa::FlowOut> fo(
      static_cast<System::NetConfig::VokNboAttrLogSa::FlowOut*>(
          sa->flowOutIs(peers.out(), desc, false, 263).ptr()));
  EXPECT_EQ(fo->vokDirtyBitSet0().word(), 0x20u | 0x40 | 0x80 | 0x200 | 0x800 | 0x4 | 0x8);
  EXPECT_EQ(fo->start(), 263);
  EXPECT_EQ(fo->streamAdapter(), sa.ptr());
}

TEST(FlowOut, BitSettersTouchTheirOwnBitOnly) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  auto& bits = fo->vokDirtyBitSet0();
  std::uint32_t const synced = 0x4 | 0x8 | 0x100 | 0x400;
  ASSERT_EQ(bits.word(), synced);
  bits.vokIsHostnameDirtyIs(true);
  bits.vokIsHostnameDirtyIs(true);
  bits.vokIsHostnameTimeoutDirtyIs(true);
  bits.vokIsDomainListDirtyIs(true);
  bits.vokNameServerHasSyncedIs(false);
  EXPECT_EQ(bits.word(), (synced & ~0x4u) | 0x2 | 0x800 | 0x80);
  bits.vokIsDomainListDirtyIs(false);
  bits.vokIsDomainListDirtyIs(false);
  bits.vokNameServerHasSyncedIs(true);
  bits.vokIsHostnameDirtyIs(false);
  bits.vokIsHostnameTimeoutDirtyIs(false);
  EXPECT_EQ(bits.word(), synced);
  EXPECT_FALSE(fo->hasDirtyAttributes());
  bits.vokHostAddrHasSyncedIs(false);
  EXPECT_TRUE(fo->hasDirtyAttributes()) << "a collection owed whole";
}

TEST(FlowOut, AnOwedKeyIsANodeWhateverItsValue) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  System::NameServerId const two(2);

  fo->vokIsNameServerDirtyIs(two, false);
  EXPECT_TRUE(fo->hasDirtyAttributes()) << "a node holding false is owed";
  fo->vokIsNameServerDirtyIs(two, true);
  fo->vokIsNameServerDirtyIs(two, true);
  EXPECT_EQ(fo->dirtyKeyState(Dovrin::attrlog::IdTag<259>()).map().count(), 1u);
  EXPECT_TRUE(fo->vokIsNameServerDirtyDel(two));
  EXPECT_FALSE(fo->vokIsNameServerDirtyDel(two));
  EXPECT_FALSE(fo->hasDirtyAttributes());

  // Keys of every kind; the iterator keeps the node it removes and moves on from it.
  fo->vokIsV6NameServerDirtyIs(two, true);
  fo->vokIsHostAddrDirtyIs(Vok::Name("h1"), true);
  fo->vokIsHostAddrDirtyIs(Vok::Name("h2"), false);
  fo->vokIsSourceIntfDirtyIs(L3::VrfName("red"), true);
  auto fresh = fo->newVokIsSourceIntfDirty(L3::VrfName("blue"), true);
  EXPECT_EQ(fresh->vokHashKey(), L3::VrfName("blue"));
  using Map = System::NetConfig::VokNboAttrLogSa::FlowOut::HostAddrDirtyMap;
  int removed = 0;
  for (Map::Iterator it(&fo->dirtyKeyState(Dovrin::attrlog::IdTag<268>()).map()); !it.atEnd();
       it.advance()) {
    Vok::Name const held = it->vokHashKey();
    EXPECT_EQ(fo->vokIsHostAddrDirtyDel(it), held == Vok::Name("h1"));
    EXPECT_EQ(it->vokHashKey(), held);
    ++removed;
  }
  EXPECT_EQ(removed, 2);
  Map::Iterator end(nullptr);
  EXPECT_FALSE(fo->vokIsHostAddrDirtyDel(end));
  EXPECT_TRUE(fo->hasDirtyAttributes());
}

TEST(FlowOut, HostAddrKeysByAddress) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<System::HostAddr>(Vok::Name("h")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1);
  fo->vokIsIpAddrDirtyIs(Quelm::IpAddr(0x0a000001), true);
  fo->vokIsIp6AddrDirtyIs(v6, true);
  EXPECT_TRUE(fo->vokIsIp6AddrDirtyDel(v6));
  EXPECT_FALSE(fo->vokIsIpAddrDirtyDel(Quelm::IpAddr(0x0a000002)));
  EXPECT_TRUE(fo->vokIsIpAddrDirtyDel(Quelm::IpAddr(0x0a000001)));
  EXPECT_FALSE(fo->hasDirtyAttributes());
}

}  // namespace
