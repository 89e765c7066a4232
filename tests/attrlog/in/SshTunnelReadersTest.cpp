// The readers of one SSH tunnel's configuration and status: each logged id from its record,
// the three ports checked in both ways, the u8 and u16 values taken as they come, the strings
// in pieces sharing one FlowIn, and no envelope.
#include <string>

#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using Mgmt::Ssh::ServerPort;
using Vok::Name;

constexpr char portRefusal[] =
    "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed";

TEST(SshTunnelConfigReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = Mgmt::Ssh::TunnelConfig;
  expectTable<X>(
      Mgmt::Ssh::tunnelConfigFactory(Name("t1")),
      {
          {"258 enable", 258, PayloadBuilder().boolean(true), [](X& e) { return e.enable(); }},
          {"259 localPort", 259, PayloadBuilder().u16(8022),
           [](X& e) { return e.localPort() == ServerPort(8022); }},
          {"260 remotePort", 260, PayloadBuilder().u16(80),
           [](X& e) { return e.remotePort() == ServerPort(80); }},
          {"261 remoteHost", 261, whole("10.1.1.1"),
           [](X& e) { return e.remoteHost() == "10.1.1.1"; }},
          {"262 sshServerUsername", 262, whole("admin"),
           [](X& e) { return e.sshServerUsername() == "admin"; }},
          {"263 sshServerAddress", 263, whole("jump.example.net"),
           [](X& e) { return e.sshServerAddress() == "jump.example.net"; }},
          {"264 sshServerPort 0", 264, PayloadBuilder().u16(0),
           [](X& e) { return e.sshServerPort() == ServerPort(0); }},
          {"264 sshServerPort 32767", 264, PayloadBuilder().u16(32767),
           [](X& e) { return e.sshServerPort() == ServerPort(32767); }},
          {"265 unlimitedRestarts", 265, PayloadBuilder().boolean(true),
           [](X& e) { return e.unlimitedRestarts(); }},
          {"267 serverAliveInterval", 267, PayloadBuilder().u8(0),
           [](X& e) { return e.serverAliveInterval() == 0; }},
          {"269 serverAliveMaxLost 255", 269, PayloadBuilder().u8(255),
           [](X& e) { return e.serverAliveMaxLost() == 255; }},
      });
}

TEST(SshTunnelStatusReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = Mgmt::Ssh::TunnelStatus;
  expectTable<X>(
      Mgmt::Ssh::tunnelStatusFactory(Name("t1")),
      {
          {"258 enabled", 258, PayloadBuilder().boolean(true), [](X& e) { return e.enabled(); }},
          {"259 fullyConfigured", 259, PayloadBuilder().boolean(true),
           [](X& e) { return e.fullyConfigured(); }},
          {"260 active", 260, PayloadBuilder().boolean(true), [](X& e) { return e.active(); }},
          {"261 established", 261, PayloadBuilder().boolean(true),
           [](X& e) { return e.established(); }},
          {"262 restartCount 65535", 262, PayloadBuilder().u16(65535),
           [](X& e) { return e.restartCount() == 65535; }},
          {"263 lastRestartTime", 263, PayloadBuilder().f64(1766880000.25),
           [](X& e) { return e.lastRestartTime() == 1766880000.25; }},
          {"264 lastRestartCause", 264, whole("connection refused"),
           [](X& e) { return e.lastRestartCause() == "connection refused"; }},
      });
}

TEST(SshTunnelConfigReader, APortAbove32767IsRefusedInBothWaysBeforeAnything) {
  for (Vok::AttributeId id : {259, 260, 264}) {
    Receiver r(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
    r.update(id, PayloadBuilder().u16(2000));
    std::uint32_t const version = r.e->version();
    EXPECT_EQ(testsupport::rangeText([&] { r.update(id, PayloadBuilder().u16(40000)); }),
              portRefusal)
        << id;
    EXPECT_EQ(testsupport::rangeText([&] { r.request(id, PayloadBuilder().u16(32768)); }),
              portRefusal)
        << id;
    EXPECT_EQ(r.e->version(), version) << id;
    EXPECT_TRUE(r.written().empty()) << id << ": nothing answered";
    EXPECT_FALSE(r.applyingSet()) << id;
  }
}

TEST(SshTunnelConfigReader, AnEqualValueNotifiesNobodyAndARequestAnswersWithTheEntitys) {
  Receiver r(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
  std::uint32_t const version = r.e->version();
  r.update(258, PayloadBuilder().boolean(false));
  EXPECT_EQ(r.e->version(), version);
  EXPECT_FALSE(r.applyingSet());
  auto in = r.request(264, PayloadBuilder().u16(23));
  EXPECT_EQ(in->unread(), 0u);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 264);
  EXPECT_EQ(testsupport::Payload(records[0].payload).u16(), 22u) << "the default port";
}

class ConfigWatcher : public testsupport::RecordingReactor<Mgmt::Ssh::TunnelConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(RemoteHost)
  RECORDING_ON(SshServerUsername)
  RECORDING_ON(SshServerAddress)
};

TEST(SshTunnelConfigReader, AnAddressInTwoPiecesWaitsInTheFlowInUnderItsId) {
  Receiver r(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
  testsupport::CallLog log;
  auto watcher = Vok::makeCounted<ConfigWatcher>(&log, "w");
  watcher->attach(r.e);
  r.e->sshServerAddressIs(Vok::String8("old"));
  r.written();
  log.clear();
  r.update(263, piece(9, 0, "jump"));
  EXPECT_EQ(r.e->sshServerAddress(), "old");
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 263);
  EXPECT_TRUE(log.empty());
  r.update(263, piece(9, 4, ".host"));
  EXPECT_EQ(r.e->sshServerAddress(), "jump.host");
  EXPECT_EQ(log, (testsupport::CallLog{"w:onSshServerAddress"}));
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.entry->mode(), 1u);
}

TEST(SshTunnelConfigReader, APieceOfAnotherStringNeverJoinsThePartialOne) {
  Receiver r(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
  r.update(261, piece(6, 0, "adm"));
  EXPECT_EQ(testsupport::rangeText([&] { r.update(262, piece(6, 3, "in1")); }),
            "string piece out of order");
  EXPECT_EQ(r.e->sshServerUsername(), "");
  r.update(261, piece(6, 3, "in1"));
  EXPECT_EQ(r.e->remoteHost(), "admin1");
  EXPECT_FALSE(r.flowIn());
}

TEST(SshTunnelConfigReader, AStringRequestReadsNothingAndAnswersThroughTheReactor) {
  Receiver r(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
  r.e->remoteHostIs(Vok::String8("10.0.0.9"));
  r.written();
  auto in = r.request(261, whole("elsewhere"));
  EXPECT_EQ(in->unread(), whole("elsewhere").payload().size());
  EXPECT_EQ(r.e->remoteHost(), "10.0.0.9");
  EXPECT_EQ(r.entry->mode(), 1u);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 261);
  EXPECT_EQ(testsupport::Payload(records[0].payload).piece().bytes, "10.0.0.9");
}

TEST(SshTunnelReaders, TheConstantsAndTheEnvelopeGoToTheFrameworkUnread) {
  Receiver config(Mgmt::Ssh::tunnelConfigFactory(Name("t1")));
  Receiver status(Mgmt::Ssh::tunnelStatusFactory(Name("t1")));
  auto const payload = PayloadBuilder().u16(8).u16(0).i32(258).u32(0);
  for (Vok::AttributeId id : {266, 268, 144, -144, -258, 270, 136}) {
    auto in = config.request(id, payload);
    EXPECT_EQ(in->unread(), 12u) << id;
    EXPECT_EQ(config.sa->lastBaseMessage().id, id) << id;
  }
  for (Vok::AttributeId id : {144, -144, -264, 265}) {
    auto in = status.request(id, payload);
    EXPECT_EQ(in->unread(), 12u) << id;
    EXPECT_EQ(status.sa->lastBaseMessage().id, id) << id;
  }
  EXPECT_TRUE(config.written().empty());
  EXPECT_TRUE(status.written().empty());
}

}  // namespace
