// A child deleted on this end: its delete record reaches the peer, at once or owed for want of
// room, and the child's adapter leaves this end's log with the child, as it does on the peer's;
// so do the adapters of the children it holds, and a single child's that is deleted or replaced.
#include <cstdint>

#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "support/LogPeers.h"

namespace {

using Vok::Name;
using Out = Vok::Ptr<Vok::NboAttrLog::Out const>;
constexpr std::uint32_t lots = 0x100000;

// The delete record written at once, or owed for want of room and written later; or owed and
// overtaken by a new child of the same name, which the peer then holds in its place.
TEST(DeletedChild, AChildDeletedHereTakesItsAdapterOffThisLog) {
  struct Case {
    char const* what;
    std::uint32_t room;
    bool madeAgain;
  };
  for (Case const c : {Case{"written at once", lots, false}, Case{"owed", 1, false},
                       Case{"owed, then made again", 1, true}}) {
    SCOPED_TRACE(c.what);
    testsupport::TwoPeers<Mgmt::Telnet::Config> two(Mgmt::Telnet::configFactory);
    auto const child = two.mine->vrfConfigIs(Name("v"));
    two.settle();
    ASSERT_TRUE(two.theirs->vrfConfig(Name("v")));
    ASSERT_EQ(two.peers.demuxer().reactorCount(), 2u) << "the entity's adapter and the child's";

    two.peers.out()->freeBytesIs(c.room);
    two.mine->vrfConfigDel(Name("v"));
    if (c.madeAgain) two.mine->vrfConfigIs(Name("v"));
    two.peers.out()->freeBytesIs(lots);
    two.settle();

    EXPECT_EQ(static_cast<bool>(two.theirs->vrfConfig(Name("v"))), c.madeAgain)
        << "the peer holds what this end holds";
    EXPECT_EQ(two.peers.demuxer().reactorCount(), c.madeAgain ? 2u : 1u)
        << "the deleted child's adapter has left the log";
    EXPECT_FALSE(child->vokNboAttrLogSa(Out(two.peers.out().ptr())))
        << "nothing on the log holds the deleted child";
  }
}

TEST(DeletedChild, TheChildrenItHoldsAndADeletedOrReplacedSingleChildLeaveTheLogToo) {
  using S = Mgmt::Ssh::Config;
  struct Case {
    char const* what;
    void (*change)(S&);
    std::size_t adaptersLeft;  // of the entity's, the vrf's, its tunnel's and the single child's
  };
  for (Case const c : {
           Case{"a child with a child of its own", [](S& e) { e.vrfConfigDel(Name("v")); }, 2},
           Case{"the single child deleted", [](S& e) { e.serviceAclTypeVrfMapDel(); }, 3},
           Case{"the single child replaced", [](S& e) { e.serviceAclTypeVrfMapIs(Name("b")); }, 4},
       }) {
    SCOPED_TRACE(c.what);
    testsupport::TwoPeers<S> two(Mgmt::Ssh::configFactory);
    auto const vrf = two.mine->vrfConfigIs(Name("v"));
    auto const tunnel = vrf->tunnelIs(Name("t"));
    auto const acl = two.mine->serviceAclTypeVrfMapIs(Name("a"));
    two.settle();
    ASSERT_EQ(two.peers.demuxer().reactorCount(), 4u);

    c.change(*two.mine);
    two.settle();

    EXPECT_EQ(two.peers.demuxer().reactorCount(), c.adaptersLeft);
    Out const log(two.peers.out().ptr());
    bool const vrfGone = !two.mine->vrfConfig(Name("v"));
    bool const aclGone = two.mine->serviceAclTypeVrfMap() != acl;
    EXPECT_EQ(!vrf->vokNboAttrLogSa(log), vrfGone) << "the vrf is on the log while it is held";
    EXPECT_EQ(!tunnel->vokNboAttrLogSa(log), vrfGone) << "and so is the tunnel it holds";
    EXPECT_EQ(!acl->vokNboAttrLogSa(log), aclGone) << "and the single child";
    auto const theirAcl = two.theirs->serviceAclTypeVrfMap();
    auto const myAcl = two.mine->serviceAclTypeVrfMap();
    EXPECT_EQ(static_cast<bool>(theirAcl), static_cast<bool>(myAcl));
    if (theirAcl && myAcl) {
      EXPECT_EQ(theirAcl->name(), myAcl->name());
    }
    EXPECT_EQ(static_cast<bool>(two.theirs->vrfConfig(Name("v"))),
              static_cast<bool>(two.mine->vrfConfig(Name("v"))));
  }
}

}  // namespace
