// The child writers: a new child's adapter is mounted on its parent's log and announced, a
// removed child's delete record is written under the parent's id, what cannot be done at once
// is owed and done by the flow-out, and a child that the peer made is mounted under the peer's
// entity id without a record. Round trips carry children to a second tree.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/AttrLogGolden.h"

namespace {

namespace g = golden::attrlog;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using testsupport::LogRecord;
using testsupport::Payload;
using Vok::Name;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t announceKind = g::childAnnouncementKindWord;
constexpr std::uint32_t markerKind = 0x98;
constexpr std::uint32_t applying = g::flag::applying;

std::uint64_t idOf(Vok::StreamAdapter const& sa) {
  return std::uint64_t{sa.entityId().high} << 32 | sa.entityId().low;
}

// What a record says, briefly: "announce 268 gw", "delete 268 gw", "delete 264", "begin 268",
// "end 268", or "+258 ..." for any other record under the id it carries.
std::vector<std::string> said(std::vector<LogRecord> const& records) {
  std::vector<std::string> out;
  for (auto const& r : records) {
    Payload p(r.payload);
    std::string const id = std::to_string(r.attributeId < 0 ? -r.attributeId : r.attributeId);
    if (r.kind == markerKind) {
      char const* names[] = {"begin ", "abort ", "end "};
      out.push_back(names[p.u8()] + id);
    } else if (r.kind == announceKind) {
      out.push_back("announce " + id + " " + p.string());
    } else if (r.attributeId < 0) {
      out.push_back("delete " + id + (r.payload.empty() ? "" : " " + p.string()));
    } else {
      out.push_back("+" + id);
    }
  }
  return out;
}

template <class X>
struct Parent : testsupport::MountedEntity<X> {
  using testsupport::MountedEntity<X>::MountedEntity;
  using testsupport::MountedEntity<X>::peers;
  using testsupport::MountedEntity<X>::sa;
  using testsupport::MountedEntity<X>::log;
  template <class C>
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> adapterOf(Vok::Ptr<C> const& child) {
    return child->vokNboAttrLogSa(log());
  }
  template <class C>
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> adapterOf(Vok::ValidPtr<C> const& child) {
    return child->vokNboAttrLogSa(log());
  }
  void owe(Vok::AttributeId start) {
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(sa, none, false, start);
  }
  bool blocked() { return (sa->flowOut()->vokDataBits() & 0x10) != 0; }
  template <Vok::AttributeId Id>
  std::size_t owed() {
    return sa->flowOut()->dirtyKeyState(Dovrin::attrlog::IdTag<Id>()).map().count();
  }
};
template <class X>
Parent(Vok::Ptr<X>) -> Parent<X>;
template <class X>
Parent(Vok::Ptr<X>, std::uint32_t) -> Parent<X>;

// Each child collection: a child made gives only its announcement, with the child adapter's
// entity id, and a child removed its delete record with the name whole.
struct CollectionCase {
  char const* what;
  int id;
  std::function<void(std::vector<LogRecord>&, std::vector<LogRecord>&, std::uint64_t&,
                     std::uint64_t&)>
      run;
};

template <class X, class Make, class Del>
CollectionCase collectionCase(char const* what, int id, Vok::Ptr<X> (*factory)(Name), Make make,
                              Del del) {
  return {what, id,
          [=](std::vector<LogRecord>& added, std::vector<LogRecord>& removed,
              std::uint64_t& announced, std::uint64_t& parentId) {
            Parent p(factory(Name("p")));
            Vok::Ptr<Vok::Entity> const child = make(*p.e, Name("c1"));
            added = p.peers.records();
            auto csa = p.adapterOf(child);
            ASSERT_TRUE(csa);
            announced = idOf(*csa);
            parentId = idOf(*p.sa);
            EXPECT_NE(announced, parentId);
            EXPECT_EQ(p.sa->fixChildFlagsCalls(), 1u);
            EXPECT_EQ(p.sa->lastFixedChild(), csa.ptr());
            EXPECT_EQ(csa->doThisCalls(), 0u) << "mode 0, outside the flow-out";
            del(*p.e, Name("c1"));
            removed = p.peers.records();
          }};
}

TEST(ChildWriter, EachCollectionAnnouncesANewChildAndDeletesARemovedOne) {
  // Transcribed: the collections, their ids, their child types.
// One row: the collection's name in its members (tunnel: tunnelIs, tunnelDel).
#define DOVRIN_CHILD_CASE(WHAT, ID, FACTORY, NAME)                                \
  collectionCase(                                                                 \
      WHAT, ID, &FACTORY,                                                         \
      [](auto& x, Name n) { return Vok::Ptr<Vok::Entity>(x.NAME##Is(n).ptr()); }, \
      [](auto& x, Name n) { x.NAME##Del(n); })
  std::vector<CollectionCase> const cases = {
      DOVRIN_CHILD_CASE("NetConfig hostAddr", 268, System::netConfigFactory, hostAddr),
      DOVRIN_CHILD_CASE("NetStatus hostAddr", 263, System::netStatusFactory, hostAddr),
      DOVRIN_CHILD_CASE("Telnet vrfConfig", 261, Mgmt::Telnet::configFactory, vrfConfig),
      DOVRIN_CHILD_CASE("Ssh Config tunnel", 270, Mgmt::Ssh::configFactory, tunnel),
      DOVRIN_CHILD_CASE("Ssh Config vrfConfig", 278, Mgmt::Ssh::configFactory, vrfConfig),
      DOVRIN_CHILD_CASE("Ssh Status tunnel", 261, Mgmt::Ssh::statusFactory, tunnel),
      DOVRIN_CHILD_CASE("Ssh Status vrfStatus", 262, Mgmt::Ssh::statusFactory, vrfStatus),
      DOVRIN_CHILD_CASE("Ssh VrfConfig tunnel", 258, Mgmt::Ssh::vrfConfigFactory, tunnel),
      DOVRIN_CHILD_CASE("Ssh VrfStatus tunnel", 259, Mgmt::Ssh::vrfStatusFactory, tunnel),
  };
#undef DOVRIN_CHILD_CASE

  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LogRecord> added, removed;
    std::uint64_t announced = 0, parent = 0;
    c.run(added, removed, announced, parent);
    ASSERT_EQ(added.size(), 1u);
    LogRecord const& a = added[0];
    EXPECT_EQ(a.attributeId, c.id);
    EXPECT_EQ(a.kind, announceKind);
    EXPECT_EQ(a.sizeFlag, 1);
    EXPECT_EQ(a.fixedSize, 0u);
    EXPECT_EQ(a.last, 0);
    EXPECT_EQ(std::uint64_t{a.entityHigh} << 32 | a.entityLow, parent);
    Payload pa(a.payload);
    EXPECT_EQ(pa.string(), "c1");
    EXPECT_EQ(pa.entityId(), announced);
    EXPECT_TRUE(pa.atEnd());

    ASSERT_EQ(removed.size(), 1u);
    LogRecord const& r = removed[0];
    EXPECT_EQ(r.attributeId, -c.id);
    EXPECT_EQ(r.kind, 0u);
    EXPECT_EQ(r.sizeFlag, 1);
    EXPECT_EQ(std::uint64_t{r.entityHigh} << 32 | r.entityLow, parent);
    Payload pr(r.payload);
    EXPECT_EQ(pr.string(), "c1");
    EXPECT_TRUE(pr.atEnd());
  }
}

template <class X>
void singleChildCase(Vok::Ptr<X> e, int id) {
  Parent p(std::move(e));
  auto child = p.e->serviceAclTypeVrfMapIs(Name("acl"));
  auto added = p.peers.records();
  auto csa = Vok::ptr_cast<Acl::ServiceAclTypeVrfMap::VokNboAttrLogSa>(p.adapterOf(child));
  ASSERT_TRUE(csa) << "the access-control library's own adapter";
  EXPECT_EQ(csa->notifier(), child);
  ASSERT_EQ(said(added), (std::vector<std::string>{"announce " + std::to_string(id) + " acl"}));
  Payload pa(added[0].payload);
  pa.string();
  EXPECT_EQ(pa.entityId(), idOf(*csa));

  p.e->serviceAclTypeVrfMapDel();
  auto removed = p.peers.records();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].attributeId, -id);
  EXPECT_EQ(removed[0].sizeFlag, 0);
  EXPECT_EQ(removed[0].fixedSize, 0u);
  EXPECT_TRUE(removed[0].payload.empty());
  EXPECT_EQ(removed[0].openToken, 1);
  EXPECT_EQ(removed[0].closeToken, 3);
}

TEST(ChildWriter, TheSingleChildIsAnnouncedAndItsRemovalHasNoPayload) {
  {
    SCOPED_TRACE("Telnet");
    singleChildCase(Mgmt::Telnet::configFactory(Name("t")), 264);
  }
  {
    SCOPED_TRACE("Ssh");
    singleChildCase(Mgmt::Ssh::configFactory(Name("s")), 287);
  }
}

TEST(ChildWriter, TheChildTakesTheParentsBitsUnderTheMaskAndAQuietReuseIsNotAnnounced) {
  constexpr std::uint32_t parentBits = writable | 0x2000000 | 0x40 | 0x800 | 0x1;
  Parent p(System::netConfigFactory(Name("net")), parentBits);
  auto child = p.e->hostAddrIs(Name("gw"));
  EXPECT_EQ(said(p.peers.records()), (std::vector<std::string>{"announce 268 gw"}))
      << "a new adapter is announced whatever its bits";
  auto csa = p.adapterOf(child);
  EXPECT_EQ(csa->vok_bitSet().value() & 0xfa8fffff, parentBits & 0xfa8fc3cf)
      << "the parent's bits under the mask";
  EXPECT_TRUE(csa->vok_bitSet().bit(writable)) << "made live by the framework";

  // Mounted again, as a resend does: the reuse keeps its adapter and, quiet, writes nothing.
  p.owe(0);
  {
    Anchor flowing(p.sa, true);
    p.sa->flowOut()->attrIdIs(268);
    EXPECT_TRUE(p.sa->vokHandleHostAddrSerializeColl());
  }
  EXPECT_EQ(said(p.peers.records()), (std::vector<std::string>{"begin 268", "end 268"}));
  EXPECT_EQ(p.adapterOf(child), csa);
  EXPECT_EQ(csa->doThisCalls(), 1u) << "mounted inside the flow-out";
}

TEST(ChildWriter, WithoutRoomTheNameIsOwedAndTheFlowOutMountsOrDeletes) {
  Parent p(System::netConfigFactory(Name("net")));
  p.peers.out()->freeBytesIs(0);
  auto kept = p.e->hostAddrIs(Name("kept"));
  p.e->hostAddrIs(Name("gone"));
  p.e->hostAddrDel(Name("gone"));
  EXPECT_TRUE(p.peers.records().empty());
  EXPECT_FALSE(p.adapterOf(kept));
  EXPECT_EQ(p.owed<268>(), 2u);

  p.peers.out()->freeBytesIs(0x100000);
  std::uint32_t const reads = p.e->readCount();
  p.sa->runFlowOut();
  auto s = said(p.peers.records());
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<std::string>{"announce 268 kept", "delete 268 gone"}));
  EXPECT_TRUE(p.adapterOf(kept));
  EXPECT_EQ(p.e->readCount(), reads + 2) << "each owed name looked up once";
  EXPECT_FALSE(p.sa->flowOut() && p.owed<268>() != 0);
}

TEST(ChildWriter, AChildWithoutAnEntityIdStaysOwedAndBlocksTheFlowOut) {
  Parent p(System::netConfigFactory(Name("net")));
  p.peers.demuxer().entityIdsRefusedIs(1);
  auto child = p.e->hostAddrIs(Name("gw"));
  EXPECT_TRUE(p.peers.records().empty());
  EXPECT_FALSE(p.adapterOf(child));
  ASSERT_TRUE(p.sa->flowOut()) << "asked for, to hold what is owed";
  EXPECT_EQ(p.sa->flowOut()->attrId(), 268);
  EXPECT_EQ(p.owed<268>(), 1u);
  EXPECT_TRUE(p.blocked());
  EXPECT_EQ(p.sa->fixChildFlagsCalls(), 0u);

  p.sa->runFlowOut();
  EXPECT_EQ(said(p.peers.records()), (std::vector<std::string>{"announce 268 gw"}));
  EXPECT_TRUE(p.adapterOf(child));
}

TEST(ChildWriter, ARefusedRecordIsMountedAgainAndOneThatKeepsFailingPassesOn) {
  Parent p(System::netConfigFactory(Name("net")));
  p.peers.out()->recordsRefusedIs(1);
  auto child = p.e->hostAddrIs(Name("gw"));
  EXPECT_EQ(said(p.peers.records()), (std::vector<std::string>{"announce 268 gw"}));
  EXPECT_EQ(p.sa->fixChildFlagsCalls(), 1u);
  EXPECT_TRUE(p.adapterOf(child));

  // Called by the entity's notification, which contains a reactor's failure; so directly.
  auto other = p.e->newHostAddr(Name("other"));
  p.peers.out()->recordsRefusedIs(1000);
  p.sa->flags().bitIs(applying, false);
  EXPECT_THROW(p.sa->vokHandleHostAddrSerializeSing(Name("other"), other),
               Vok::AttrLogRecordException);
  EXPECT_FALSE(p.sa->vok_bitSet().bit(applying));
  p.peers.out()->recordsRefusedIs(0);
}

TEST(ChildWriter, AWholePassStopsAtAChildWithoutIdAndResumesWithIt) {
  auto e = System::netConfigFactory(Name("net"));
  for (char const* n : {"a", "b", "c"}) e->hostAddrIs(Name(n));
  Parent p(e);
  std::vector<std::string> order;
  for (auto it = e->hostAddrIteratorConst(); !it.atEnd(); it.advance()) {
    order.push_back(std::string(it->name().charPtr(), it->name().length()));
  }
  ASSERT_EQ(order.size(), 3u);
  // The first child's adapter exists already, so the refused id is the second child's.
  e->hostAddr(Name(order[0].c_str()))->vokNboAttrLogSaIs(Bits(writable), 1, p.peers.out(), nullptr);
  p.owe(0);
  p.peers.demuxer().entityIdsRefusedIs(1);
  auto step = [&] {
    Anchor flowing(p.sa, true);
    p.sa->flowOut()->attrIdIs(268);
    return p.sa->vokHandleHostAddrSerializeColl();
  };
  EXPECT_FALSE(step());
  EXPECT_EQ(said(p.peers.records()),
            (std::vector<std::string>{"begin 268", "announce 268 " + order[0]}));
  EXPECT_TRUE(p.blocked());
  EXPECT_EQ(p.owed<268>(), 1u);

  p.sa->flowOut()->vokDataBitsIs(0);
  EXPECT_TRUE(step());
  EXPECT_EQ(
      said(p.peers.records()),
      (std::vector<std::string>{"announce 268 " + order[1], "announce 268 " + order[2], "end 268"}))
      << "no second begin; the blocked child first";
  EXPECT_EQ(p.owed<268>(), 0u);
}

TEST(ChildWriter, InstantiateWithoutFlowOutMountsEveryChildWithoutMarkers) {
  auto e = Mgmt::Ssh::configFactory(Name("ssh"));
  e->tunnelIs(Name("t1"));
  e->tunnelIs(Name("t2"));
  e->vrfConfigIs(Name("v"));
  e->serviceAclTypeVrfMapIs(Name("acl"));
  Parent p(e);
  ASSERT_FALSE(p.sa->flowOut());
  p.sa->vokInstantiateSerialize();
  auto s = said(p.peers.records());
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<std::string>{"announce 270 t1", "announce 270 t2", "announce 278 v",
                                         "announce 287 acl"}));
}

TEST(ChildWriter, AReadOnlyMountRefusesAndMountsNothing) {
  Parent p(System::netConfigFactory(Name("net")), writable | 0x4);
  auto child = p.e->newHostAddr(Name("gw"));
  EXPECT_THROW(p.sa->vokHandleHostAddrSerializeSing(Name("gw"), child), Vok::ReadOnlyException);
  EXPECT_TRUE(p.peers.records().empty());
  EXPECT_FALSE(p.adapterOf(child));
  EXPECT_FALSE(p.sa->vok_bitSet().bit(applying));
}

// In synchronous mode the writer mounts at once inside the flow-out or with room and no hold;
// otherwise it asks for a FlowOut each time and owes the name there, current at the attribute.
TEST(ChildWriter, SynchronousModeMountsAtOnceOrOwesInAFlowOutAskedFor) {
  constexpr std::uint32_t synchronous = g::flag::synchronisedMode;
  constexpr std::uint32_t holdBack = g::flag::bit8000000;
  struct Case {
    char const* what;
    std::uint32_t bits;
    bool room;
    bool flowing;
    bool mounted;
  };
  for (Case const c :
       {Case{"room", writable | synchronous, true, false, true},
        Case{"no room", writable | synchronous, false, false, false},
        Case{"held back", writable | synchronous | holdBack, true, false, false},
        Case{"no room, in the flow-out", writable | synchronous, false, true, true}}) {
    SCOPED_TRACE(c.what);
    Parent p(Mgmt::Ssh::configFactory(Name("ssh")), c.bits);
    if (!c.room) p.peers.out()->freeBytesIs(0);
    auto child = p.e->newTunnel(Name("t"));
    {
      Anchor flowing(p.sa, c.flowing);
      p.sa->vokHandleTunnelSerializeSing(Name("t"), child);
    }
    EXPECT_EQ(static_cast<bool>(p.adapterOf(child)), c.mounted);
    EXPECT_EQ(p.peers.records().size(), c.mounted ? 1u : 0u);
    if (c.mounted) {
      EXPECT_TRUE(!p.sa->flowOut() || p.owed<270>() == 0) << "the dirty-key map untouched";
    } else {
      ASSERT_TRUE(p.sa->flowOut());
      EXPECT_EQ(p.sa->flowOut()->attrId(), 270);
      EXPECT_EQ(p.owed<270>(), 1u);
    }
  }
}

// The applying path: a write-update that adds a child mounts the child's adapter through its
// own hook under the entity id the record carries; the parent's id goes over it when even.
TEST(ChildWriter, AChildThePeerMadeTakesThePeersEntityIdAndWritesNothing) {
  struct Case {
    char const* what;
    Vok::EntityId parent;
    bool overwritten;
  };
  for (Case const c :
       {Case{"odd parent id", {0, 0}, false}, Case{"even parent id", {4, 9}, true}}) {
    SCOPED_TRACE(c.what);
    Parent p(System::netConfigFactory(Name("net")));
    if (c.parent.low != 0) p.sa->entityIdIs(c.parent);
    auto bytes = testsupport::encodeRecord(
        p.sa->entityId(), 268,
        testsupport::PayloadBuilder().string("gw").entityId(0x31, 0x4).payload());
    auto& in = *p.peers.link.a().in;
    std::uint32_t const start = in.writePosition();
    ASSERT_TRUE(in.received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    p.peers.demuxer().deliver();

    auto child = p.e->hostAddr(Name("gw"));
    ASSERT_TRUE(child);
    auto csa = p.adapterOf(child);
    ASSERT_TRUE(csa);
    EXPECT_EQ(csa->entityId(), (Vok::EntityId{0x31, 0x4}));
    EXPECT_FALSE(csa->vok_bitSet().bit(0x20));
    EXPECT_TRUE(p.peers.records().empty());
    EXPECT_FALSE(p.sa->vok_bitSet().bit(applying));
    EXPECT_EQ(p.sa->fixChildFlagsCalls(), 0u);

    // The id's eight bytes end one byte (token 3) before the record's end.
    std::uint32_t const at = start + static_cast<std::uint32_t>(bytes.size()) - 9;
    std::vector<std::uint8_t> now;
    for (std::uint32_t i = 0; i < 8; ++i) now.push_back(in.byteAt(at + i));
    std::vector<std::uint8_t> const peer = {0, 0, 0, 0x31, 0, 0, 0, 4};
    std::vector<std::uint8_t> const own = {0, 0, 0, 4, 0, 0, 0, 9};
    EXPECT_EQ(now, c.overwritten ? own : peer);
  }
}

// Two trees: what this end's parent does to its children is done on the peer's.
template <class X>
struct Trees {
  testsupport::LogPeers peers;
  Vok::Ptr<X> a;
  Vok::Ptr<X> b;
  Vok::Ptr<typename X::VokNboAttrLogSa> saA;
  Vok::Ptr<typename X::VokNboAttrLogSa> saB;
  Trees(Vok::Ptr<X> mine, Vok::Ptr<X> theirs) : a(std::move(mine)), b(std::move(theirs)) {
    saA = peers.mount(a);
    auto& end = peers.link.b();
    saB = Vok::ptr_cast<typename X::VokNboAttrLogSa>(Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(
        b->vokNboAttrLogSaIs(Bits(writable), 1, end.out, nullptr)));
    // The peer addresses the parent by the id this end gave it.
    saB->entityIdIs(saA->entityId());
  }
  void carry() {
    peers.carry();
    peers.link.b().demuxer->deliver();
  }
  template <class C>
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> theirAdapterOf(Vok::Ptr<C> const& child) {
    return child->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(peers.link.b().out.ptr()));
  }
};

TEST(ChildRoundTrip, AHostAddressAppearsChangesAndGoesOnThePeer) {
  Trees t(System::netConfigFactory(Name("net")), System::netConfigFactory(Name("net")));
  auto mine = t.a->hostAddrIs(Name("gw"));
  t.carry();
  auto theirs = t.b->hostAddr(Name("gw"));
  ASSERT_TRUE(theirs);
  auto mineSa = mine->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(t.peers.out().ptr()));
  auto theirSa = t.theirAdapterOf(theirs);
  ASSERT_TRUE(theirSa);
  EXPECT_EQ(theirSa->entityId(), mineSa->entityId());
  EXPECT_EQ(t.peers.link.b().out->bytes().size(), 0u) << "the peer writes nothing back";

  Quelm::IpAddr const addr(0x0a000001);
  mine->ipAddrIs(addr, true);
  t.carry();
  EXPECT_EQ(theirs->ipAddr(addr), true) << "the child's own record, under the child's id";

  t.a->hostAddrDel(Name("gw"));
  t.carry();
  EXPECT_FALSE(t.b->hostAddr(Name("gw")));
}

TEST(ChildRoundTrip, TheSingleChildAppearsAndGoesOnThePeer) {
  Trees t(Mgmt::Telnet::configFactory(Name("telnet")), Mgmt::Telnet::configFactory(Name("telnet")));
  auto mine = t.a->serviceAclTypeVrfMapIs(Name("acl"));
  t.carry();
  auto theirs = t.b->serviceAclTypeVrfMap();
  ASSERT_TRUE(theirs);
  EXPECT_EQ(std::string(theirs->name().charPtr(), theirs->name().length()), "acl");
  auto theirSa = t.theirAdapterOf(theirs);
  ASSERT_TRUE(theirSa);
  auto mineSa = mine->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(t.peers.out().ptr()));
  EXPECT_EQ(theirSa->entityId(), mineSa->entityId());

  t.a->serviceAclTypeVrfMapDel();
  t.carry();
  EXPECT_FALSE(t.b->serviceAclTypeVrfMap());
}

}  // namespace
