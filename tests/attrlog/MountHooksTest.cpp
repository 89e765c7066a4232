// The entity's mount hooks where a log holds something unexpected: an adapter of another class
// on the log, a log whose paired input no demultiplexer serves, a lookup without a log, and an
// unmount that finds nothing to take.
#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"

namespace {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Out = Vok::Ptr<Vok::NboAttrLog::Out const>;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

// A state adapter of the framework's own class, standing for a console entity on a log
// through a reactor in the entity's list.
class ForeignAdapter : public Vok::Entity::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
};

class ForeignReactor : public Mgmt::Console::Config::Notifiee {
 public:
  explicit ForeignReactor(Vok::Ptr<ForeignAdapter> sa) : sa_(std::move(sa)) {}
  Vok::PtrInterface const* vokRawReactor() const override { return sa_.ptr(); }
  void attach(Vok::Ptr<Mgmt::Console::Config> const& e) {
    isRegisteredNotifieeIs(true);
    notifierIs(Vok::Ptr<Vok::PtrInterface const>(e.ptr()));
  }

 private:
  Vok::Ptr<ForeignAdapter> sa_;
};

Vok::Ptr<Vok::Entity::VokNboAttrLogSa> mountOn(Vok::Entity& e,
                                               Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                               std::uint32_t bits = writable) {
  return Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(e.vokNboAttrLogSaIs(Bits(bits), 1, out, nullptr));
}

TEST(MountHooks, AnAdapterOfAnotherClassOnTheLogIsUnmountedAndReplaced) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Console::Config::ConfigIs(Vok::Name("console"));
  auto foreign = Vok::makeCounted<ForeignAdapter>(Bits(writable), 1, peers.out(), nullptr);
  Vok::EntityId const foreignId = foreign->entityId();
  ASSERT_EQ(peers.demuxer().reactor(foreignId), foreign.ptr());
  auto reactor = Vok::makeCounted<ForeignReactor>(foreign);
  reactor->attach(e);
  ASSERT_EQ(e->vokNboAttrLogSa(Out(peers.out().ptr())), foreign) << "found as the log's adapter";

  auto sa = mountOn(*e, peers.out());
  EXPECT_TRUE(dynamic_cast<Mgmt::Console::Config::VokNboAttrLogSa*>(sa.ptr()));
  EXPECT_EQ(peers.demuxer().reactor(foreignId), nullptr) << "the other adapter is unmounted";
  EXPECT_EQ(peers.demuxer().reactor(sa->entityId()), sa.ptr());
  EXPECT_EQ(e->vokNboAttrLogSa(Out(peers.out().ptr())), sa) << "the new one stands first";
  EXPECT_EQ(mountOn(*e, peers.out()), sa);
}

TEST(MountHooks, ALogWithoutDemuxerIsFoundOnlyWhenTheFirstAdapterStandsOnIt) {
  testsupport::LogPeers peers;
  auto bare = Vok::makeCounted<Vok::NboAttrLog::Out>();
  auto e = Time::Zone::Config::_fwkType()->newEntity(Vok::Name("tz"), nullptr);
  auto first = mountOn(*e, bare);
  EXPECT_EQ(first->streamDemuxer(), nullptr);
  EXPECT_EQ(e->vokNboAttrLogSa(Out(bare.ptr())), first);
  EXPECT_EQ(mountOn(*e, bare), first);

  // A newer adapter on another log is examined first, and the bare log has no demultiplexer
  // to ask: the lookup ends there.
  auto second = mountOn(*e, peers.out());
  EXPECT_EQ(e->vokNboAttrLogSa(Out(bare.ptr())), nullptr);
  EXPECT_EQ(e->vokNboAttrLogSa(Out(peers.out().ptr())), second);
  EXPECT_EQ(e->vokNboAttrLogSaDel(Out(bare.ptr())), nullptr) << "no demultiplexer to leave";
  EXPECT_EQ(e->vokNboAttrLogSa(Out(peers.out().ptr())), second);
}

TEST(MountHooks, ALookupWithoutALogTakesAUnifiedAdapterOnAFlaggedLog) {
  testsupport::LogPeers one, two;
  auto e = Time::Zone::Config::_fwkType()->newEntity(Vok::Name("tz"), nullptr);
  auto a = mountOn(*e, one.out());
  auto b = mountOn(*e, two.out());
  one.out()->pairedInput()->pairedInputFlagIs(false);
  two.out()->pairedInput()->pairedInputFlagIs(false);
  Out const none;
  EXPECT_EQ(e->vokNboAttrLogSa(none), nullptr);
  a->hasUnifiedEntityIdIs(true);
  EXPECT_EQ(e->vokNboAttrLogSa(none), nullptr) << "its log's paired input is not flagged";
  one.out()->pairedInput()->pairedInputFlagIs(true);
  EXPECT_EQ(e->vokNboAttrLogSa(none), a);
  b->hasUnifiedEntityIdIs(true);
  two.out()->pairedInput()->pairedInputFlagIs(true);
  EXPECT_EQ(e->vokNboAttrLogSa(none), b) << "newest first";
}

TEST(MountHooks, AnUnmountThatFindsNoAdapterChangesNothing) {
  testsupport::LogPeers one, two;
  auto e = Time::Zone::Config::_fwkType()->newEntity(Vok::Name("tz"), nullptr);
  auto a = mountOn(*e, one.out());
  std::size_t const held = two.demuxer().reactorCount();
  EXPECT_EQ(e->vokNboAttrLogSaDel(Out(two.out().ptr())), nullptr);
  EXPECT_EQ(two.demuxer().reactorCount(), held);
  EXPECT_EQ(e->vokNboAttrLogSa(Out(one.out().ptr())), a);
  EXPECT_EQ(one.demuxer().reactor(a->entityId()), a.ptr());
}

TEST(MountHooks, AMountAgainClearsTheStaleBitUnlessItsBitSetCarriesIt) {
  testsupport::LogPeers peers;
  auto e = Time::Zone::Config::_fwkType()->newEntity(Vok::Name("tz"), nullptr);
  auto sa = mountOn(*e, peers.out());
  sa->flags().bitIs(0x20, true);
  EXPECT_EQ(mountOn(*e, peers.out(), writable | 0x20), sa);
  EXPECT_TRUE(sa->vok_bitSet().bit(0x20));
  EXPECT_EQ(mountOn(*e, peers.out()), sa);
  EXPECT_FALSE(sa->vok_bitSet().bit(0x20));
}

}  // namespace
