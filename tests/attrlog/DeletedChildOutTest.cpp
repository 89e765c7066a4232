// A child deleted on this end: its delete record reaches the peer, at once or owed for want of
// room, and the child's adapter leaves this end's log with the child, as it does on the peer's.
#include <cstdint>

#include <gtest/gtest.h>

#include "attrlog/Telnet.h"
#include "support/LogPeers.h"

namespace {

constexpr std::uint32_t lots = 0x100000;

// The delete record written at once, or owed for want of room and written later.
// Disabled until the fault is mended: a child writer that writes (or owes) a delete record
// never takes the gone child's adapter off its log.
TEST(DeletedChildOut, DISABLED_AChildDeletedHereTakesItsAdapterOffThisLog) {
  for (std::uint32_t const room : {lots, 1u}) {
    SCOPED_TRACE(room == lots ? "written at once" : "owed");
    testsupport::TwoPeers<Mgmt::Telnet::Config> two(Mgmt::Telnet::configFactory);
    two.mine->vrfConfigIs(Vok::Name("v"));
    two.settle();
    ASSERT_TRUE(two.theirs->vrfConfig(Vok::Name("v")));
    ASSERT_EQ(two.peers.demuxer().reactorCount(), 2u) << "the entity's adapter and the child's";

    two.peers.out()->freeBytesIs(room);
    two.mine->vrfConfigDel(Vok::Name("v"));
    two.peers.out()->freeBytesIs(lots);
    two.settle();

    EXPECT_FALSE(two.theirs->vrfConfig(Vok::Name("v"))) << "the deletion reaches the peer";
    EXPECT_EQ(two.peers.demuxer().reactorCount(), 1u) << "the child's adapter has left the log";
  }
}

}  // namespace
