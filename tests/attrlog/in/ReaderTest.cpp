// The reader of an attribute record, on the DovrinSystem entities: the frame (input stream,
// guards, fall-back), each kind of attribute as a write-update and as a read request (scalar,
// enumeration, string in pieces, keyed entry, child entity), the nested-entity envelope and
// the synchronisation-mode record.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/Dir.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using Vok::Name;
using Vok::String8;

PayloadBuilder seconds(double v) { return PayloadBuilder().f64(v); }
PayloadBuilder u32(std::uint32_t v) { return PayloadBuilder().u32(v); }

// --- The frame.

TEST(ReaderFrame, AWriteUpdateWithoutAReverseStreamReadsNothingAndKeepsTheBitClear) {
  auto e = System::traceControlConfigFactory(Name("trace"));
  auto lone = Vok::makeCounted<Vok::NboAttrLog::Out>();
  auto sa = Vok::ptr_cast<System::TraceControlConfig::VokNboAttrLogSa>(
      Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(
          e->vokNboAttrLogSaIs(Bits(writable), 1, lone, nullptr)));
  sa->handleAttrDeserialization(258, {}, 8, nullptr);
  EXPECT_EQ(e->timeout(), 15.0);
  EXPECT_FALSE(sa->vok_bitSet().bit(applying));
  EXPECT_EQ(sa->baseMessages(), 0u);
}

TEST(ReaderFrame, AWriteUpdateWhileOneIsAppliedIsRefusedAndLeavesItsBit) {
  Receiver r(System::traceControlConfigFactory(Name("trace")));
  r.sa->flags().bitIs(applying, true);
  EXPECT_EQ(testsupport::internalText([&] { r.update(258, seconds(3.0)); }),
            "entity reactor is already active");
  EXPECT_TRUE(r.applyingSet()) << "it belongs to the write-update being applied";
  EXPECT_EQ(r.e->timeout(), 15.0);
}

TEST(ReaderFrame, AReadOnlyProxyRefusesAWriteUpdateUnlessTheFrameworkLetsItThrough) {
  Receiver r(System::traceControlConfigFactory(Name("trace")), writable | 0x8);
  r.peers.out()->peerNameIs("peer-7");
  EXPECT_EQ(testsupport::internalText([&] { r.update(258, seconds(3.0)); }),
            "write-update from readonly proxy: /trace peerName: peer-7");
  EXPECT_EQ(r.e->timeout(), 15.0);
  EXPECT_FALSE(r.applyingSet());

  r.request(258, seconds(3.0));
  EXPECT_EQ(r.e->timeout(), 15.0);
  EXPECT_EQ(r.written().size(), 1u) << "a read request is served";

  r.sa->readOnlyRemoteOkIs(true);
  r.update(258, seconds(3.0));
  EXPECT_EQ(r.e->timeout(), 3.0);
  r.sa->readOnlyRemoteOkIs(false);
  r.sa->writableConversionIs(true);
  r.update(258, seconds(4.0));
  EXPECT_EQ(r.e->timeout(), 4.0);
  EXPECT_TRUE(r.written().empty());
}

TEST(ReaderFrame, IdsWithoutACaseGoToTheFrameworkWithTheCallsOwnArguments) {
  Receiver r(System::traceControlConfigFactory(Name("trace")));
  struct Case {
    Vok::AttributeId id;
    char const* why;
  };
  for (Case c : {Case{259, "the constant defaultTimeout"}, Case{-258, "a scalar's negated id"},
                 Case{144, "an envelope in a type without children"}, Case{136, "an orphan"}}) {
    std::uint32_t const before = r.sa->baseMessages();
    r.update(c.id, u32(1));
    EXPECT_EQ(r.sa->baseMessages(), before + 1) << c.why;
    EXPECT_EQ(r.sa->lastBaseMessage().id, c.id) << c.why;
    EXPECT_EQ(r.sa->lastBaseMessage().value, 4u) << c.why;
    EXPECT_FALSE(r.sa->lastBaseMessage().withInput) << c.why << ": not the reverse stream";
  }
  auto in = r.request(259, u32(1));
  EXPECT_TRUE(r.sa->lastBaseMessage().withInput);
  EXPECT_EQ(r.e->timeout(), 15.0);
  EXPECT_FALSE(r.applyingSet());
}

// --- Scalars and enumerations.

TEST(ReaderScalar, AWriteUpdateAppliesWithoutEchoAndAnEqualValueChangesNothing) {
  Receiver r(System::traceControlConfigFactory(Name("trace")));
  r.update(258, seconds(42.5));
  EXPECT_EQ(r.e->timeout(), 42.5);
  EXPECT_TRUE(r.written().empty()) << "the applied value is not echoed";
  std::uint32_t const version = r.e->version();
  r.update(258, seconds(42.5));
  EXPECT_EQ(r.e->version(), version);
  EXPECT_TRUE(r.written().empty());
  EXPECT_FALSE(r.applyingSet());
}

TEST(ReaderScalar, AReadRequestReadsTheValueAndAnswersWithTheEntitys) {
  Receiver r(System::traceControlConfigFactory(Name("trace")));
  auto in = r.request(258, seconds(99.0));
  EXPECT_EQ(in->unread(), 0u);
  EXPECT_EQ(r.e->timeout(), 15.0);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 258);
  EXPECT_EQ(testsupport::Payload(records[0].payload).f64(), 15.0);
}

TEST(ReaderEnumeration, AnUndefinedNumberIsCountedOnceAndStoredAsReceived) {
  Receiver r(System::coredumpControlConfigFactory(Name("core")));
  r.update(259, u32(3));
  EXPECT_EQ(static_cast<int>(r.e->mode()), 3);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);
  r.update(259, u32(2));
  EXPECT_EQ(r.e->mode(), System::CoredumpControlConfig::CoredumpConfigEnum::disabled);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);

  r.request(259, u32(7));
  EXPECT_EQ(r.e->mode(), System::CoredumpControlConfig::CoredumpConfigEnum::disabled);
  EXPECT_EQ(r.demuxer().unknownEnums(), 2u) << "counted in a read request too";
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 259);
  EXPECT_EQ(testsupport::Payload(records[0].payload).u32(), 2u);
}

TEST(ReaderEnumeration, TheStatusModeCountsSevenAndStoresIt) {
  Receiver r(System::coredumpControlStatusFactory(Name("core")));
  r.update(258, u32(7));
  EXPECT_EQ(static_cast<int>(r.e->mode()), 7);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);
}

// --- Strings in pieces.

TEST(ReaderString, AWholeStringIsAppliedAtOnceAndLeavesNoFlowIn) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  r.update(259, whole("Authorised use only"));
  EXPECT_EQ(r.e->motd(), String8("Authorised use only"));
  EXPECT_FALSE(r.flowIn());
  EXPECT_TRUE(r.written().empty());
  EXPECT_EQ(r.entry->mode(), 1u);
}

TEST(ReaderString, PiecesJoinInTheFlowInAndTheSetterRunsOnceWithTheWhole) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  std::uint32_t const version = r.e->version();
  r.update(259, piece(14, 0, "smtp."));
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 259);
  EXPECT_EQ(r.e->host(), String8(""));
  r.update(259, piece(14, 5, "exam"));
  EXPECT_EQ(r.e->host(), String8(""));
  r.update(259, piece(14, 9, "ple.o"));
  EXPECT_EQ(r.e->host(), String8("smtp.example.o"));
  EXPECT_EQ(r.e->version(), version + 1) << "one call of the setter";
  EXPECT_FALSE(r.flowIn());
}

// A continuation piece continues its own attribute's partial string only: another's is refused
// and changes nothing; a first piece of another string starts over.
TEST(ReaderString, APieceOfAnotherStringNeverJoinsThePartialOne) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.update(259, piece(6, 0, "ad"));
  EXPECT_EQ(testsupport::rangeText([&] { r.update(261, piece(6, 2, "mins")); }),
            "string piece out of order");
  EXPECT_EQ(r.e->user(), String8(""));
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 259) << "the partial string stays its attribute's";
  r.update(259, piece(6, 2, "mins"));
  EXPECT_EQ(r.e->host(), String8("admins"));
  EXPECT_FALSE(r.flowIn());

  r.update(259, piece(6, 0, "ad"));
  r.update(261, piece(4, 0, "ro"));
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 261) << "another string's first piece starts over";
  r.update(261, piece(4, 2, "ot"));
  EXPECT_EQ(r.e->user(), String8("root"));
  EXPECT_EQ(r.e->host(), String8("admins"));
}

TEST(ReaderString, ASizeOfZeroAppliesTheEmptyStringUnlessAPartialOneWaits) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.e->fromUserIs(String8("root"));
  r.written();
  r.update(258, Bytes{});
  EXPECT_EQ(r.e->fromUser(), String8(""));

  r.update(259, piece(4, 0, "ab"));
  r.update(258, Bytes{});
  EXPECT_TRUE(r.flowIn()) << "nothing read: the partial string still lacks bytes";
  EXPECT_EQ(r.flowIn()->aid(), 259);
}

TEST(ReaderString, AReadRequestReadsNoneOfThePieceAndAnswersThroughTheReactor) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.e->passwordIs(String8("s3cret"));
  r.written();
  r.update(259, piece(4, 0, "ab"));
  auto in = r.request(262, whole("other"));
  EXPECT_EQ(in->unread(), 17u) << "the piece stays unread";
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_EQ(r.e->password(), String8("s3cret"));
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 259) << "the partial string is untouched";
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 262);
  EXPECT_EQ(testsupport::Payload(records[0].payload).piece().bytes, "s3cret");
}

TEST(ReaderString, TheEntitysOwnValueChangesNothing) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  r.e->loginBannerIs(String8("hello"));
  r.written();
  std::uint32_t const version = r.e->version();
  r.update(258, whole("hello"));
  EXPECT_EQ(r.e->version(), version);
  EXPECT_TRUE(r.written().empty());
  EXPECT_FALSE(r.applyingSet());
}

// --- The e-mail scalars.

TEST(ReaderEmail, PortTlsAndVrfNameAreReadInBothWays) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.update(260, PayloadBuilder().u16(587));
  r.update(263, PayloadBuilder().boolean(true));
  r.update(264, PayloadBuilder().string("mgmt"));
  EXPECT_EQ(r.e->port(), Quelm::Port(587));
  EXPECT_TRUE(r.e->useTls());
  EXPECT_EQ(r.e->vrfName(), L3::VrfName(String8("mgmt")));
  EXPECT_EQ(r.entry->modeChanges(), 0u) << "scalars set no mode";

  std::string const tooLong(101, 'v');
  for (bool update : {true, false}) {
    auto send = [&] {
      if (update) {
        r.update(264, PayloadBuilder().string(tooLong));
      } else {
        r.request(264, PayloadBuilder().string(tooLong));
      }
    };
    EXPECT_EQ(testsupport::rangeText(send), "VrfName::bytes > 100 not allowed");
    EXPECT_EQ(r.e->vrfName(), L3::VrfName(String8("mgmt")));
    EXPECT_FALSE(r.applyingSet());
  }
  EXPECT_TRUE(r.written().empty()) << "nothing answered";
}

// --- Keyed entries.

TEST(ReaderKeyed, AnAddorOverwriteAppliesItsKeyAndValueAndADeleteItsKey) {
  Receiver r(System::netConfigFactory(Name("net")));
  // The address word travels with its bytes in the other order.
  r.update(259, PayloadBuilder().u8(2).u32(0x0100000a));
  EXPECT_EQ(r.e->nameServer(System::NameServerId(2)), Quelm::IpAddr(0x0a000001));
  r.update(259, PayloadBuilder().u8(2).u32(0x0200000a));
  EXPECT_EQ(r.e->nameServer(System::NameServerId(2)), Quelm::IpAddr(0x0a000002));
  r.update(260, PayloadBuilder().u8(1).u32(0x20010db8).u32(0).u32(0).u32(1));
  EXPECT_EQ(r.e->v6NameServer(System::NameServerId(1)), Quelm::Ip6Addr(0x20010db8, 0, 0, 1));
  r.update(270, PayloadBuilder().string("red").string("eth0"));
  EXPECT_EQ(r.e->sourceIntf(L3::VrfName(String8("red"))), Quelm::IntfId(String8("eth0")));
  EXPECT_TRUE(r.written().empty());

  r.update(-259, PayloadBuilder().u8(2));
  EXPECT_EQ(r.e->nameServerIteratorConst().ptr(), nullptr);
  r.update(-270, PayloadBuilder().string("red"));
  EXPECT_EQ(r.e->sourceIntfIteratorConst().ptr(), nullptr);
  EXPECT_FALSE(r.applyingSet());
}

TEST(ReaderKeyed, AKeyOutOfItsRangeIsRefusedAndChangesNothing) {
  Receiver r(System::netConfigFactory(Name("net")));
  std::uint32_t const version = r.e->version();
  for (std::uint8_t slot : {0, 4, 9}) {
    EXPECT_EQ(testsupport::rangeText([&] { r.update(259, PayloadBuilder().u8(slot).u32(1)); }),
              "NameServerId::value < NameServerId::min or > NameServerId::max not allowed");
  }
  EXPECT_EQ(r.e->version(), version);
  EXPECT_FALSE(r.applyingSet());
}

TEST(ReaderKeyed, AResentEntryLosesItsDeletionMark) {
  auto net = System::netConfigFactory(Name("net"));
  Receiver r(Vok::Ptr<System::HostAddr>(net->hostAddrIs(Name("h"))));
  r.e->ipAddrIs(Quelm::IpAddr(7), true);
  r.e->ipAddrIs(Quelm::IpAddr(8), true);
  for (auto it = r.e->ipAddrIterator(); !it.atEnd(); it.advance()) it->vokMarkedForDeletionIs(true);
  r.update(258, PayloadBuilder().u32(0x07000000).boolean(false));
  EXPECT_FALSE(r.e->ipAddrIteratorConst(Quelm::IpAddr(7))->vokMarkedForDeletion());
  EXPECT_FALSE(r.e->ipAddr(Quelm::IpAddr(7)));
  EXPECT_TRUE(r.e->ipAddrIteratorConst(Quelm::IpAddr(8))->vokMarkedForDeletion());
}

TEST(ReaderKeyed, AReadRequestReadsKeyAndValueAndAnswersTheKey) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.e->nameServerIs(System::NameServerId(3), Quelm::IpAddr(0x0a000003));
  r.written();
  auto in = r.request(259, PayloadBuilder().u8(3).u32(0x0900000a));
  EXPECT_EQ(in->unread(), 0u);
  EXPECT_EQ(r.e->nameServer(System::NameServerId(3)), Quelm::IpAddr(0x0a000003));
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 259);
  testsupport::Payload p(records[0].payload);
  EXPECT_EQ(p.u8(), 3);
  EXPECT_EQ(p.u32(), 0x0300000au);
}

// --- Child entities.

class NetWatcher : public testsupport::RecordingReactor<System::NetConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(HostAddr, Vok::Name)
};

TEST(ReaderChild, AnAddCreatesTheChildUnderTheReceivedEntityIdAndSetsModeOne) {
  Receiver r(System::netConfigFactory(Name("net")));
  auto constrainer = Vok::makeCounted<Vok::MsgChannel::Constrainer>();
  Vok::MsgChannel::constrainerIs(constrainer);
  testsupport::CallLog log;
  auto watcher = Vok::makeCounted<NetWatcher>(&log, "w");
  Vok::EntityId lent;
  Vok::Entity* lentParent = nullptr;
  watcher->hook = [&] {
    lent = constrainer->deserializingEid();
    lentParent = constrainer->deserializingInParent();
  };
  watcher->attach(r.e);
  std::uint32_t const reads = r.e->readCount();

  r.update(268, PayloadBuilder().string("gw").entityId(0x51, 0x7));
  auto child = r.e->hostAddr(Name("gw"));
  ASSERT_TRUE(child);
  EXPECT_EQ(log, (testsupport::CallLog{"w:onHostAddr(key)"}));
  EXPECT_EQ(lent, (Vok::EntityId{0x51, 0x7}));
  EXPECT_EQ(lentParent, r.e.ptr());
  EXPECT_EQ(constrainer->deserializingEid(), Vok::EntityId{}) << "given back after the creation";
  EXPECT_EQ(r.e->readCount(), reads + 3) << "the reader's lookup, the writer's and ours";
  EXPECT_EQ(r.demuxer().ephemeralChecks(), 1u);
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, nullptr);
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x51, 0x7}));
  EXPECT_TRUE(r.demuxer().lastEphemeralCheck().flag);
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_FALSE(r.applyingSet());

  // Again for the same name: the child stays, checked against the id received.
  child->vokMarkedForDeletionIs(true);
  r.update(268, PayloadBuilder().string("gw").entityId(0x53, 0x7));
  EXPECT_EQ(r.e->hostAddr(Name("gw")), child);
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, child.ptr());
  EXPECT_FALSE(child->vokMarkedForDeletion());
  EXPECT_EQ(log.size(), 1u) << "nothing created, nobody notified";

  r.update(-268, PayloadBuilder().string("gw"));
  EXPECT_FALSE(r.e->hostAddr(Name("gw")));
  EXPECT_FALSE(child->parent());
  Vok::MsgChannel::constrainerIs(nullptr);
}

TEST(ReaderChild, AReadRequestChangesNothingAndReadsNoEntityId) {
  Receiver r(System::netStatusFactory(Name("status")));
  auto in = r.request(263, PayloadBuilder().string("gw").entityId(0x51, 0x7));
  EXPECT_FALSE(r.e->hostAddr(Name("gw")));
  EXPECT_EQ(in->unread(), 8u);
  EXPECT_EQ(r.demuxer().ephemeralChecks(), 0u);
  EXPECT_EQ(r.entry->modeChanges(), 0u);
}

// --- The nested-entity envelope.

TEST(ReaderEnvelope, AListedChildIdBecomesTheRecordsAndTheNameEndLeadsToTheEntityId) {
  Receiver r(System::netConfigFactory(Name("net")));
  // Length 12 (two ids), name end 24: the name "h1" ends at 22, two bytes of padding.
  r.update(144, PayloadBuilder()
                    .u16(12)
                    .u16(24)
                    .i32(999)
                    .i32(268)
                    .u32(0xdeadbeef)
                    .string("h1")
                    .u16(0xffff)
                    .entityId(0x61, 0x2));
  ASSERT_TRUE(r.e->hostAddr(Name("h1")));
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x61, 0x2}));
  EXPECT_EQ(r.sa->baseMessages(), 0u);

  r.update(-144, PayloadBuilder().u16(8).u16(0).i32(-268).string("h1"));
  EXPECT_FALSE(r.e->hostAddr(Name("h1")));
  EXPECT_EQ(r.sa->baseMessages(), 0u);
}

TEST(ReaderEnvelope, WithoutAChildIdItGoesToTheFrameworkAfterItsLength) {
  Receiver r(System::netStatusFactory(Name("status")));
  auto bytes = PayloadBuilder().u16(8).u16(0).i32(268).u32(0xdeadbeef).u32(0x11);
  auto in = r.request(144, bytes);
  EXPECT_EQ(in->unread(), 4u) << "the length, then one more word";
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144) << "268 is NetConfig's, not NetStatus's";
  in = r.request(-144, bytes);
  EXPECT_EQ(in->unread(), 8u) << "no word after a negative envelope";
  EXPECT_EQ(r.sa->lastBaseMessage().id, -144);
}

TEST(ReaderEnvelope, AnEndBeforeWhatIsReadOrPastTheRecordIsRefused) {
  Receiver r(System::netConfigFactory(Name("net")));
  // A name end of 8 lies inside the name already read.
  EXPECT_EQ(testsupport::rangeText([&] {
              r.update(144,
                       PayloadBuilder().u16(8).u16(8).i32(268).u32(0).string("h1").entityId(1, 1));
            }),
            "read past the end of the input");
  EXPECT_EQ(
      testsupport::rangeText([&] {
        r.update(144, PayloadBuilder().u16(8).u16(200).i32(268).u32(0).string("h1").entityId(1, 1));
      }),
      "read past the end of the input");
  // A length that runs past the record.
  EXPECT_EQ(
      testsupport::rangeText([&] { r.update(144, PayloadBuilder().u16(400).u16(0).i32(268)); }),
      "read past the end of the input");
  EXPECT_FALSE(r.e->hostAddr(Name("h1")));
  EXPECT_FALSE(r.applyingSet());
}

// --- The synchronisation-mode record.

TEST(ReaderSyncMode, EveryAdapterOfTheEntityUnderItsIdTakesTheMode) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  testsupport::LogPeers other;
  auto twin = other.mount(r.e);
  twin->entityIdIs(r.sa->entityId());
  testsupport::LogPeers stranger;
  auto elsewhere = stranger.mount(System::bannerConfigFactory(Name("banner")));
  elsewhere->entityIdIs(r.sa->entityId());

  r.update(135, u32(2));
  EXPECT_EQ(r.sa->syncMode(), 2u);
  EXPECT_EQ(twin->syncMode(), 2u);
  EXPECT_EQ(elsewhere->syncMode(), 0u) << "another entity under the same id";
  for (auto const& sa : {r.sa, twin}) EXPECT_FALSE(sa->vok_bitSet().bit(0x2000));
  EXPECT_EQ(r.entry->mode(), 3u);
}

// An adapter that notes its sync-mode-change bit while its mode changes.
class ModeWatcher : public System::BannerConfig::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
  void syncModeIs(SyncMode mode) override {
    bitDuring.push_back(vok_bitSet().bit(0x2000));
    VokNboAttrLogSa::syncModeIs(mode);
  }
  std::vector<bool> bitDuring;
};

TEST(ReaderSyncMode, EachAdapterHasTheModeChangeBitDuringItsOwnChangeOnly) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  testsupport::LogPeers other;
  auto watcher = Vok::adoptCreated(new ModeWatcher(Bits(writable), r.e, 1, other.out(), nullptr));
  watcher->entityIdIs(r.sa->entityId());
  r.update(135, u32(1));
  EXPECT_EQ(watcher->bitDuring, (std::vector<bool>{true}));
  EXPECT_FALSE(watcher->vok_bitSet().bit(0x2000));
  EXPECT_FALSE(r.sa->vok_bitSet().bit(0x2000));
  EXPECT_EQ(watcher->syncMode(), 1u);
}

TEST(ReaderSyncMode, AnIdWithItsLowBitClearChangesNoModeButStillSetsTheEntry) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  r.sa->entityIdIs(Vok::EntityId{4, 9});
  r.update(135, u32(2));
  EXPECT_EQ(r.sa->syncMode(), 0u);
  EXPECT_EQ(r.entry->mode(), 3u);
}

TEST(ReaderSyncMode, ModeOneUnderADirectoryPassesThreeToTheEntityEntry) {
  auto dir = Vok::makeCounted<Vok::Dir>(Name("sys"));
  Receiver r(System::bannerConfigFactory(Name("banner")));
  r.e->parentIs(dir);
  auto entry = dir->entryIs(Name("banner"), r.e);
  r.update(135, u32(1));
  EXPECT_EQ(entry->state(), 3u);
  EXPECT_EQ(r.sa->syncMode(), 1u);
  EXPECT_FALSE(r.applyingSet());

  auto stranger = dir->entryIs(Name("banner"), System::bannerConfigFactory(Name("banner")));
  r.update(135, u32(1));
  EXPECT_EQ(stranger->state(), 0u) << "the entry holds another entity";
  r.e->parentIs(nullptr);
}

TEST(ReaderSyncMode, AnUndefinedModeIsRefused) {
  Receiver r(System::bannerConfigFactory(Name("banner")));
  EXPECT_EQ(testsupport::rangeText([&] { r.update(135, u32(3)); }), "SyncMode");
  EXPECT_EQ(r.entry->modeChanges(), 0u);
}

}  // namespace
