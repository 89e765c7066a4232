// The scalar writers: a change of a logged scalar of a mounted entity becomes its record on the
// log at once, or is marked owed in the adapter's FlowOut; the gate on the adapter's flag word
// decides first. The table of scalars is a golden.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogScalarCases.h"

namespace {

using namespace testsupport;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

// clang-format off
std::vector<LogScalarCase> const scalars = {
    {"EmailConfig port 587", 260, 0x8, 1, 0, {0x02, 0x4b}, on(System::emailConfigFactory, [](auto& e) { e.portIs(Quelm::Port(587)); })},
    {"EmailConfig useTls", 263, 0x40, 0, 1, {1}, on(System::emailConfigFactory, [](auto& e) { e.useTlsIs(true); })},
    {"EmailConfig vrfName", 264, 0x80, 1, 0, string("mgmt"), on(System::emailConfigFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("mgmt")); })},
    {"NetConfig externalDnsProxy", 262, 0x10, 0, 1, {1}, on(System::netConfigFactory, [](auto& e) { e.externalDnsProxyIs(true); })},
    {"NetConfig domainListMetadata", 264, 0x40, 1, 0, u32(5) + u32(9), on(System::netConfigFactory, [](auto& e) { e.domainListMetadataIs(System::NetConfig::DomainListMetadata(5, 9)); })},
    {"NetConfig vrfName", 269, 0x200, 1, 0, string("red"), on(System::netConfigFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("red")); })},
    {"NetConfig hostnameTimeout", 271, 0x800, 1, 0, seconds(30.0), on(System::netConfigFactory, [](auto& e) { e.hostnameTimeoutIs(30.0); })},
    {"NetStatus externalDnsProxy", 264, 0x80, 0, 1, {1}, on(System::netStatusFactory, [](auto& e) { e.externalDnsProxyIs(true); })},
    {"NetStatus vrfName", 265, 0x100, 1, 0, string("blue"), on(System::netStatusFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("blue")); })},
    {"NetStatus dnsmasqEnabled", 267, 0x400, 0, 1, {1}, on(System::netStatusFactory, [](auto& e) { e.dnsmasqEnabledIs(true); })},
    {"CoredumpControlConfig mode", 259, 0x2, 1, 0, u32(2), on(System::coredumpControlConfigFactory, [](auto& e) { e.modeIs(System::CoredumpControlConfig::CoredumpConfigEnum::disabled); })},
    {"CoredumpControlStatus mode", 258, 0x2, 1, 0, u32(1), on(System::coredumpControlStatusFactory, [](auto& e) { e.modeIs(System::CoredumpControlStatus::CoredumpStatusEnum::compressed); })},
    {"TraceControlConfig timeout", 258, 0x2, 1, 0, seconds(30.0), on(System::traceControlConfigFactory, [](auto& e) { e.timeoutIs(30.0); })},
    {"Telnet Config serverState", 259, 0x2, 1, 0, u32(1), on(Mgmt::Telnet::configFactory, [](auto& e) { e.serverStateIs(System::ServerState::enabled); })},
    {"Telnet Config idleTimeout", 260, 0x4, 1, 0, seconds(600.0), on(Mgmt::Telnet::configFactory, [](auto& e) { e.idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(600.0)); })},
    {"Telnet Config dscpValue 46", 263, 0x10, 0, 4, u32(46), on(Mgmt::Telnet::configFactory, [](auto& e) { e.dscpValueIs(46); })},
    {"Telnet VrfConfig serverState", 258, 0x2, 1, 0, u32(0), on(Mgmt::Telnet::vrfConfigFactory, [](auto& e) { e.serverStateIs(System::ServerState::disabled); })},
};
// clang-format on

TEST(ScalarWriters, AChangeWithRoomIsItsRecordAtOnce) { expectWrittenAtOnce(scalars); }

TEST(ScalarWriters, WithoutRoomTheChangeIsOwedAndTheFlowOutWritesItsLatestValue) {
  expectOwedThenFlowed(scalars);
}

TEST(ScalarWriters, ChangesWhileOwedEndInOneRecordOfTheLatestValue) {
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = peers.mount(e);
  peers.out()->freeBytesIs(0);
  e->portIs(Quelm::Port(587));
  e->portIs(Quelm::Port(2525));
  peers.out()->freeBytesIs(0x10000);
  EXPECT_TRUE(peers.records().empty());
  EXPECT_TRUE(sa->flowOut()->vokDirtyBitSet0().bit(0x8));
  {
    Anchor flowing(sa, true);
    sa->onPort();
  }
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].payload, (Bytes{0x09, 0xdd}));

  // With room again a change goes at once and takes the mark away.
  peers.out()->freeBytesIs(0);
  e->useTlsIs(true);
  peers.out()->freeBytesIs(0x10000);
  e->useTlsIs(false);
  EXPECT_EQ(peers.records().size(), 1u);
  EXPECT_FALSE(sa->flowOut()->vokDirtyBitSet0().bit(0x40));
}

TEST(ScalarWriters, TheGateOnTheFlagWord) {
  struct GateCase {
    char const* name;
    std::uint32_t bits;
    bool flowingIn;  // the adapter takes in data of the attribute
    bool written;
    bool applyingAfter;
  };
  // clang-format off
  std::vector<GateCase> const cases = {
      {"open",                          writable,                   false, true,  false},
      {"applying: skipped once",        writable | 0x10,            false, false, false},
      {"mode change holds even 0x10",   writable | 0x10 | 0x2000,   false, false, true},
      {"taking the attribute in",       writable,                   true,  false, false},
      {"applying while taking it in",   writable | 0x10,            true,  false, false},
      {"0x20",                          writable | 0x20,            false, false, false},
      {"0x100",                         writable | 0x100,           false, false, false},
      {"0x4000000 clear",               0,                          false, false, false},
      {"0x4000000 clear, applying",     0x10,                       false, false, false},
  };
  // clang-format on
  for (GateCase const& c : cases) {
    testsupport::LogPeers peers;
    auto e = System::emailConfigFactory(Vok::Name("mail"));
    auto sa = peers.mount(e, c.bits);
    if (c.flowingIn) peers.demuxer().flowInIs(sa->entityId())->aidIs(260);
    std::uint32_t const before = sa->vok_bitSet().value();
    e->portIs(Quelm::Port(587));
    EXPECT_EQ(peers.records().size(), c.written ? 1u : 0u) << c.name;
    EXPECT_EQ(sa->vok_bitSet().bit(0x10), c.applyingAfter) << c.name;
    if (c.flowingIn && !(c.bits & 0x10)) {
      EXPECT_EQ(sa->vok_bitSet().value(), before) << c.name;
    }
    EXPECT_EQ(sa->flowOut(), nullptr) << c.name << ": nothing owed either";
  }

  // 0x10 skips exactly one call: the next change is written.
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  peers.mount(e, writable | 0x10);
  e->portIs(Quelm::Port(587));
  e->useTlsIs(true);
  EXPECT_EQ(peers.records().size(), 1u);
}

TEST(ScalarWriters, AnAdapterWithoutLogClearsTheApplyingFlagAndWritesNothing) {
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = Vok::adoptCreated(
      new System::EmailConfig::VokNboAttrLogSa(Bits(writable | 0x10), e, 1, nullptr, nullptr));
  sa->onPort();
  EXPECT_FALSE(sa->vok_bitSet().bit(0x10));
  EXPECT_EQ(sa->flowOut(), nullptr);
}

TEST(ScalarWriters, AReadOnlyAdapterRefusesUnlessTheWriteIsMadeWritable) {
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = peers.mount(e, writable | 0x4);
  EXPECT_THROW(sa->onPort(), Vok::ReadOnlyException);
  EXPECT_TRUE(peers.records().empty());
  EXPECT_EQ(sa->flowOut(), nullptr);

  sa->writableConversionIs(true);
  e->portIs(Quelm::Port(587));
  EXPECT_EQ(peers.records().size(), 1u);
}

TEST(ScalarWriters, InSynchronousModeTheFlowOutOrTheRoomDecides) {
  struct SyncCase {
    char const* name;
    std::uint32_t bits;
    std::uint32_t free;
    bool flowing;
    bool written;
    bool marked;
  };
  // clang-format off
  std::vector<SyncCase> const cases = {
      {"room",                      writable | 0x100000,             0x10000, false, true,  false},
      {"no room",                   writable | 0x100000,             0,       false, false, true},
      {"no room, inside a flow-out", writable | 0x100000,            0,       true,  true,  false},
      {"room, held back",           writable | 0x100000 | 0x8000000, 0x10000, false, false, true},
      {"held back, inside a flow-out", writable | 0x100000 | 0x8000000, 0x10000, true, true, false},
  };
  // clang-format on
  for (SyncCase const& c : cases) {
    testsupport::LogPeers peers;
    auto e = Mgmt::Telnet::configFactory(Vok::Name("telnet"));
    auto sa = peers.mount(e, c.bits);
    peers.out()->freeBytesIs(c.free);
    {
      Anchor flowing(sa, c.flowing);
      e->dscpValueIs(46);
    }
    EXPECT_EQ(peers.records().size(), c.written ? 1u : 0u) << c.name;
    auto fo = sa->flowOut();
    EXPECT_EQ(bool(fo), c.marked) << c.name;
    if (!fo) continue;
    EXPECT_EQ(fo->start(), 0x7fffffff) << c.name;
    EXPECT_EQ(fo->attrId(), 263) << c.name;
    EXPECT_EQ(fo->vokDirtyBitSet0().word(), 0x10u | 0x8)
        << c.name << ": dscpValue, vrfConfig synced";
  }

  // A mark goes when the record goes later, at once or by the flow-out: the value is owed no
  // more, and no later call writes it again.
  for (bool byFlowOut : {false, true}) {
    testsupport::LogPeers peers;
    auto e = Mgmt::Telnet::configFactory(Vok::Name("telnet"));
    auto sa = peers.mount(e, writable | 0x100000);
    peers.out()->freeBytesIs(0);
    e->dscpValueIs(46);
    peers.out()->freeBytesIs(0x10000);
    if (byFlowOut) {
      sa->handleAttrFlowOut(263);
    } else {
      e->dscpValueIs(47);
    }
    EXPECT_EQ(peers.records().size(), 1u) << byFlowOut;
    EXPECT_FALSE(sa->flowOut()->vokDirtyBitSet0().bit(0x10)) << byFlowOut;
    sa->handleAttrFlowOut(263);
    EXPECT_TRUE(peers.records().empty()) << byFlowOut << ": written once";
  }
}

TEST(ScalarWriters, TheDomainListMetadataRecordTakesTheNextIndexPastTheLastEntry) {
  testsupport::LogPeers peers;
  auto e = System::netConfigFactory(Vok::Name("net"));
  peers.mount(e);
  e->domainListMetadataIs(System::NetConfig::DomainListMetadata(3, 7));
  e->domainListIs(9, Vok::String8("example.org"));
  e->domainListMetadataIs(System::NetConfig::DomainListMetadata(0, 7));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].attributeId, 265) << "the entry itself, between the two";
  EXPECT_EQ(records[0].payload, u32(3) + u32(7)) << "an empty queue: its own words";
  EXPECT_EQ(records[2].payload, u32(0) + u32(10)) << "the last entry's index 9, plus one";
}

TEST(ScalarWriters, ANaNIsAChangeEveryTime) {
  testsupport::LogPeers peers;
  auto e = System::traceControlConfigFactory(Vok::Name("t"));
  peers.mount(e);
  double const nan = std::numeric_limits<double>::quiet_NaN();
  e->timeoutIs(nan);
  e->timeoutIs(nan);
  e->timeoutIs(15.0);
  e->timeoutIs(15.0);
  EXPECT_EQ(peers.records().size(), 3u);
}

}  // namespace
