// Children that hold state before a log connects to their parent: the replica's children hold
// what the source's hold once the link settles, because a newly mounted child adapter owes its
// whole state.
#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/ReplicaFixture.h"
#include "attrlog/Ssh.h"

namespace {

using namespace replicatest;
using Vok::Name;
using Vok::String8;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

// The far end is mounted under the near adapter's id, and the near one owes everything from
// the start.
template <class X>
struct LateLink {
  testsupport::LogPeers peers;
  Vok::Ptr<X> mine;
  Vok::Ptr<X> theirs;
  LateLink(Vok::Ptr<X> source, Vok::Ptr<X> replica)
      : mine(std::move(source)), theirs(std::move(replica)) {
    auto const near = peers.mount(mine);
    auto far = theirs->vokNboAttrLogSaIs(Bits(writable), 1, peers.link.b().out, nullptr);
    far->entityIdIs(near->entityId());
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(near, none, false, 0);
  }
  bool settles() { return replicatest::settles(peers, peers.link.b(), 50); }
};

TEST(ChildStateOnConnect, ChildrenPresentWhenALogConnectsArriveWithTheirState) {
  {
    SCOPED_TRACE("host address");
    auto source = System::netConfigFactory(Name("net"));
    source->hostnameIs(String8("box"));
    source->hostAddrIs(Name("gw"))->ipAddrIs(Quelm::IpAddr(0x0a000001), true);
    LateLink<System::NetConfig> link(source, System::netConfigFactory(Name("net")));
    EXPECT_TRUE(link.settles());
    EXPECT_EQ(link.theirs->hostname(), String8("box"));
    auto const gw = link.theirs->hostAddr(Name("gw"));
    ASSERT_TRUE(gw) << "the child arrives";
    EXPECT_TRUE(gw->ipAddr(Quelm::IpAddr(0x0a000001))) << "with its address";
  }
  {
    SCOPED_TRACE("ssh tunnel");
    auto source = Mgmt::Ssh::configFactory(Name("ssh"));
    source->tunnelIs(Name("t"))->remoteHostIs(String8("10.1.1.1"));
    LateLink<Mgmt::Ssh::Config> link(source, Mgmt::Ssh::configFactory(Name("ssh")));
    EXPECT_TRUE(link.settles());
    auto const t = link.theirs->tunnel(Name("t"));
    ASSERT_TRUE(t) << "the child arrives";
    EXPECT_EQ(t->remoteHost(), String8("10.1.1.1")) << "with its remote host";
  }
}

}  // namespace
