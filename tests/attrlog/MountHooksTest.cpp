// The entity's hooks that mount, find and unmount its state adapters, on every entity type, and
// where a log holds something unexpected: an adapter of another class on the log, a log whose
// paired input no demultiplexer serves, a lookup without a log, and an unmount that finds
// nothing to take.
#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "support/TypeLists.h"

namespace {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Out = Vok::Ptr<Vok::NboAttrLog::Out const>;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

template <class X>
Vok::PtrInterface const* headOf(X const& e) {
  auto* head = e.reactorList().head();
  return head ? head->vokRawReactor() : nullptr;
}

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

TEST(MountHooks, AMountAgainReusesTheAdapterAndReplacesOnlyItsNotificationFlags) {
  testsupport::LogPeers peers;
  auto e = System::netConfigFactory(Vok::Name("net"));
  auto sa = peers.mount(e, 0x10 | 0x100000 | 0x4000000);
  EXPECT_EQ(peers.mount(e, 0x10 | 0x100000 | 0x4000000), sa);
  EXPECT_EQ(sa->vok_bitSet().value(), 0x10u | 0x100000 | 0x4000000);
  EXPECT_EQ(peers.mount(e, 0x20), sa);
  EXPECT_EQ(sa->vok_bitSet().value(), 0x20u | 0x100000 | 0x4000000);
  EXPECT_EQ(e->reactorList().count(), 1u);
}

TEST(MountHooks, ANullLogIsRefusedAndChangesNothing) {
  auto e = System::netConfigFactory(Vok::Name("net"));
  try {
    e->vokNboAttrLogSaIs(Bits(writable), 1, nullptr, nullptr);
    FAIL() << "a null log was taken";
  } catch (Vok::RangeException const& x) {
    EXPECT_EQ(x.message(), Vok::String8("null ValidPtr"));
  }
  EXPECT_EQ(e->reactorList().count(), 0u);
}

TEST(MountHooks, EachLogFindsItsOwnAdapterAndAnotherLogNone) {
  testsupport::LogPeers one, two, three;
  auto e = System::bannerConfigFactory(Vok::Name("b"));
  auto a = one.mount(e);
  auto b = two.mount(e);
  auto find = [&](testsupport::LogPeers& p) {
    Vok::Ptr<Vok::NboAttrLog::Out const> out(p.out().ptr());
    return e->vokNboAttrLogSa(out);
  };
  EXPECT_EQ(find(one), a);
  EXPECT_EQ(find(two), b);
  EXPECT_EQ(find(three), nullptr);
  Vok::Ptr<Vok::Entity const> constant(e.ptr());
  EXPECT_EQ(constant->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(one.out().ptr())), a);

  // An adapter of another entity under one of this entity's ids is passed over.
  auto other = System::bannerConfigFactory(Vok::Name("c"));
  auto foreign = three.mount(other);
  foreign->entityIdIs(a->entityId());
  EXPECT_EQ(find(three), nullptr);
  EXPECT_EQ(e->vokNboAttrLogSaDel(Vok::Ptr<Vok::NboAttrLog::Out const>(three.out().ptr())),
            nullptr);
}

TEST(MountHooks, TheAdapterForAMessageChannel) {
  testsupport::LogPeers one, two, three;
  auto e = Time::Zone::statusFactory(Vok::Name("z"));
  auto a = one.mount(e);
  auto b = two.mount(e);
  auto c = three.mount(e);
  int channel = 0;
  c->msgChannelIs(reinterpret_cast<Vok::PtrInterface*>(&channel));
  b->hasUnifiedEntityIdIs(true);
  b->msgChannelIs(reinterpret_cast<Vok::PtrInterface*>(&channel + 1));
  // Without an entry of its own: one with a unified id even with an entry, else one without.
  EXPECT_EQ(e->vokNboAttrLogSaForMsgChannel(a), b);
  EXPECT_EQ(e->vokNboAttrLogSaForMsgChannel(b), nullptr) << "no other adapter has b's entry";
  EXPECT_EQ(e->vokNboAttrLogSaForMsgChannel(c), nullptr);
  a->msgChannelIs(reinterpret_cast<Vok::PtrInterface*>(&channel));
  EXPECT_EQ(e->vokNboAttrLogSaForMsgChannel(c), a);
}

template <class X>
class EveryAdapter : public ::testing::Test {};
using Types = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(EveryAdapter, Types);

TYPED_TEST(EveryAdapter, MountsFindsAndUnmounts) {
  testsupport::LogPeers peers;
  auto e = Dovrin::newEntity<TypeParam>(Vok::Name("e"));
  Vok::Ptr<Vok::Entity> base(e.ptr());
  EXPECT_TRUE(base->vokHasAttrLogInterface());
  Vok::Ptr<Vok::NboAttrLog::Out const> const out(peers.out().ptr());
  EXPECT_EQ(base->vokNboAttrLogSa(out), nullptr);
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa =
      base->vokNboAttrLogSaIs(Bits(writable), 1, peers.out(), nullptr);
  EXPECT_TRUE(dynamic_cast<typename TypeParam::VokNboAttrLogSa*>(sa.ptr()));
  EXPECT_EQ(headOf(*e), sa.ptr());
  EXPECT_EQ(base->vokNboAttrLogSa(out), sa);
  EXPECT_EQ(peers.demuxer().reactor(sa->entityId()), sa.ptr());
  EXPECT_EQ(base->vokNboAttrLogSaDel(out), sa);
  EXPECT_EQ(base->vokNboAttrLogSaDel(out), sa) << "still in the list while we hold it";
  sa = nullptr;
  EXPECT_EQ(base->vokNboAttrLogSa(out), nullptr);
  EXPECT_EQ(base->vokNboAttrLogSaDel(out), nullptr);
}

}  // namespace
