// An entity mounted again on a log it has left, while something still holds its old adapter:
// the new mount stands on the log's demultiplexer, so what it owes is kept and the peer's
// records reach it, and the old adapter writes nothing more.
#include <cstdint>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "support/LogPeers.h"

namespace {

using Out = Vok::Ptr<Vok::NboAttrLog::Out const>;
constexpr std::uint32_t lots = 0x100000;

TEST(RemountAfterUnmount, AMountAgainWhileTheOldAdapterIsHeldStandsOnTheLog) {
  testsupport::TwoPeers<System::EmailConfig> two(System::emailConfigFactory);
  Out const log(two.peers.out().ptr());
  auto const old = two.mine->vokNboAttrLogSaDel(log);
  ASSERT_TRUE(old);
  auto const again = two.peers.mount(two.mine);
  ASSERT_TRUE(again);
  EXPECT_NE(again.ptr(), old.ptr()) << "the old adapter is on no demultiplexer";
  EXPECT_EQ(two.peers.demuxer().reactor(again->entityId()), again.ptr());
  EXPECT_EQ(two.mine->vokNboAttrLogSa(log), again) << "the lookup finds the new mount";

  // The peer follows the new id, as a reconnection tells it.
  two.theirs->vokNboAttrLogSa(Out(two.farEnd().out.ptr()))->entityIdIs(again->entityId());
  two.peers.records();

  two.peers.out()->freeBytesIs(0);
  two.mine->portIs(Quelm::Port(587));  // owed: no room
  two.peers.out()->freeBytesIs(lots);
  two.settle();
  EXPECT_EQ(two.theirs->port(), Quelm::Port(587)) << "an owed change is kept and reaches the peer";

  two.mine->portIs(Quelm::Port(25));
  EXPECT_EQ(two.peers.records().size(), 1u) << "one change, one record: the old adapter is silent";

  two.theirs->portIs(Quelm::Port(2525));
  two.peers.link.carry(two.farEnd());
  two.peers.demuxer().deliver();
  EXPECT_EQ(two.mine->port(), Quelm::Port(2525)) << "the peer's records reach the new mount";
}

}  // namespace
