// The reader of the per-VRF SSH configuration: its tunnels by name, its known hosts keyed by
// their own host, its guarded server state, and an envelope that looks for the tunnels only.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using Mgmt::Ssh::KeyType;
using Mgmt::Ssh::KnownHost;
using Vok::Name;
using Vok::String8;
using X = Mgmt::Ssh::VrfConfig;

constexpr std::uint8_t begin = 0;
constexpr std::uint8_t end = 2;

class Watcher : public testsupport::RecordingReactor<X> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(KnownHost, Vok::String8)
  RECORDING_ON(ServerState)
};

// Counts the reader's own calls of the tunnel writer.
class CountingAdapter : public X::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
  void onTunnel(Vok::Name name) override {
    called.push_back(std::string(name.view()));
    VokNboAttrLogSa::onTunnel(name);
  }
  std::vector<std::string> called;
};

// Made before the receiver, which mounts its child.
struct Parent {
  Vok::Ptr<Mgmt::Ssh::Config> parent = Mgmt::Ssh::configFactory(Name("ssh"));
};

struct Vrf : Parent, Receiver<X> {
  testsupport::CallLog log;
  Vok::Ptr<Watcher> watcher = Vok::makeCounted<Watcher>(&log, "w");
  Vrf()
      : Receiver(Vok::Ptr<X>(parent->vrfConfigIs(Name("red"))),
                 std::type_identity<CountingAdapter>{}) {
    watcher->attach(e);
  }
  std::vector<std::string>& called() { return adapter<CountingAdapter>().called; }
};

PayloadBuilder host(std::string const& h, std::uint32_t type, std::string const& key) {
  return PayloadBuilder().string(h).u32(type).string(key);
}

TEST(SshVrfConfigReader, ANewTunnelIsMadeUnderTheReceivedIdAndOneInPlaceIsConfirmed) {
  Vrf r;
  auto constrainer = Vok::makeCounted<Vok::MsgChannel::Constrainer>();
  Vok::MsgChannel::constrainerIs(constrainer);
  Vok::EntityId lent;
  r.watcher->hook = [&] { lent = constrainer->deserializingEid(); };
  r.update(258, PayloadBuilder().string("t1").entityId(0x11, 0x2));
  Vok::MsgChannel::constrainerIs(nullptr);
  auto t1 = r.e->tunnel(Name("t1"));
  ASSERT_TRUE(t1);
  EXPECT_EQ(lent, (Vok::EntityId{0x11, 0x2}));
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onTunnel(key)"}));
  EXPECT_FALSE(t1->vokMarkedForDeletion());
  EXPECT_EQ(r.entry->mode(), 1u);

  t1->vokMarkedForDeletionIs(true);
  r.called().clear();
  r.entry->modeIs(Vok::MsgChannel::Mode{0});
  r.update(258, PayloadBuilder().string("t1").entityId(0x13, 0x2));
  EXPECT_EQ(r.e->tunnel(Name("t1")), t1);
  EXPECT_EQ(r.log.size(), 1u) << "in place: nobody notified";
  EXPECT_EQ(r.called(), (std::vector<std::string>{"t1"})) << "the reader mounts it itself";
  EXPECT_FALSE(t1->vokMarkedForDeletion());
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, t1.ptr());
  EXPECT_TRUE(r.demuxer().lastEphemeralCheck().flag);
  EXPECT_FALSE(r.applyingSet());
}

TEST(SshVrfConfigReader, ATunnelDeleteForAMissingNameChangesNothing) {
  Vrf r;
  r.e->tunnelIs(Name("t1"));
  r.log.clear();
  r.update(-258, PayloadBuilder().string("t2"));
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.e->tunnel(Name("t1")));
  r.entry->modeIs(Vok::MsgChannel::Mode{0});
  r.update(-258, PayloadBuilder().string("t1"));
  EXPECT_FALSE(r.e->tunnel(Name("t1")));
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onTunnel(key)"}));
  EXPECT_EQ(r.entry->mode(), 0u) << "a delete leaves the entry's mode alone";
}

TEST(SshVrfConfigReader, AKnownHostResentAsItStandsKeepsItsEntryThroughTheEnd) {
  Vrf r;
  r.e->knownHostIs(KnownHost(String8("a"), KeyType::rsa, String8("k1")));
  r.e->knownHostIs(KnownHost(String8("b"), KeyType::rsa, String8("k2")));
  r.written();
  r.log.clear();
  r.marker(259, begin);
  r.update(259, host("a", 0, "k1"));
  EXPECT_TRUE(r.log.empty()) << "equal: nobody notified";
  r.update(259, host("c", 4, "k3"));
  r.marker(259, end);
  EXPECT_EQ(r.e->knownHost(String8("a")), KnownHost(String8("a"), KeyType::rsa, String8("k1")));
  EXPECT_EQ(r.e->knownHost(String8("c")),
            KnownHost(String8("c"), KeyType::ecdsa_nistp521, String8("k3")));
  EXPECT_EQ(r.e->knownHost(String8("b")), KnownHost()) << "not resent: gone";
  r.log.clear();
  r.update(-259, PayloadBuilder().string("missing"));
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.written().empty());
}

TEST(SshVrfConfigReader, AKnownHostWithKeyType5IsRefusedUncounted) {
  Vrf r;
  EXPECT_EQ(testsupport::rangeText([&] { r.update(259, host("a", 5, "k1")); }), "KeyType");
  EXPECT_TRUE(r.e->knownHostIteratorConst().atEnd());
  EXPECT_EQ(r.demuxer().unknownEnums(), 0u);
  EXPECT_TRUE(r.written().empty());
  EXPECT_FALSE(r.applyingSet());
}

TEST(SshVrfConfigReader, AServerStateOf3IsCountedOnceInEitherWay) {
  Vrf r;
  r.request(260, PayloadBuilder().u32(3));
  EXPECT_EQ(r.e->serverState(), System::ServerState::globalDefault);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);
  auto answer = r.written();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(testsupport::Payload(answer[0].payload).u32(), 2u);
  r.update(260, PayloadBuilder().u32(3));
  EXPECT_EQ(static_cast<std::uint32_t>(r.e->serverState()), 3u);
  EXPECT_EQ(r.demuxer().unknownEnums(), 2u);
}

TEST(SshVrfConfigReader, AnEnvelopeLooksForTheTunnelsOnly) {
  Vrf r;
  r.e->tunnelIs(Name("t1"));
  // 259 then -258: -258 is taken, and no u32 follows a negative id.
  r.update(144, PayloadBuilder().u16(12).u16(0).i32(259).i32(-258).string("t1"));
  EXPECT_FALSE(r.e->tunnel(Name("t1")));
  EXPECT_EQ(r.sa->baseMessages(), 0u);
  // 258 listed: one u32 read and dropped, then the name, then the skip to the name end.
  r.update(144, PayloadBuilder()
                    .u16(8)
                    .u16(22)
                    .i32(258)
                    .u32(0xffffffff)
                    .string("t2")
                    .u32(0)
                    .entityId(0x15, 0x2));
  EXPECT_TRUE(r.e->tunnel(Name("t2")));
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x15, 0x2}));
  // Only the known hosts listed: the fall-back, as 144, after the length and one u32.
  auto in = r.request(144, PayloadBuilder().u16(8).u16(0).i32(259).u32(1).u32(2));
  EXPECT_EQ(in->unread(), 4u);
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144);
}

}  // namespace
