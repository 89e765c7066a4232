// The scalar reactors of the SSH, console and defaults entities: a change of each logged scalar
// of a mounted entity is its record on the log at once, or marked owed in the adapter's
// FlowOut and written by the flow-out later; the gate on the adapter's flag word decides
// first. The table of the 30 reactors is a golden of the scalar reactors.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "support/LogScalarCases.h"

namespace {

using namespace testsupport;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

namespace ssh = Mgmt::Ssh;
using Mgmt::SessionTimeout::IdleSessionTimeout;
using Mgmt::SessionTimeout::SuccessfulLoginTimeout;

// clang-format off
std::vector<LogScalarCase> const scalars = {
    {"Ssh Config idleTimeout",            258, 0x2,     1, 0, seconds(600.0), on(ssh::configFactory, [](auto& e) { e.idleTimeoutIs(IdleSessionTimeout(600.0)); })},
    {"Ssh Config successfulLoginTimeout", 259, 0x4,     1, 0, seconds(60.0),  on(ssh::configFactory, [](auto& e) { e.successfulLoginTimeoutIs(SuccessfulLoginTimeout(60.0)); })},
    {"Ssh Config authenticationMode",     260, 0x8,     1, 0, u32(0),         on(ssh::configFactory, [](auto& e) { e.authenticationModeIs(ssh::AuthenticationMode::password); })},
    {"Ssh Config fipsRestrictions",       269, 0x100,   0, 1, {1},            on(ssh::configFactory, [](auto& e) { e.fipsRestrictionsIs(true); })},
    {"Ssh Config enforceCheckHostKeys",   272, 0x800,   0, 1, {1},            on(ssh::configFactory, [](auto& e) { e.enforceCheckHostKeysIs(true); })},
    {"Ssh Config serverPort 2222",        273, 0x1000,  1, 0, u16(2222),      on(ssh::configFactory, [](auto& e) { e.serverPortIs(ssh::ServerPort(2222)); })},
    {"Ssh Config serverState",            275, 0x2000,  1, 0, u32(0),         on(ssh::configFactory, [](auto& e) { e.serverStateIs(System::ServerState::disabled); })},
    {"Ssh Config logLevel",               277, 0x4000,  1, 0, u32(8),         on(ssh::configFactory, [](auto& e) { e.logLevelIs(ssh::LogLevel::debug3); })},
    {"Ssh Config permitEmptyPasswords",   280, 0x10000, 1, 0, u32(2),         on(ssh::configFactory, [](auto& e) { e.permitEmptyPasswordsIs(ssh::PermitEmptyPasswords::deny); })},
    {"Ssh Config rekeyDataAmount",        282, 0x20000, 0, 4, u32(100),       on(ssh::configFactory, [](auto& e) { e.rekeyDataAmountIs(100); })},
    {"Ssh Config rekeyDataUnit",          284, 0x40000, 1, 0, u32(1),         on(ssh::configFactory, [](auto& e) { e.rekeyDataUnitIs(ssh::RekeyUnit::mbytes); })},
    {"Ssh Config dscpValue 46",           286, 0x80000, 0, 4, u32(46),        on(ssh::configFactory, [](auto& e) { e.dscpValueIs(46); })},
    {"Ssh Status enabled",                260, 0x8,     0, 1, {1},            on(ssh::statusFactory, [](auto& e) { e.enabledIs(true); })},
    {"Ssh VrfConfig serverState",         260, 0x8,     1, 0, u32(1),         on(ssh::vrfConfigFactory, [](auto& e) { e.serverStateIs(System::ServerState::enabled); })},
    {"Ssh VrfStatus enabled",             258, 0x2,     0, 1, {1},            on(ssh::vrfStatusFactory, [](auto& e) { e.enabledIs(true); })},
    {"TunnelConfig enable",               258, 0x2,     0, 1, {1},            on(ssh::tunnelConfigFactory, [](auto& e) { e.enableIs(true); })},
    {"TunnelConfig localPort",            259, 0x4,     1, 0, u16(8080),      on(ssh::tunnelConfigFactory, [](auto& e) { e.localPortIs(ssh::ServerPort(8080)); })},
    {"TunnelConfig remotePort",           260, 0x8,     1, 0, u16(80),        on(ssh::tunnelConfigFactory, [](auto& e) { e.remotePortIs(ssh::ServerPort(80)); })},
    {"TunnelConfig sshServerPort",        264, 0x80,    1, 0, u16(2200),      on(ssh::tunnelConfigFactory, [](auto& e) { e.sshServerPortIs(ssh::ServerPort(2200)); })},
    {"TunnelConfig unlimitedRestarts",    265, 0x100,   0, 1, {1},            on(ssh::tunnelConfigFactory, [](auto& e) { e.unlimitedRestartsIs(true); })},
    {"TunnelConfig serverAliveInterval",  267, 0x200,   0, 1, {30},           on(ssh::tunnelConfigFactory, [](auto& e) { e.serverAliveIntervalIs(30); })},
    {"TunnelConfig serverAliveMaxLost",   269, 0x400,   0, 1, {5},            on(ssh::tunnelConfigFactory, [](auto& e) { e.serverAliveMaxLostIs(5); })},
    {"TunnelStatus enabled",              258, 0x2,     0, 1, {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.enabledIs(true); })},
    {"TunnelStatus fullyConfigured",      259, 0x4,     0, 1, {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.fullyConfiguredIs(true); })},
    {"TunnelStatus active",               260, 0x8,     0, 1, {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.activeIs(true); })},
    {"TunnelStatus established",          261, 0x10,    0, 1, {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.establishedIs(true); })},
    {"TunnelStatus restartCount 5",       262, 0x20,    0, 2, u16(5),         on(ssh::tunnelStatusFactory, [](auto& e) { e.restartCountIs(5); })},
    {"TunnelStatus lastRestartTime",      263, 0x40,    1, 0, seconds(12.5),  on(ssh::tunnelStatusFactory, [](auto& e) { e.lastRestartTimeIs(12.5); })},
    {"Console Config idleTimeout",        258, 0x2,     1, 0, seconds(300.0), on(Mgmt::Console::configFactory, [](auto& e) { e.idleTimeoutIs(IdleSessionTimeout(300.0)); })},
    {"Defaults Config hashAlgorithm md5", 258, 0x2,     1, 0, u32(0),         on(Mgmt::Defaults::configFactory, [](auto& e) { e.hashAlgorithmIs(Mgmt::Defaults::HashAlgorithm::md5); })},
};
// clang-format on

TEST(MgmtScalarReactors, AChangeWithRoomIsItsRecordAtOnce) { expectWrittenAtOnce(scalars); }

TEST(MgmtScalarReactors, WithoutRoomTheChangeIsOwedAndTheFlowOutWritesIt) {
  expectOwedThenFlowed(scalars);
}

TEST(MgmtScalarReactors, InSynchronousModeAnAttributeWithoutRoomIsMarkedInANewFlowOut) {
  for (LogScalarCase const& c : scalars) {
    testsupport::LogPeers peers;
    Mounted m = c.mount(peers, writable | 0x100000);
    peers.out()->freeBytesIs(0);
    m.change();
    EXPECT_TRUE(peers.records().empty()) << c.name;
    auto fo = m.sa->flowOut();
    ASSERT_TRUE(fo) << c.name;
    EXPECT_EQ(fo->start(), 0x7fffffff) << c.name;
    EXPECT_EQ(fo->attrId(), c.id) << c.name;
    EXPECT_EQ(m.word() & c.bit, c.bit) << c.name;
  }
}

TEST(MgmtScalarReactors, TheGateHoldsTheSshReactorsAsEveryOther) {
  struct GateCase {
    char const* name;
    std::uint32_t bits;
    bool written;
    bool applyingAfter;
  };
  // clang-format off
  std::vector<GateCase> const cases = {
      {"open",                        writable,                 true,  false},
      {"applying: skipped once",      writable | 0x10,          false, false},
      {"mode change holds even 0x10", writable | 0x10 | 0x2000, false, true},
      {"0x20",                        writable | 0x20,          false, false},
      {"0x100",                       writable | 0x100,         false, false},
      {"0x4000000 clear",             0,                        false, false},
  };
  // clang-format on
  for (GateCase const& c : cases) {
    testsupport::LogPeers peers;
    auto e = ssh::tunnelConfigFactory(Vok::Name("t"));
    auto sa = peers.mount(e, c.bits);
    std::uint32_t const reads = e->readCount();
    e->sshServerPortIs(ssh::ServerPort(2200));
    EXPECT_EQ(peers.records().size(), c.written ? 1u : 0u) << c.name;
    EXPECT_EQ(sa->vok_bitSet().bit(0x10), c.applyingAfter) << c.name;
    EXPECT_EQ(sa->flowOut(), nullptr) << c.name;
    if (!c.written) {
      EXPECT_EQ(e->readCount(), reads) << c.name;
    }
  }

  testsupport::LogPeers peers;
  auto e = ssh::configFactory(Vok::Name("ssh"));
  auto sa = peers.mount(e, writable | 0x4);
  EXPECT_THROW(sa->onServerPort(), Vok::ReadOnlyException);
  EXPECT_TRUE(peers.records().empty());
  sa->writableConversionIs(true);
  e->serverPortIs(ssh::ServerPort(2200));
  EXPECT_EQ(peers.records().size(), 1u) << "a read-only mount converted to writable";
}

TEST(MgmtScalarReactors, ConsoleAndSshIdleTimeoutRecordsDifferOnlyInTheEntityId) {
  testsupport::LogPeers peers;
  auto console = Mgmt::Console::configFactory(Vok::Name("console"));
  auto sshConfig = ssh::configFactory(Vok::Name("ssh"));
  auto consoleSa = peers.mount(console);
  auto sshSa = peers.mount(sshConfig);
  console->idleTimeoutIs(IdleSessionTimeout(900.0));
  sshConfig->idleTimeoutIs(IdleSessionTimeout(900.0));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(consoleSa->entityId().low, sshSa->entityId().low);
  EXPECT_EQ(records[0].entityLow, consoleSa->entityId().low);
  EXPECT_EQ(records[1].entityLow, sshSa->entityId().low);
  records[1].entityLow = records[0].entityLow;
  records[1].entityHigh = records[0].entityHigh;
  EXPECT_EQ(records[0].attributeId, records[1].attributeId);
  EXPECT_EQ(records[0].sizeFlag, records[1].sizeFlag);
  EXPECT_EQ(records[0].fixedSize, records[1].fixedSize);
  EXPECT_EQ(records[0].payload, records[1].payload);
}

TEST(MgmtScalarReactors, TheDefaultHashAlgorithmReplaysAsTheSignedValueOne) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Defaults::configFactory(Vok::Name("defaults"));
  auto sa = peers.mount(e);
  sa->doNotification(258, nullptr);
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 258);
  EXPECT_EQ(records[0].sizeFlag, 1);
  EXPECT_EQ(records[0].fixedSize, 0u);
  EXPECT_EQ(records[0].payload, u32(1)) << "sha512";
}

}  // namespace

namespace {

TEST(MgmtKeyedRecords, AKnownHostIsItsOwnKeyAndOtherEntriesCarryTheirKeyFirst) {
  testsupport::LogPeers peers;
  auto c = ssh::configFactory(Vok::Name("ssh"));
  auto url = Mgmt::NetworkUrl::configFactory(Vok::Name("url"));
  peers.mount(c);
  peers.mount(url);
  c->knownHostIs(ssh::KnownHost("h1", ssh::KeyType::ed25519, "AAAAC3"));
  c->knownHostDel("h1");
  url->srcIntfNameIs(Mgmt::NetworkUrl::Protocol::tftp, "et1");
  auto records = peers.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].attributeId, 271);
  EXPECT_EQ(records[0].payload, string("h1") + u32(2) + string("AAAAC3")) << "no separate key";
  EXPECT_EQ(records[1].attributeId, -271);
  EXPECT_EQ(records[1].payload, string("h1"));
  EXPECT_EQ(records[2].attributeId, 258);
  EXPECT_EQ(records[2].payload, u32(3) + string("et1"));
}

}  // namespace
