// Children on the input side: a read request changes no child; a child that leaves its
// collection takes its adapter off the log; an end that closes no begin deletes no child.
#include <cstdint>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Ssh.h"
#include "attrlog/in/InputFixture.h"
#include "support/Support.h"

namespace {

using namespace inputtest;
using Vok::Name;
constexpr std::uint8_t begin = Vok::StreamAdapter::transactionBegin;
constexpr std::uint8_t end = Vok::StreamAdapter::transactionEnd;

// An adapter whose writer of a host address refuses the child's name, as the framework does
// when the child's entity id is taken.
class RefusingNet : public System::NetConfig::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
  void onHostAddr(Vok::Name name) override { throw Vok::NameInUseException(name); }
};

TEST(InChildren, AReadRequestLeavesTheChildInPlace) {
  Receiver r(System::netConfigFactory(Name("net")), std::type_identity<RefusingNet>{});
  auto const old = r.e->hostAddrIs(Name("gw"));
  old->ipAddrIs(Quelm::IpAddr(0x0a000001), true);
  try {
    r.request(268, PayloadBuilder().string("gw").entityId(0x31, 0x4));
  } catch (Vok::NameInUseException const&) {
    // the refusal may reach the asker: the answer is the framework's
  }
  EXPECT_EQ(r.e->hostAddr(Name("gw")), old) << "a read request changes no child";
  EXPECT_TRUE(old->ipAddr(Quelm::IpAddr(0x0a000001))) << "nor what the child holds";
}

// The child goes by the peer's delete record, or by a resend that did not name it.
TEST(InChildren, AChildThatGoesTakesItsAdapterOffTheLog) {
  struct Case {
    char const* what;
    void (*remove)(Receiver<Mgmt::Ssh::Config>&);
  } const cases[] = {
      {"delete",
       [](Receiver<Mgmt::Ssh::Config>& r) { r.update(-270, PayloadBuilder().string("t")); }},
      {"resend",
       [](Receiver<Mgmt::Ssh::Config>& r) {
         r.marker(270, begin);
         r.marker(270, end);
       }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    Receiver r(Mgmt::Ssh::configFactory(Name("ssh")));
    Vok::EntityId const id{0x201, 0x9};
    r.update(270, PayloadBuilder().string("t").entityId(id.low, id.high));
    auto t = r.e->tunnel(Name("t"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(r.demuxer().reactor(id));
    c.remove(r);
    ASSERT_FALSE(r.e->tunnel(Name("t")));
    EXPECT_EQ(r.demuxer().reactor(id), nullptr) << "its adapter has left the log";
    EXPECT_EQ(testsupport::refs(t), 1u) << "nothing but this test holds the deleted child";
  }
}

// A child's own children leave the log with it, and so does the single child when it goes.
TEST(InChildren, AChildThatGoesTakesItsOwnChildrensAdaptersOffTheLogToo) {
  Receiver r(Mgmt::Ssh::configFactory(Name("ssh")));
  Vok::EntityId const vrf{0x301, 0x9}, tunnel{0x303, 0x9}, acl{0x305, 0x9};
  r.update(278, PayloadBuilder().string("v").entityId(vrf.low, vrf.high));
  ASSERT_TRUE(r.demuxer().reactor(vrf));
  feed(r.reverse(),
       testsupport::encodeRecord(
           vrf, 258, PayloadBuilder().string("t").entityId(tunnel.low, tunnel.high).payload()));
  r.demuxer().deliver();
  ASSERT_TRUE(r.e->vrfConfig(Name("v"))->tunnel(Name("t")));
  ASSERT_TRUE(r.demuxer().reactor(tunnel));
  r.update(287, PayloadBuilder().string("acl").entityId(acl.low, acl.high));
  ASSERT_TRUE(r.demuxer().reactor(acl));

  r.update(-278, PayloadBuilder().string("v"));
  EXPECT_EQ(r.demuxer().reactor(vrf), nullptr);
  EXPECT_EQ(r.demuxer().reactor(tunnel), nullptr) << "the grandchild's adapter went too";
  r.update(-287, PayloadBuilder());
  EXPECT_EQ(r.demuxer().reactor(acl), nullptr) << "the single child's adapter went";
  EXPECT_EQ(r.demuxer().reactorCount(), 1u) << "only the parent's is left";
}

// A child with no adapter on this log (its mount there failed, or it was taken off), then an
// end that closes no begin: a lone end marker, or an adapter made while applying a record.
TEST(InChildren, AnEndThatClosesNoBeginDeletesNoChild) {
  {
    SCOPED_TRACE("a lone end");
    Receiver r(System::netConfigFactory(Name("net")));
    r.e->hostAddrIs(Name("a"))->vokNboAttrLogSaDel(
        Vok::Ptr<Vok::NboAttrLog::Out const>(r.peers.out().ptr()));
    r.marker(268, end);
    EXPECT_TRUE(r.e->hostAddr(Name("a")));
  }
  {
    SCOPED_TRACE("an adapter made while applying");
    auto const e = System::netConfigFactory(Name("net"));
    e->hostAddrIs(Name("a"));
    testsupport::LogPeers peers;
    peers.mount(e, writable | applying);
    EXPECT_TRUE(e->hostAddr(Name("a")));
  }
}

}  // namespace
