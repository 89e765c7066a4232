// The readers of the Telnet entities: the configuration's enumeration, timeout, per-VRF
// children and single child, its envelope, and the per-VRF configuration's one enumeration. Its
// DSCP value is read as the SSH configuration's (DscpValueReaderTest.cpp).
#include <gtest/gtest.h>

#include "attrlog/Telnet.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using Vok::Name;

struct Telnet : Receiver<Mgmt::Telnet::Config> {
  Telnet() : Receiver(Mgmt::Telnet::configFactory(Name("telnet"))) {}
};

TEST(TelnetReader, TheConstantsGoToTheFramework) {
  Telnet r;
  for (Vok::AttributeId id : {258, 262}) {
    r.update(id, PayloadBuilder().u32(1));
    EXPECT_EQ(r.sa->lastBaseMessage().id, id);
  }
  EXPECT_EQ(r.e->serverState(), System::ServerState::disabled);
  EXPECT_EQ(r.e->dscpValue(), 0u);
}

TEST(TelnetReader, AnUndefinedServerStateIsCountedAndKept) {
  Telnet r;
  r.update(259, PayloadBuilder().u32(7));
  EXPECT_EQ(static_cast<int>(r.e->serverState()), 7);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);
  EXPECT_TRUE(r.written().empty());
  r.update(260, PayloadBuilder().f64(300.0));
  EXPECT_EQ(r.e->idleTimeout(), Mgmt::SessionTimeout::IdleSessionTimeout(300.0));
}

TEST(TelnetReader, AVrfConfigInPlaceIsConfirmedAndUnmarked) {
  Telnet r;
  auto vrf = r.e->vrfConfigIs(Name("red"));
  vrf->vokMarkedForDeletionIs(true);
  r.update(261, PayloadBuilder().string("red").entityId(0x71, 0x9));
  EXPECT_EQ(r.e->vrfConfig(Name("red")), vrf);
  EXPECT_FALSE(vrf->vokMarkedForDeletion());
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_TRUE(r.demuxer().lastEphemeralCheck().flag);
  r.update(-261, PayloadBuilder().string("red"));
  EXPECT_FALSE(r.e->vrfConfig(Name("red")));
}

class TelnetWatcher : public testsupport::RecordingReactor<Mgmt::Telnet::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(ServiceAclTypeVrfMap)
};

TEST(TelnetReader, TheSingleChildInPlaceIsMadeAgainWhenTheFrameworkSaysItIsEphemeral) {
  Telnet r;
  auto child = r.e->serviceAclTypeVrfMapIs(Name("acl"));
  testsupport::CallLog log;
  auto watcher = Vok::makeCounted<TelnetWatcher>(&log, "w");
  watcher->attach(r.e);

  r.update(264, PayloadBuilder().string("acl").entityId(0x81, 0x9));
  EXPECT_EQ(r.e->serviceAclTypeVrfMap(), child) << "kept: the check answered false";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(r.demuxer().lastEphemeralCheck().flag);
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, child.ptr());
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x81, 0x9}));

  r.demuxer().ephemeralEntityDeletionIs(true);
  r.update(264, PayloadBuilder().string("acl").entityId(0x83, 0x9));
  auto again = r.e->serviceAclTypeVrfMap();
  ASSERT_TRUE(again);
  EXPECT_NE(again, child);
  EXPECT_FALSE(child->parent());
  EXPECT_EQ(log, (testsupport::CallLog{"w:onServiceAclTypeVrfMap", "w:onServiceAclTypeVrfMap"}));
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_FALSE(r.applyingSet());

  r.update(-264, Bytes{});
  EXPECT_FALSE(r.e->serviceAclTypeVrfMap());
  log.clear();
  r.update(-264, Bytes{});
  EXPECT_TRUE(log.empty()) << "no child: nothing notified";
}

TEST(TelnetReader, AnEnvelopeLooksForEitherChildIdAndElseGoesToTheFramework) {
  Telnet r;
  r.update(144,
           PayloadBuilder().u16(12).u16(0).i32(999).i32(264).u32(0).string("acl").entityId(1, 1));
  EXPECT_TRUE(r.e->serviceAclTypeVrfMap());
  auto in = r.request(144, PayloadBuilder().u16(12).u16(0).i32(262).i32(258).u32(0xfeed).u32(5));
  EXPECT_EQ(in->unread(), 4u);
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144);
}

TEST(TelnetVrfReader, OneEnumerationAndNoEnvelope) {
  auto config = Mgmt::Telnet::configFactory(Name("telnet"));
  Receiver r(Vok::Ptr<Mgmt::Telnet::VrfConfig>(config->vrfConfigIs(Name("red"))));
  r.update(258, PayloadBuilder().u32(1));
  EXPECT_EQ(r.e->serverState(), System::ServerState::enabled);
  auto in = r.request(144, PayloadBuilder().u16(8).u16(0).i32(258).u32(0));
  EXPECT_EQ(in->unread(), 12u) << "nothing read";
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144);
}

}  // namespace
