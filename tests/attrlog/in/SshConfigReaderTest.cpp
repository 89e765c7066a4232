// The reader of the SSH configuration, the one type with every kind of attribute: each logged
// id from its record, the port and known-host refusals, the guarded enumerations, the four
// algorithm lists in pieces sharing one FlowIn, known hosts kept through a resynchronisation,
// the tunnels and per-VRF children, the single child and the envelope.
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
using X = Mgmt::Ssh::Config;

// The text expected for a port above the maximum. It names the bounds without their values; the
// port test supplies them, with 32767 accepted and 32768 refused.
constexpr char portRefusal[] =
    "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed";
// The phases given to marker(): a known host that is not received between begin and end is dropped
// at the end.
constexpr std::uint8_t begin = 0;
constexpr std::uint8_t end = 2;

// An add record of a known host, in the order it is read: host, key type, public key. The type is
// a plain number so that a test can send one that KeyType does not define, such as 9. The delete
// record carries the host alone.
PayloadBuilder host(std::string const& h, std::uint32_t type, std::string const& key) {
  return PayloadBuilder().string(h).u32(type).string(key);
}

// A new configuration at each call, holding what the factory gives it. Several tests rely on that,
// comparing a list with its value before any record arrived.
Vok::Ptr<X> config() { return Mgmt::Ssh::configFactory(Name("ssh")); }

TEST(SshConfigReader, EachValueAndKeyedIdAsTheRecordTableGivesIt) {
  // What the 271 row must produce: the type sent as 2 is ed25519. The row's predicate captures
  // this object by reference, so it has to live until the table has been run.
  KnownHost const h1(String8("h1"), KeyType::ed25519, String8("AAAAC3Nz"));
  // Each row has a label, an id, a payload and a predicate on the entity. One entity serves the
  // whole table, so the -271 row must stay after the 271 row, whose host it deletes. The ids
  // skipped between 258 and 287 are the children 270, 278 and 287, tested further down, and the
  // constants from 261 to 285 that have no case.
  expectTable<X>(
      config(),
      {
          {"258 idleTimeout", 258, PayloadBuilder().f64(900.0),
           [](X& e) { return e.idleTimeout() == Mgmt::SessionTimeout::IdleSessionTimeout(900.0); }},
          {"259 successfulLoginTimeout", 259, PayloadBuilder().f64(30.0),
           [](X& e) {
             return e.successfulLoginTimeout() ==
                    Mgmt::SessionTimeout::SuccessfulLoginTimeout(30.0);
           }},
          {"260 authenticationMode", 260, PayloadBuilder().u32(0),
           [](X& e) { return e.authenticationMode() == Mgmt::Ssh::AuthenticationMode::password; }},
          {"262 cipher", 262, whole("aes256-ctr"), [](X& e) { return e.cipher() == "aes256-ctr"; }},
          {"264 kex", 264, whole("curve25519-sha256"),
           [](X& e) { return e.kex() == "curve25519-sha256"; }},
          {"266 mac", 266, whole("hmac-sha2-512"), [](X& e) { return e.mac() == "hmac-sha2-512"; }},
          {"268 hostkey", 268, whole("rsa"), [](X& e) { return e.hostkey() == "rsa"; }},
          {"269 fipsRestrictions", 269, PayloadBuilder().boolean(true),
           [](X& e) { return e.fipsRestrictions(); }},
          {"271 knownHost", 271, host("h1", 2, "AAAAC3Nz"),
           [&](X& e) { return e.knownHost(String8("h1")) == h1; }},
          {"272 enforceCheckHostKeys", 272, PayloadBuilder().boolean(true),
           [](X& e) { return e.enforceCheckHostKeys(); }},
          {"273 serverPort", 273, PayloadBuilder().u16(2222),
           [](X& e) { return e.serverPort() == Mgmt::Ssh::ServerPort(2222); }},
          {"275 serverState", 275, PayloadBuilder().u32(0),
           [](X& e) { return e.serverState() == System::ServerState::disabled; }},
          {"277 logLevel", 277, PayloadBuilder().u32(8),
           [](X& e) { return e.logLevel() == Mgmt::Ssh::LogLevel::debug3; }},
          {"280 permitEmptyPasswords", 280, PayloadBuilder().u32(2),
           [](X& e) { return e.permitEmptyPasswords() == Mgmt::Ssh::PermitEmptyPasswords::deny; }},
          {"282 rekeyDataAmount", 282, PayloadBuilder().u32(512),
           [](X& e) { return e.rekeyDataAmount() == 512u; }},
          {"284 rekeyDataUnit", 284, PayloadBuilder().u32(0),
           [](X& e) { return e.rekeyDataUnit() == Mgmt::Ssh::RekeyUnit::kbytes; }},
          {"286 dscpValue", 286, PayloadBuilder().u32(46),
           [](X& e) { return e.dscpValue() == 46u; }},
          {"-271 knownHost", -271, PayloadBuilder().string("h1"),
           [](X& e) { return e.knownHostIteratorConst().atEnd(); }},
      });
}

TEST(SshConfigReader, ThePortIsCheckedInBothWaysBeforeAnythingIsAppliedOrAnswered) {
  Receiver r(config());
  struct Case {
    std::uint16_t port;
    // Empty for a port that must be accepted; the loop chooses its branch by the first character.
    char const* refusal;
  };
  for (Case c :
       {Case{32767, ""}, Case{0, ""}, Case{32768, portRefusal}, Case{65535, portRefusal}}) {
    // The receiver is shared by the cases, so each starts again from 2200. Without this, the case
    // of 32768 would follow 0 and the value expected after its refusal would be wrong.
    r.update(273, PayloadBuilder().u16(2200));
    // Read between the 2200 and the case's own port, so that a difference later can come only from
    // the records under test.
    std::uint32_t const version = r.e->version();
    std::string const update =
        testsupport::rangeText([&] { r.update(273, PayloadBuilder().u16(c.port)); });
    std::string const request =
        testsupport::rangeText([&] { r.request(273, PayloadBuilder().u16(c.port)); });
    // Taken once, after both calls. An accepted update writes nothing, so an accepted port leaves
    // exactly one record, the request's answer, and a refused port leaves none.
    auto const written = r.written();
    if (*c.refusal) {
      EXPECT_EQ(update, c.refusal) << c.port;
      EXPECT_EQ(request, c.refusal) << c.port;
      EXPECT_EQ(r.e->serverPort(), Mgmt::Ssh::ServerPort(2200)) << c.port;
      EXPECT_EQ(r.e->version(), version) << c.port;
      EXPECT_TRUE(written.empty()) << c.port << ": nothing answered";
    } else {
      // What rangeText returns when the closure runs through without a refusal.
      EXPECT_EQ(update, "(no refusal)") << c.port;
      EXPECT_EQ(request, "(no refusal)") << c.port;
      EXPECT_EQ(r.e->serverPort(), Mgmt::Ssh::ServerPort(c.port)) << c.port;
      ASSERT_EQ(written.size(), 1u) << c.port << ": the request's answer";
      EXPECT_EQ(testsupport::Payload(written[0].payload).u16(), c.port);
    }
    // Checked in both branches, since a refusal leaves the update early and the flag must not stay
    // up behind it.
    EXPECT_FALSE(r.applyingSet()) << c.port;
  }
}

// Unlike the port, an enumeration out of range is not refused. The request raises the count to 1
// and is answered with the stored value; the update raises it to 2 and stores the number as
// received. Checking after each record shows that neither is counted twice.
TEST(SshConfigReader, EachEnumerationCountsAnUndefinedNumberOnceInEitherWay) {
  struct Case {
    Vok::AttributeId id;
    // A number outside this attribute's enumeration. It differs by attribute: logLevel needs 9,
    // because 8 is debug3, while 3 is enough for permitEmptyPasswords, where 2 is deny.
    std::uint32_t undefined;
    // Reads the attribute back as a number, which lets one field serve five enumerations and lets
    // a value without an enumerator be compared.
    std::function<std::uint32_t(X&)> stored;
  };
  for (auto const& c : {
           Case{260, 5, [](X& e) { return static_cast<std::uint32_t>(e.authenticationMode()); }},
           Case{275, 3, [](X& e) { return static_cast<std::uint32_t>(e.serverState()); }},
           Case{277, 9, [](X& e) { return static_cast<std::uint32_t>(e.logLevel()); }},
           Case{280, 3, [](X& e) { return static_cast<std::uint32_t>(e.permitEmptyPasswords()); }},
           Case{284, 3, [](X& e) { return static_cast<std::uint32_t>(e.rekeyDataUnit()); }},
       }) {
    // A new receiver for each case, so the counts of 1 and 2 start from zero.
    Receiver r(config());
    std::uint32_t const before = c.stored(*r.e);
    r.request(c.id, PayloadBuilder().u32(c.undefined));
    EXPECT_EQ(r.demuxer().unknownEnums(), 1u) << c.id;
    EXPECT_EQ(c.stored(*r.e), before) << c.id << ": a request stores nothing";
    auto const answer = r.written();
    ASSERT_EQ(answer.size(), 1u) << c.id;
    EXPECT_EQ(testsupport::Payload(answer[0].payload).u32(), before) << c.id;

    r.update(c.id, PayloadBuilder().u32(c.undefined));
    EXPECT_EQ(r.demuxer().unknownEnums(), 2u) << c.id;
    EXPECT_EQ(c.stored(*r.e), c.undefined) << c.id << ": kept as received";
    EXPECT_TRUE(r.written().empty()) << c.id;
  }
}

// --- The algorithm lists.

class Watcher : public testsupport::RecordingReactor<X> {
 public:
  using RecordingReactor::RecordingReactor;
  // These lines decide what the log holds: a plain attribute leaves an entry such as "w:onCipher",
  // a collection one such as "w:onKnownHost(key)". The "w" is the tag given when the watcher is
  // built.
  RECORDING_ON(Cipher)
  RECORDING_ON(Kex)
  RECORDING_ON(Mac)
  RECORDING_ON(Hostkey)
  RECORDING_ON_COLLECTION(KnownHost, Vok::String8)
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(VrfConfig, Vok::Name)
  RECORDING_ON(ServiceAclTypeVrfMap)
};

// A receiver whose entity is watched from the start. The order matters: the base is built first,
// so e exists when the constructor attaches the watcher, and log is declared before watcher, which
// is built with its address and is destroyed before it.
struct Ssh : Receiver<X> {
  testsupport::CallLog log;
  Vok::Ptr<Watcher> watcher = Vok::makeCounted<Watcher>(&log, "w");
  Ssh() : Receiver(config()) { watcher->attach(e); }
};

// A payload without a byte is a complete value here, not a piece to wait for. The one log entry
// shows that the setter ran, and no FlowIn may be left open behind it.
TEST(SshConfigReader, AListOfSizeZeroWithoutAFlowInIsTheEmptyString) {
  Ssh r;
  r.update(262, PayloadBuilder());
  EXPECT_EQ(r.e->cipher(), "");
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onCipher"}));
  EXPECT_EQ(r.entry->mode(), 1u);
}

// Each piece gives the total size and its own offset. "curve2" fills bytes 0 to 5 of 17 and the
// entity keeps its old value; "5519-sha256" starts at 6 and adds 11, which makes 17, so the whole
// text is set with a single notification.
TEST(SshConfigReader, AListInTwoPiecesIsSetOnceWhole) {
  Ssh r;
  String8 const before = r.e->kex();
  r.update(264, piece(17, 0, "curve2"));
  EXPECT_EQ(r.e->kex(), before);
  EXPECT_TRUE(r.log.empty());
  // The partial text is held in the FlowIn, marked with the id of its list. It must exist before
  // aid() is read through it, hence the ASSERT.
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 264);
  r.update(264, piece(17, 6, "5519-sha256"));
  EXPECT_EQ(r.e->kex(), "curve25519-sha256");
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onKex"}));
  EXPECT_FALSE(r.flowIn());
  EXPECT_TRUE(r.written().empty());
}

// By size and offset alone the second piece would fit: both give a total of 10, and "aes12" ends
// at 5, where "8-ctr" starts. Only the attribute id keeps cipher text out of kex, so the piece
// must be refused.
TEST(SshConfigReader, APieceOfOneListNeverJoinsThePartialOneOfAnother) {
  Ssh r;
  String8 const cipher = r.e->cipher();
  String8 const kex = r.e->kex();
  r.update(262, piece(10, 0, "aes12"));
  EXPECT_EQ(testsupport::rangeText([&] { r.update(264, piece(10, 5, "8-ctr")); }),
            "string piece out of order");
  EXPECT_EQ(r.e->kex(), kex);
  EXPECT_EQ(r.e->cipher(), cipher);
  EXPECT_TRUE(r.log.empty()) << "no setter ran";
  // The same piece under its own id still completes the text, 5 + 5 = 10, which shows that the
  // refusal left the partial cipher as it was.
  r.update(262, piece(10, 5, "8-ctr"));
  EXPECT_EQ(r.e->cipher(), "aes128-ctr");
  EXPECT_FALSE(r.flowIn());
}

// A list differs here from a scalar or a known host, whose request reads the value: all the bytes
// of the piece stay unread. The answer is the list the entity holds, not the "dsa" received.
TEST(SshConfigReader, AReadRequestForAListReadsNothingAndAnswersThroughTheReactor) {
  Ssh r;
  auto in = r.request(268, whole("dsa"));
  EXPECT_EQ(in->unread(), whole("dsa").payload().size());
  EXPECT_EQ(r.e->hostkey(), "ed25519 rsa ecdsa-nistp521");
  EXPECT_EQ(r.entry->mode(), 1u);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 268);
  // The answer to a list has the form of a piece, so it is read with piece() and not with
  // string().
  auto const p = testsupport::Payload(records[0].payload).piece();
  EXPECT_EQ(p.bytes, "ed25519 rsa ecdsa-nistp521");
  EXPECT_TRUE(r.log.empty());
}

// --- Known hosts.

TEST(SshConfigReader, AKnownHostResentAsItStandsSurvivesTheEndOfAResynchronisation) {
  Ssh r;
  r.e->knownHostIs(KnownHost(String8("a"), KeyType::rsa, String8("k1")));
  r.e->knownHostIs(KnownHost(String8("b"), KeyType::dsa, String8("k2")));
  // Takes away the records of the two hosts set by hand; the log is cleared for the same reason,
  // so that the checks below see the effect of the received records only.
  r.written();
  r.log.clear();
  std::uint32_t const version = r.e->version();
  r.marker(271, begin);
  // 0 is rsa, so this equals the host already stored. Nothing changes and nobody is notified, yet
  // the host must count as received, or the end would remove it like "b".
  r.update(271, host("a", 0, "k1"));
  EXPECT_EQ(r.e->version(), version) << "equal: nothing changes";
  EXPECT_TRUE(r.log.empty());
  r.marker(271, end);
  EXPECT_EQ(r.e->knownHost(String8("a")).publicKey(), "k1");
  // A host without an entry reads as a default KnownHost, which is how its absence is recognised.
  EXPECT_EQ(r.e->knownHost(String8("b")), KnownHost()) << "not resent: gone";
  // The one entry comes from the removal of "b" at the end; "a" leaves none.
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onKnownHost(key)"}));
}

// The key type is part of the value here, the host being the key, and still it is refused like an
// undefined key rather than counted and kept like the plain enumerations. The stored host must
// come through untouched.
TEST(SshConfigReader, AnUndefinedKeyTypeIsRefusedUncountedInBothWays) {
  for (bool update : {true, false}) {
    Ssh r;
    r.e->knownHostIs(KnownHost(String8("a"), KeyType::rsa, String8("k1")));
    r.written();
    r.log.clear();
    std::string const text = testsupport::rangeText([&] {
      if (update) {
        r.update(271, host("a", 9, "k2"));
      } else {
        r.request(271, host("a", 9, "k2"));
      }
    });
    EXPECT_EQ(text, "KeyType") << update;
    EXPECT_EQ(r.e->knownHost(String8("a")).publicKey(), "k1") << update;
    EXPECT_EQ(r.demuxer().unknownEnums(), 0u) << update;
    EXPECT_TRUE(r.written().empty()) << update;
    EXPECT_TRUE(r.log.empty()) << update;
    EXPECT_FALSE(r.applyingSet()) << update;
  }
}

// The entry is looked up by its host alone. The received type 0 and key "other" are read but play
// no part: the answer carries the stored type 3, ecdsa_nistp256, and "k1". "gone" has no entry, so
// its answer is a deletion that carries only the host.
TEST(SshConfigReader, AKnownHostRequestAnswersByItsHost) {
  Ssh r;
  r.e->knownHostIs(KnownHost(String8("a"), KeyType::ecdsa_nistp256, String8("k1")));
  r.written();
  auto in = r.request(271, host("a", 0, "other"));
  EXPECT_EQ(in->unread(), 0u) << "the whole value is read";
  r.request(-271, PayloadBuilder().string("gone"));
  EXPECT_EQ(r.e->knownHost(String8("a")).publicKey(), "k1");
  auto records = r.written();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].attributeId, 271);
  testsupport::Payload add(records[0].payload);
  EXPECT_EQ(add.string(), "a");
  EXPECT_EQ(add.u32(), 3u);
  EXPECT_EQ(add.string(), "k1");
  EXPECT_EQ(records[1].attributeId, -271);
  EXPECT_EQ(testsupport::Payload(records[1].payload).string(), "gone");
}

// --- Children.

// Counts the writers of the children that the reader calls itself, through the virtual table;
// the entity's notifications reach the adapter's own writers, bound statically.
class CountingAdapter : public X::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
  // Notes the call and then hands it on to the base, so the adapter still does its own work while
  // being counted.
  void onTunnel(Vok::Name name) override {
    called.push_back("tunnel " + std::string(name.view()));
    VokNboAttrLogSa::onTunnel(name);
  }
  void onVrfConfig(Vok::Name name) override {
    called.push_back("vrfConfig " + std::string(name.view()));
    VokNboAttrLogSa::onVrfConfig(name);
  }
  // The writers in the order called, each as its name and the child's, such as "tunnel red".
  std::vector<std::string> called;
};

// A record for a child that already exists must not make another. The reader keeps the child,
// clears its deletion mark and calls the adapter's writer once, which the counting adapter can see
// because that call is virtual.
TEST(SshConfigReader, AChildInPlaceIsConfirmedThroughTheAdaptersOwnWriter) {
  struct Case {
    Vok::AttributeId id;
    char const* writer;
  };
  for (Case c : {Case{270, "tunnel red"}, Case{278, "vrfConfig red"}}) {
    // The empty type_identity object carries the adapter's type, since template arguments of a
    // constructor cannot be written out in a call and have to be deduced.
    Receiver r(config(), std::type_identity<CountingAdapter>{});
    // Both branches are converted to a pointer to Entity because the two kinds of child have
    // different types and the conditional needs a common one.
    Vok::Ptr<Vok::Entity> const child = c.id == 270
                                            ? Vok::Ptr<Vok::Entity>(r.e->tunnelIs(Name("red")))
                                            : Vok::Ptr<Vok::Entity>(r.e->vrfConfigIs(Name("red")));
    // The mark is set by hand, without a marker, so that clearing it can be put down to the record
    // that follows.
    child->vokMarkedForDeletionIs(true);
    r.update(c.id, PayloadBuilder().string("red").entityId(0x91, 0x3));
    Vok::Ptr<Vok::Entity> const now = c.id == 270
                                          ? Vok::Ptr<Vok::Entity>(r.e->tunnel(Name("red")))
                                          : Vok::Ptr<Vok::Entity>(r.e->vrfConfig(Name("red")));
    EXPECT_EQ(now, child) << c.id << ": nothing created";
    EXPECT_EQ(r.adapter<CountingAdapter>().called, (std::vector<std::string>{c.writer})) << c.id;
    EXPECT_FALSE(child->vokMarkedForDeletion()) << c.id;
    EXPECT_EQ(r.entry->mode(), 1u) << c.id;
    // The check must be handed both the child found and the id received with it, although nothing
    // is created under that id.
    EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, child.ptr()) << c.id;
    EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x91, 0x3})) << c.id;
    EXPECT_TRUE(r.demuxer().lastEphemeralCheck().flag) << c.id;
    EXPECT_FALSE(r.applyingSet()) << c.id;
  }
}

// The counterpart of the test above: with no child in place, creating it notifies the adapter and
// this mounts the child. If the reader called the writer as well, called would no longer be empty.
TEST(SshConfigReader, ANewChildIsMountedByTheNotificationAloneAndWritesNothing) {
  for (Vok::AttributeId id : {270, 278}) {
    Receiver r(config(), std::type_identity<CountingAdapter>{});
    r.update(id, PayloadBuilder().string("new").entityId(0x95, 0x3));
    Vok::Ptr<Vok::Entity> const child = id == 270
                                            ? Vok::Ptr<Vok::Entity>(r.e->tunnel(Name("new")))
                                            : Vok::Ptr<Vok::Entity>(r.e->vrfConfig(Name("new")));
    ASSERT_TRUE(child) << id;
    EXPECT_TRUE(r.adapter<CountingAdapter>().called.empty()) << id << ": not by the reader";
    // Asks the child for its adapter on the same output log that the parent is written to; one is
    // there only if the child has been mounted.
    EXPECT_TRUE(child->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(r.peers.out().ptr())))
        << id << ": mounted on the parent's log";
    EXPECT_TRUE(r.written().empty()) << id;
    EXPECT_EQ(r.entry->mode(), 1u) << id;
    EXPECT_FALSE(r.applyingSet()) << id;
  }
}

TEST(SshConfigReader, ANewChildIsMadeUnderTheReceivedEntityIdAndADeleteRemovesIt) {
  Ssh r;
  auto constrainer = Vok::makeCounted<Vok::MsgChannel::Constrainer>();
  Vok::MsgChannel::constrainerIs(constrainer);
  std::vector<Vok::EntityId> lent;
  // Runs inside the watcher's notifications, while the child is being created. This is where the
  // test can see the received id on loan; it would be missed after update() has returned.
  r.watcher->hook = [&] { lent.push_back(constrainer->deserializingEid()); };
  r.update(270, PayloadBuilder().string("t1").entityId(0x21, 0x5));
  r.update(278, PayloadBuilder().string("blue").entityId(0x23, 0x5));
  // Taken out again before the first ASSERT, which could end the test early and leave the
  // constrainer installed for the tests that follow.
  Vok::MsgChannel::constrainerIs(nullptr);
  ASSERT_TRUE(r.e->tunnel(Name("t1")));
  ASSERT_TRUE(r.e->vrfConfig(Name("blue")));
  EXPECT_EQ(r.e->tunnel(Name("t1"))->parent().ptr(), r.e.ptr());
  // Compared before the deletions below, whose notifications could run the hook again and lengthen
  // the list.
  EXPECT_EQ(lent, (std::vector<Vok::EntityId>{{0x21, 0x5}, {0x23, 0x5}}));
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onTunnel(key)", "w:onVrfConfig(key)"}));
  EXPECT_EQ(r.entry->mode(), 1u);

  r.update(-270, PayloadBuilder().string("t1"));
  r.update(-278, PayloadBuilder().string("blue"));
  // No child has this name. The two creations and the two real deletions make the four entries
  // expected in the log, so this record must add none.
  r.update(-278, PayloadBuilder().string("none"));
  EXPECT_FALSE(r.e->tunnel(Name("t1")));
  EXPECT_FALSE(r.e->vrfConfig(Name("blue")));
  EXPECT_EQ(r.log.size(), 4u) << "a missing child notifies nobody";
  EXPECT_FALSE(r.applyingSet());
}

// With a single child there is no key to delete by: 287 brings a name and an entity id, while -287
// has an empty payload. The notifications carry no "(key)" for the same reason.
TEST(SshConfigReader, TheSingleChildIsMadeByNameAndItsDeletionCarriesNothing) {
  Ssh r;
  r.update(287, PayloadBuilder().string("acl").entityId(0x41, 0x1));
  // Holding this pointer keeps the child alive after its removal, so the test can still ask it for
  // its parent and find none.
  auto child = r.e->serviceAclTypeVrfMap();
  ASSERT_TRUE(child);
  EXPECT_EQ(child->name(), "acl");
  EXPECT_EQ(child->parent().ptr(), r.e.ptr());
  EXPECT_EQ(r.entry->mode(), 1u);
  r.update(-287, PayloadBuilder());
  EXPECT_FALSE(r.e->serviceAclTypeVrfMap());
  EXPECT_FALSE(child->parent());
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onServiceAclTypeVrfMap", "w:onServiceAclTypeVrfMap"}));
  EXPECT_FALSE(r.applyingSet());
}

// --- The envelope and the framework's ids.

TEST(SshConfigReader, AnEnvelopesNameEndIsSkippedToBeforeTheEntityIdIsLookedAt) {
  Ssh r;
  // Length 12 (two ids), then the u32 after a positive id; name "blue" ends at 24, name end 28.
  r.update(144, PayloadBuilder()
                    .u16(12)
                    .u16(28)
                    .i32(271)
                    .i32(278)
                    .u32(0)
                    .string("blue")
                    .u32(0xdeadbeef)
                    .entityId(0x61, 0x2));
  ASSERT_TRUE(r.e->vrfConfig(Name("blue"))) << "271 is not looked for; 278 is";
  // The length, the name end, two ids and the u32 take 16 bytes and the name 8, so the filler lies
  // from 24 to 28. Without the skip to 28, 0xdeadbeef would be taken for the start of the entity
  // id.
  EXPECT_EQ(r.demuxer().lastEphemeralCheck().entityId, (Vok::EntityId{0x61, 0x2}));
  // Zero shows that the reader dealt with the envelope itself and did not also pass it on.
  EXPECT_EQ(r.sa->baseMessages(), 0u);
}

// The constants lie among the logged ids, so a range check on the id would not be enough to tell
// them apart. Negated ids have a case only for keyed attributes and children: -271 deletes a host,
// while -273 and -262 go to the framework with their four bytes unread.
TEST(SshConfigReader, IdsWithoutACaseGoToTheFramework) {
  Receiver r(config());
  struct Case {
    Vok::AttributeId id;
    char const* why;
  };
  for (Case c :
       {Case{261, "cipherDefault"}, Case{263, "kexDefault"}, Case{265, "macDefault"},
        Case{267, "hostkeyDefault"}, Case{274, "serverStateDefault"}, Case{276, "logLevelDefault"},
        Case{279, "permitEmptyPasswordsDefault"}, Case{281, "rekeyDataAmountDefault"},
        Case{283, "rekeyDataUnitDefault"}, Case{285, "dscpValueDefault"},
        Case{-273, "a scalar's negated id"}, Case{-262, "a string's negated id"},
        Case{288, "past the last attribute"}, Case{136, "an orphan"}}) {
    auto in = r.request(c.id, PayloadBuilder().u32(1));
    EXPECT_EQ(in->unread(), 4u) << c.why;
    EXPECT_EQ(r.sa->lastBaseMessage().id, c.id) << c.why;
  }
  // An envelope that lists only the known hosts: its length, one u32, then the fall-back.
  auto in = r.request(144, PayloadBuilder().u16(8).u16(0).i32(271).u32(7).u32(0xaa));
  // Of the 16 bytes, the envelope takes its two u16, one id and one u32, 2 + 2 + 4 + 4 = 12,
  // before falling back. The last u32 is left, whereas an id without a case leaves everything
  // unread.
  EXPECT_EQ(in->unread(), 4u);
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144);
  EXPECT_TRUE(r.written().empty());
}

}  // namespace
