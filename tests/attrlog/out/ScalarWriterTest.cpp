// The scalar writers of every module: a change of a logged scalar of a mounted entity becomes
// its record on the log at once, or is marked owed in the adapter's FlowOut and written by the
// flow-out later; the gate on the adapter's flag word decides first.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogScalarCases.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

using namespace testsupport;
namespace g = golden::attrlog;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
// The flag word of a plain mount, with which the gate lets a change through. Tests that need
// another state add further flags to it, such as 0x10 or 0x100000.
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

namespace ssh = Mgmt::Ssh;
using Mgmt::SessionTimeout::IdleSessionTimeout;
using Mgmt::SessionTimeout::SuccessfulLoginTimeout;

// The logged scalars, each with the payload of its change; the id, bit and header come from the
// attribute's golden.
struct Scalar {
  // Doubles as the key of scalarNamed: the gate tests look up "EmailConfig port 587" and
  // "TunnelConfig sshServerPort" by this exact text, so renaming either row makes them throw.
  char const* name;
  // Type and attribute together select the golden, so both must be spelled as the golden tables
  // spell them.
  std::string_view type;
  std::string_view attribute;
  // The exact bytes expected in the record. Port 587 is 0x024b and is listed as 0x02, 0x4b, high
  // byte first.
  Bytes payload;
  // Mounts a fresh entity on the given peers with the given flag word. The change is not made yet;
  // it waits in the returned Mounted, so a test can set room or input up first.
  std::function<Mounted(LogPeers&, std::uint32_t)> mount;
};

// Joins each row with the id, bit and header of its golden. It runs while the namespace's
// variables are initialised, before main, so an exception thrown here ends the program before a
// single test has run.
std::vector<LogScalarCase> fromGoldens(std::vector<Scalar> const& rows) {
  std::vector<LogScalarCase> cases;
  for (Scalar const& s : rows) {
    g::LoggedAttribute const& a = g::attributeGolden(s.type, s.attribute);
    // The golden gives a bit position and the case wants a mask: position 3 becomes 0x8. The
    // values are matched to the members of LogScalarCase by position, so their order here must
    // follow its declaration.
    cases.push_back({s.name, a.id, 1u << a.bit, a.flagByte, a.widthWord, s.payload, s.mount});
  }
  return cases;
}

// clang-format off
std::vector<LogScalarCase> const scalars = fromGoldens({
    {"EmailConfig port 587", "System::EmailConfig", "port", {0x02, 0x4b}, on(System::emailConfigFactory, [](auto& e) { e.portIs(Quelm::Port(587)); })},
    {"EmailConfig useTls", "System::EmailConfig", "useTls", {1}, on(System::emailConfigFactory, [](auto& e) { e.useTlsIs(true); })},
    {"EmailConfig vrfName", "System::EmailConfig", "vrfName", string("mgmt"), on(System::emailConfigFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("mgmt")); })},
    {"NetConfig externalDnsProxy", "System::NetConfig", "externalDnsProxy", {1}, on(System::netConfigFactory, [](auto& e) { e.externalDnsProxyIs(true); })},
    {"NetConfig domainListMetadata", "System::NetConfig", "domainListMetadata", u32(5) + u32(9), on(System::netConfigFactory, [](auto& e) { e.domainListMetadataIs(System::NetConfig::DomainListMetadata(5, 9)); })},
    {"NetConfig vrfName", "System::NetConfig", "vrfName", string("red"), on(System::netConfigFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("red")); })},
    {"NetConfig hostnameTimeout", "System::NetConfig", "hostnameTimeout", seconds(30.0), on(System::netConfigFactory, [](auto& e) { e.hostnameTimeoutIs(30.0); })},
    {"NetStatus externalDnsProxy", "System::NetStatus", "externalDnsProxy", {1}, on(System::netStatusFactory, [](auto& e) { e.externalDnsProxyIs(true); })},
    {"NetStatus vrfName", "System::NetStatus", "vrfName", string("blue"), on(System::netStatusFactory, [](auto& e) { e.vrfNameIs(L3::VrfName("blue")); })},
    {"NetStatus dnsmasqEnabled", "System::NetStatus", "dnsmasqEnabled", {1}, on(System::netStatusFactory, [](auto& e) { e.dnsmasqEnabledIs(true); })},
    {"CoredumpControlConfig mode", "System::CoredumpControlConfig", "mode", u32(2), on(System::coredumpControlConfigFactory, [](auto& e) { e.modeIs(System::CoredumpControlConfig::CoredumpConfigEnum::disabled); })},
    {"CoredumpControlStatus mode", "System::CoredumpControlStatus", "mode", u32(1), on(System::coredumpControlStatusFactory, [](auto& e) { e.modeIs(System::CoredumpControlStatus::CoredumpStatusEnum::compressed); })},
    {"TraceControlConfig timeout", "System::TraceControlConfig", "timeout", seconds(30.0), on(System::traceControlConfigFactory, [](auto& e) { e.timeoutIs(30.0); })},
    {"Telnet Config serverState", "Mgmt::Telnet::Config", "serverState", u32(1), on(Mgmt::Telnet::configFactory, [](auto& e) { e.serverStateIs(System::ServerState::enabled); })},
    {"Telnet Config idleTimeout", "Mgmt::Telnet::Config", "idleTimeout", seconds(600.0), on(Mgmt::Telnet::configFactory, [](auto& e) { e.idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(600.0)); })},
    {"Telnet Config dscpValue 46", "Mgmt::Telnet::Config", "dscpValue", u32(46), on(Mgmt::Telnet::configFactory, [](auto& e) { e.dscpValueIs(46); })},
    {"Telnet VrfConfig serverState", "Mgmt::Telnet::VrfConfig", "serverState", u32(0), on(Mgmt::Telnet::vrfConfigFactory, [](auto& e) { e.serverStateIs(System::ServerState::disabled); })},
    {"Ssh Config idleTimeout", "Mgmt::Ssh::Config", "idleTimeout", seconds(600.0), on(ssh::configFactory, [](auto& e) { e.idleTimeoutIs(IdleSessionTimeout(600.0)); })},
    {"Ssh Config successfulLoginTimeout", "Mgmt::Ssh::Config", "successfulLoginTimeout", seconds(60.0),  on(ssh::configFactory, [](auto& e) { e.successfulLoginTimeoutIs(SuccessfulLoginTimeout(60.0)); })},
    {"Ssh Config authenticationMode", "Mgmt::Ssh::Config", "authenticationMode", u32(0),         on(ssh::configFactory, [](auto& e) { e.authenticationModeIs(ssh::AuthenticationMode::password); })},
    {"Ssh Config fipsRestrictions", "Mgmt::Ssh::Config", "fipsRestrictions", {1},            on(ssh::configFactory, [](auto& e) { e.fipsRestrictionsIs(true); })},
    {"Ssh Config enforceCheckHostKeys", "Mgmt::Ssh::Config", "enforceCheckHostKeys", {1},            on(ssh::configFactory, [](auto& e) { e.enforceCheckHostKeysIs(true); })},
    {"Ssh Config serverPort 2222", "Mgmt::Ssh::Config", "serverPort", u16(2222),      on(ssh::configFactory, [](auto& e) { e.serverPortIs(ssh::ServerPort(2222)); })},
    {"Ssh Config serverState", "Mgmt::Ssh::Config", "serverState", u32(0),         on(ssh::configFactory, [](auto& e) { e.serverStateIs(System::ServerState::disabled); })},
    {"Ssh Config logLevel", "Mgmt::Ssh::Config", "logLevel", u32(8),         on(ssh::configFactory, [](auto& e) { e.logLevelIs(ssh::LogLevel::debug3); })},
    {"Ssh Config permitEmptyPasswords", "Mgmt::Ssh::Config", "permitEmptyPasswords", u32(2),         on(ssh::configFactory, [](auto& e) { e.permitEmptyPasswordsIs(ssh::PermitEmptyPasswords::deny); })},
    {"Ssh Config rekeyDataAmount", "Mgmt::Ssh::Config", "rekeyDataAmount", u32(100),       on(ssh::configFactory, [](auto& e) { e.rekeyDataAmountIs(100); })},
    {"Ssh Config rekeyDataUnit", "Mgmt::Ssh::Config", "rekeyDataUnit", u32(1),         on(ssh::configFactory, [](auto& e) { e.rekeyDataUnitIs(ssh::RekeyUnit::mbytes); })},
    {"Ssh Config dscpValue 46", "Mgmt::Ssh::Config", "dscpValue", u32(46),        on(ssh::configFactory, [](auto& e) { e.dscpValueIs(46); })},
    {"Ssh Status enabled", "Mgmt::Ssh::Status", "enabled", {1},            on(ssh::statusFactory, [](auto& e) { e.enabledIs(true); })},
    {"Ssh VrfConfig serverState", "Mgmt::Ssh::VrfConfig", "serverState", u32(1),         on(ssh::vrfConfigFactory, [](auto& e) { e.serverStateIs(System::ServerState::enabled); })},
    {"Ssh VrfStatus enabled", "Mgmt::Ssh::VrfStatus", "enabled", {1},            on(ssh::vrfStatusFactory, [](auto& e) { e.enabledIs(true); })},
    {"TunnelConfig enable", "Mgmt::Ssh::TunnelConfig", "enable", {1},            on(ssh::tunnelConfigFactory, [](auto& e) { e.enableIs(true); })},
    {"TunnelConfig localPort", "Mgmt::Ssh::TunnelConfig", "localPort", u16(8080),      on(ssh::tunnelConfigFactory, [](auto& e) { e.localPortIs(ssh::ServerPort(8080)); })},
    {"TunnelConfig remotePort", "Mgmt::Ssh::TunnelConfig", "remotePort", u16(80),        on(ssh::tunnelConfigFactory, [](auto& e) { e.remotePortIs(ssh::ServerPort(80)); })},
    {"TunnelConfig sshServerPort", "Mgmt::Ssh::TunnelConfig", "sshServerPort", u16(2200),      on(ssh::tunnelConfigFactory, [](auto& e) { e.sshServerPortIs(ssh::ServerPort(2200)); })},
    {"TunnelConfig unlimitedRestarts", "Mgmt::Ssh::TunnelConfig", "unlimitedRestarts", {1},            on(ssh::tunnelConfigFactory, [](auto& e) { e.unlimitedRestartsIs(true); })},
    {"TunnelConfig serverAliveInterval", "Mgmt::Ssh::TunnelConfig", "serverAliveInterval", {30},           on(ssh::tunnelConfigFactory, [](auto& e) { e.serverAliveIntervalIs(30); })},
    {"TunnelConfig serverAliveMaxLost", "Mgmt::Ssh::TunnelConfig", "serverAliveMaxLost", {5},            on(ssh::tunnelConfigFactory, [](auto& e) { e.serverAliveMaxLostIs(5); })},
    {"TunnelStatus enabled", "Mgmt::Ssh::TunnelStatus", "enabled", {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.enabledIs(true); })},
    {"TunnelStatus fullyConfigured", "Mgmt::Ssh::TunnelStatus", "fullyConfigured", {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.fullyConfiguredIs(true); })},
    {"TunnelStatus active", "Mgmt::Ssh::TunnelStatus", "active", {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.activeIs(true); })},
    {"TunnelStatus established", "Mgmt::Ssh::TunnelStatus", "established", {1},            on(ssh::tunnelStatusFactory, [](auto& e) { e.establishedIs(true); })},
    {"TunnelStatus restartCount 5", "Mgmt::Ssh::TunnelStatus", "restartCount", u16(5),         on(ssh::tunnelStatusFactory, [](auto& e) { e.restartCountIs(5); })},
    {"TunnelStatus lastRestartTime", "Mgmt::Ssh::TunnelStatus", "lastRestartTime", seconds(12.5),  on(ssh::tunnelStatusFactory, [](auto& e) { e.lastRestartTimeIs(12.5); })},
    {"Console Config idleTimeout", "Mgmt::Console::Config", "idleTimeout", seconds(300.0), on(Mgmt::Console::configFactory, [](auto& e) { e.idleTimeoutIs(IdleSessionTimeout(300.0)); })},
    {"Defaults Config hashAlgorithm md5", "Mgmt::Defaults::Config", "hashAlgorithm", u32(0),         on(Mgmt::Defaults::configFactory, [](auto& e) { e.hashAlgorithmIs(Mgmt::Defaults::HashAlgorithm::md5); })},
});
// clang-format on

LogScalarCase const& scalarNamed(std::string_view name) {
  // A linear search in which the first match wins, so a second row with the same name could never
  // be found. The returned reference points into the namespace's own vector and stays valid
  // throughout the tests.
  for (LogScalarCase const& c : scalars) {
    if (c.name == name) return c;
  }
  // A misspelt name fails the calling test with this message instead of quietly testing some other
  // scalar.
  throw std::logic_error("no scalar of this name");
}

// The table drives this test, the next one and the synchronous one further down, so a new logged
// scalar is covered by all three once it has a row.
TEST(ScalarWriters, AChangeWithRoomIsItsRecordAtOnce) { expectWrittenAtOnce(scalars); }

TEST(ScalarWriters, WithoutRoomTheChangeIsOwedAndTheFlowOutWritesItsLatestValue) {
  expectOwedThenFlowed(scalars);
}

// A mark holds no value, only that the attribute is owed. Two port changes therefore share one
// mark, and the flow-out reads the entity when it writes: it finds 2525, and 587 never reaches the
// log.
TEST(ScalarWriters, ChangesWhileOwedEndInOneRecordOfTheLatestValue) {
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = peers.mount(e);
  // With no free bytes the change cannot be written and has to be owed instead.
  peers.out()->freeBytesIs(0);
  e->portIs(Quelm::Port(587));
  e->portIs(Quelm::Port(2525));
  // Room comes back before the records are checked: room alone writes nothing, and the owed port
  // waits for a flow-out.
  peers.out()->freeBytesIs(0x10000);
  EXPECT_TRUE(peers.records().empty());
  EXPECT_TRUE(sa->flowOut()->vokDirtyBitSet0().bit(g::dirtyBit("System::EmailConfig", "port")));
  {
    // The anchor tells the adapter, for this block only, that a flow-out is under way, and onPort
    // then writes the owed port. It must be gone before the changes below, which test the ordinary
    // path.
    Anchor flowing(sa, true);
    sa->onPort();
  }
  // Reading the records also takes them off the log, so each later count covers only what was
  // written since the previous read.
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  // 2525 is 9 * 256 + 221, hence the bytes 0x09 and 0xdd.
  EXPECT_EQ(records[0].payload, (Bytes{0x09, 0xdd}));

  // With room again a change goes at once and takes the mark away.
  peers.out()->freeBytesIs(0);
  // This change is owed for want of room. Setting the value back to false below is a change again,
  // and since it finds room its record replaces the owed one.
  e->useTlsIs(true);
  peers.out()->freeBytesIs(0x10000);
  e->useTlsIs(false);
  EXPECT_EQ(peers.records().size(), 1u);
  EXPECT_FALSE(sa->flowOut()->vokDirtyBitSet0().bit(g::dirtyBit("System::EmailConfig", "useTls")));
}

// Each row mounts an entity with one flag word, makes one change and checks four things: whether a
// record was written, what became of 0x10, that nothing was marked as owed, and that a held-back
// change did not even read the value.
TEST(ScalarWriters, TheGateOnTheFlagWord) {
  struct GateCase {
    char const* name;
    // The whole flag word given to the mount, not an addition to writable; that is how the last
    // two rows can leave 0x4000000 clear.
    std::uint32_t bits;
    bool flowingIn;  // the adapter takes in data of the attribute
    bool written;
    // Whether 0x10 is still set after the change. Alone it is used up by the call it skips, but
    // together with 0x2000 it stays, so in that row the flag would outlive the call.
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
  // The gate is the same for every scalar: a port of each module's kind.
  for (char const* scalar : {"EmailConfig port 587", "TunnelConfig sshServerPort"}) {
    LogScalarCase const& s = scalarNamed(scalar);
    for (GateCase const& c : cases) {
      std::string const what = std::string(scalar) + ", " + c.name;
      // New peers for each row keep records, flags and input of one case out of the next.
      testsupport::LogPeers peers;
      Mounted m = s.mount(peers, c.bits);
      // Names this entity and this attribute as the input now being taken in. It must be in place
      // before the change, since the gate looks at it during the call.
      if (c.flowingIn) peers.demuxer().flowInIs(m.sa->entityId())->aidIs(s.id);
      std::uint32_t const before = m.sa->vok_bitSet().value();
      // The count is taken after mounting, so the comparison below sees only the reads caused by
      // the change.
      std::uint32_t const reads = m.reads();
      m.change();
      EXPECT_EQ(peers.records().size(), c.written ? 1u : 0u) << what;
      EXPECT_EQ(m.sa->vok_bitSet().bit(0x10), c.applyingAfter) << what;
      // Input being taken in holds the change back without touching the flag word. Rows that also
      // carry 0x10 are left out, because there the call clears that bit and the word does differ.
      if (c.flowingIn && !(c.bits & 0x10)) {
        EXPECT_EQ(m.sa->vok_bitSet().value(), before) << what;
      }
      // The FlowOut is made on demand, when something is first owed. A null one therefore proves
      // that a skipped change was dropped, not postponed.
      EXPECT_EQ(m.sa->flowOut(), nullptr) << what << ": nothing owed either";
      if (!c.written) {
        // The gate has to decide before the value is fetched; a writer that read first and checked
        // afterwards would raise this count.
        EXPECT_EQ(m.reads(), reads) << what << ": nothing read";
      }
    }
  }

  // Input of another attribute of the entity, or of another entity, holds nothing back.
  for (char const* scalar : {"EmailConfig port 587", "TunnelConfig sshServerPort"}) {
    LogScalarCase const& s = scalarNamed(scalar);
    // Input holds a change back only if entity and attribute both match. Each variant alters one
    // of the two and leaves the other equal, so a gate that compared just one half would fail
    // here.
    for (bool const otherEntity : {false, true}) {
      std::string const what = std::string(scalar) + (otherEntity ? ", another entity's input"
                                                                  : ", another attribute's input");
      testsupport::LogPeers peers;
      Mounted m = s.mount(peers, writable);
      Vok::EntityId id = m.sa->entityId();
      // Shifts the id so that it no longer names the mounted entity.
      if (otherEntity) id.low += 2;
      // For another entity the attribute id is the same as the changed one; for the same entity it
      // is the next id up.
      peers.demuxer().flowInIs(id)->aidIs(otherEntity ? s.id : s.id + 1);
      m.change();
      EXPECT_EQ(peers.records().size(), 1u) << what;
    }
  }

  // 0x10 skips exactly one call: the next change is written.
  testsupport::LogPeers peers;
  // Two changes but one record: the port's call clears 0x10 and is skipped, so the call for useTls
  // finds the gate open.
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  peers.mount(e, writable | 0x10);
  e->portIs(Quelm::Port(587));
  e->useTlsIs(true);
  EXPECT_EQ(peers.records().size(), 1u);
}

TEST(ScalarWriters, AnAdapterWithoutLogClearsTheApplyingFlagAndWritesNothing) {
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  // Built by hand instead of through LogPeers::mount, with null for the last two arguments, which
  // leaves the adapter no log to write to.
  auto sa = Vok::adoptCreated(
      new System::EmailConfig::VokNboAttrLogSa(Bits(writable | 0x10), e, 1, nullptr, nullptr));
  // Called directly, so the test depends on the writer alone and needs no change of the entity.
  sa->onPort();
  // The flag has to be used up even where nothing can be written; left set, it would swallow a
  // later call.
  EXPECT_FALSE(sa->vok_bitSet().bit(0x10));
  EXPECT_EQ(sa->flowOut(), nullptr);
}

TEST(ScalarWriters, AReadOnlyAdapterRefusesUnlessTheWriteIsMadeWritable) {
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  // 0x4 makes the mount read-only. It is added to writable, so the gate is open and the refusal
  // comes from the read-only check.
  auto sa = peers.mount(e, writable | 0x4);
  // The exception has to come before any effect: the next two checks find neither a record nor a
  // FlowOut left behind.
  EXPECT_THROW(sa->onPort(), Vok::ReadOnlyException);
  EXPECT_TRUE(peers.records().empty());
  EXPECT_EQ(sa->flowOut(), nullptr);

  // Lifts the refusal on the same adapter, without a new mount; the change that follows is written
  // as usual.
  sa->writableConversionIs(true);
  e->portIs(Quelm::Port(587));
  EXPECT_EQ(peers.records().size(), 1u);

  // The same for the SSH configuration's port.
  testsupport::LogPeers sshPeers;
  auto config = ssh::configFactory(Vok::Name("ssh"));
  auto configSa = sshPeers.mount(config, writable | 0x4);
  EXPECT_THROW(configSa->onServerPort(), Vok::ReadOnlyException);
  EXPECT_TRUE(sshPeers.records().empty());
  configSa->writableConversionIs(true);
  config->serverPortIs(ssh::ServerPort(2200));
  EXPECT_EQ(sshPeers.records().size(), 1u) << "a read-only mount converted to writable";
}

// With 0x100000 set, a change inside a flow-out is written whatever the room. Outside one it needs
// room and a clear 0x8000000; failing either, it is marked in a FlowOut.
TEST(ScalarWriters, InSynchronousModeTheFlowOutOrTheRoomDecides) {
  struct SyncCase {
    char const* name;
    std::uint32_t bits;
    // Free bytes at the time of the change. Zero stops a change outside a flow-out but not one
    // inside it, as the second and third rows show.
    std::uint32_t free;
    bool flowing;
    bool written;
    // Whether a FlowOut exists afterwards. In each row this is the opposite of written: a change
    // is either on the log or owed, not both and not neither.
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
    // Set after mounting, so that only the change itself meets the limited room.
    peers.out()->freeBytesIs(c.free);
    {
      // The anchor is made in every row, and its second argument says whether a flow-out counts as
      // under way. The block ends it right after the change.
      Anchor flowing(sa, c.flowing);
      e->dscpValueIs(46);
    }
    EXPECT_EQ(peers.records().size(), c.written ? 1u : 0u) << c.name;
    auto fo = sa->flowOut();
    EXPECT_EQ(bool(fo), c.marked) << c.name;
    // Rows that wrote their record have no FlowOut, so the checks below apply only to the marked
    // ones.
    if (!fo) continue;
    EXPECT_EQ(fo->start(), 0x7fffffff) << c.name;
    // 263 is the id of dscpValue, the attribute just owed.
    EXPECT_EQ(fo->attrId(), 263) << c.name;
    // The whole word is compared, so a stray bit fails too. The two bits mean opposite things: for
    // a scalar a set bit says the value is owed, for the collection vrfConfig it says the contents
    // are synced, which is how a new FlowOut starts here.
    EXPECT_EQ(fo->vokDirtyBitSet0().word(),
              g::dirtyBits("Mgmt::Telnet::Config", {"dscpValue", "vrfConfig"}))
        << c.name << ": dscpValue, vrfConfig synced";
  }

  // A mark goes when the record goes later, at once or by the flow-out: the value is owed no
  // more, and no later call writes it again.
  for (bool byFlowOut : {false, true}) {
    testsupport::LogPeers peers;
    auto e = Mgmt::Telnet::configFactory(Vok::Name("telnet"));
    auto sa = peers.mount(e, writable | 0x100000);
    // No room for the first change, so both variants start from the same state: 46 owed and
    // nothing on the log.
    peers.out()->freeBytesIs(0);
    e->dscpValueIs(46);
    peers.out()->freeBytesIs(0x10000);
    if (byFlowOut) {
      // Writes the owed 46 by attribute id, as a flow-out does.
      sa->handleAttrFlowOut(263);
    } else {
      // 47 differs from the owed 46, so the setter sees a change; with room its record goes at
      // once and settles the debt as well.
      e->dscpValueIs(47);
    }
    EXPECT_EQ(peers.records().size(), 1u) << byFlowOut;
    // The FlowOut itself stays once it is made; only the attribute's bit goes.
    EXPECT_FALSE(
        sa->flowOut()->vokDirtyBitSet0().bit(g::dirtyBit("Mgmt::Telnet::Config", "dscpValue")))
        << byFlowOut;
    // The read above emptied the log, so a record found now could only be a second write of a
    // value no longer owed.
    sa->handleAttrFlowOut(263);
    EXPECT_TRUE(peers.records().empty()) << byFlowOut << ": written once";
  }
}

// The metadata record is not a plain copy of the stored pair. Once the list has an entry, its
// second word is the last entry's index plus one: with an entry at 9, the pair (0, 7) is logged as
// 0 and 10.
TEST(ScalarWriters, TheDomainListMetadataRecordTakesTheNextIndexPastTheLastEntry) {
  testsupport::LogPeers peers;
  auto e = System::netConfigFactory(Vok::Name("net"));
  peers.mount(e);
  e->domainListMetadataIs(System::NetConfig::DomainListMetadata(3, 7));
  // Index 9 lies beyond the stored 7, so the 10 in the last record can only have come from the
  // list.
  e->domainListIs(9, Vok::String8("example.org"));
  e->domainListMetadataIs(System::NetConfig::DomainListMetadata(0, 7));
  auto records = peers.records();
  // The checks below index up to records[2], so the test has to stop here if the count is wrong.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].attributeId, 265) << "the entry itself, between the two";
  EXPECT_EQ(records[0].payload, u32(3) + u32(7)) << "an empty queue: its own words";
  EXPECT_EQ(records[2].payload, u32(0) + u32(10)) << "the last entry's index 9, plus one";
}

// NaN compares unequal to itself, so setting it twice is two changes. The first 15.0 is the third,
// and the second 15.0 equals the stored value and writes nothing.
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

// Takes every scalar through the "no room" row of the synchronous table above, to show that each
// marks its own id and bit.
TEST(ScalarWriters, InSynchronousModeAnAttributeWithoutRoomIsMarkedInANewFlowOut) {
  for (LogScalarCase const& c : scalars) {
    testsupport::LogPeers peers;
    Mounted m = c.mount(peers, writable | 0x100000);
    peers.out()->freeBytesIs(0);
    m.change();
    EXPECT_TRUE(peers.records().empty()) << c.name;
    auto fo = m.sa->flowOut();
    // An assertion, because the lines below use the FlowOut; a scalar without one ends the test
    // and the rows after it are not tried.
    ASSERT_TRUE(fo) << c.name;
    EXPECT_EQ(fo->start(), 0x7fffffff) << c.name;
    EXPECT_EQ(fo->attrId(), c.id) << c.name;
    // Masked to the scalar's own bit, since other bits may be set already, as the one of a synced
    // collection is.
    EXPECT_EQ(m.word() & c.bit, c.bit) << c.name;
  }
}

TEST(ScalarWriters, ConsoleAndSshIdleTimeoutRecordsDifferOnlyInTheEntityId) {
  testsupport::LogPeers peers;
  auto console = Mgmt::Console::configFactory(Vok::Name("console"));
  auto sshConfig = ssh::configFactory(Vok::Name("ssh"));
  auto consoleSa = peers.mount(console);
  auto sshSa = peers.mount(sshConfig);
  // The order of these two changes fixes the order of the records: the console's first, then
  // SSH's.
  console->idleTimeoutIs(IdleSessionTimeout(900.0));
  sshConfig->idleTimeoutIs(IdleSessionTimeout(900.0));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(consoleSa->entityId().low, sshSa->entityId().low);
  EXPECT_EQ(records[0].entityLow, consoleSa->entityId().low);
  EXPECT_EQ(records[1].entityLow, sshSa->entityId().low);
  records[1].entityLow = records[0].entityLow;
  records[1].entityHigh = records[0].entityHigh;
  // Both types give idleTimeout the same attribute id, so a reader of the log can tell the two
  // records apart only by the entity id.
  EXPECT_EQ(records[0].attributeId, records[1].attributeId);
  EXPECT_EQ(records[0].sizeFlag, records[1].sizeFlag);
  EXPECT_EQ(records[0].fixedSize, records[1].fixedSize);
  EXPECT_EQ(records[0].payload, records[1].payload);
}

TEST(ScalarWriters, TheDefaultHashAlgorithmReplaysAsTheSignedValueOne) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Defaults::configFactory(Vok::Name("defaults"));
  auto sa = peers.mount(e);
  // Replays the attribute by its id without any setter call, so the record shows the default the
  // entity was created with.
  sa->doNotification(258, nullptr);
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 258);
  EXPECT_EQ(records[0].sizeFlag, 1);
  EXPECT_EQ(records[0].fixedSize, 0u);
  // The default goes out as the four bytes of the value 1, whereas md5 in the table above is 0.
  EXPECT_EQ(records[0].payload, u32(1)) << "sha512";
}

}  // namespace
