// The readers of the SSH status, the per-VRF status and the key-reset requests: entries keyed
// by key type (an undefined key type refused before the value, never counted), entries kept
// through a resynchronisation when resent as they stand, the tunnels and per-VRF children, and
// the envelopes that look for the children only.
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
using Vok::Name;

// The phases given to marker(): entries not received between begin and end are dropped at the end.
constexpr std::uint8_t begin = 0;
constexpr std::uint8_t end = 2;

// The rows run on one entity, so the two deletions must stay last: -258 removes the entry of key
// 4, ecdsa_nistp521, and -259 that of key 2, ed25519, both added by earlier rows. The time ends in
// .5, which a double holds exactly, so it can be compared with ==.
TEST(SshStatusReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = Mgmt::Ssh::Status;
  expectTable<X>(
      Mgmt::Ssh::statusFactory(Name("status")),
      {
          {"258 sshKeyResetProcessed", 258, PayloadBuilder().u32(4).f64(1766880000.5),
           [](X& e) { return e.sshKeyResetProcessed(KeyType::ecdsa_nistp521) == 1766880000.5; }},
          {"259 sshKeygenInProgress", 259, PayloadBuilder().u32(2).boolean(true),
           [](X& e) { return e.sshKeygenInProgress(KeyType::ed25519); }},
          {"260 enabled", 260, PayloadBuilder().boolean(true), [](X& e) { return e.enabled(); }},
          {"-258 sshKeyResetProcessed", -258, PayloadBuilder().u32(4),
           [](X& e) { return e.sshKeyResetProcessedIteratorConst().atEnd(); }},
          {"-259 sshKeygenInProgress", -259, PayloadBuilder().u32(2),
           [](X& e) { return e.sshKeygenInProgressIteratorConst().atEnd(); }},
      });
}

// Key 0 is rsa. As in the table above, the deletion proves something only because the row before
// it has added the entry.
TEST(SshConfigReqReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = Mgmt::Ssh::ConfigReq;
  expectTable<X>(Mgmt::Ssh::configReqFactory(Name("req")),
                 {
                     {"258 sshKeyResetRequest", 258, PayloadBuilder().u32(0).f64(12.5),
                      [](X& e) { return e.sshKeyResetRequest(KeyType::rsa) == 12.5; }},
                     {"-258 sshKeyResetRequest", -258, PayloadBuilder().u32(0),
                      [](X& e) { return e.sshKeyResetRequestIteratorConst().atEnd(); }},
                 });
}

// A key type above 4 in any record of the three collections, either way.
TEST(SshKeyTypeEntries, AnUndefinedKeyTypeIsRefusedBeforeItsValueAndNeverCounted) {
  // status chooses the entity, true for Status and false for ConfigReq. The id alone would not do,
  // as 258 is an entry keyed by key type in both.
  struct Case {
    bool status;
    Vok::AttributeId id;
    PayloadBuilder payload;
  };
  for (auto const& c : {Case{true, 258, PayloadBuilder().u32(5).f64(1.0)},
                        Case{true, -258, PayloadBuilder().u32(5)},
                        Case{true, 259, PayloadBuilder().u32(7).boolean(true)},
                        Case{true, -259, PayloadBuilder().u32(9)},
                        Case{false, 258, PayloadBuilder().u32(5).f64(1.0)},
                        Case{false, -258, PayloadBuilder().u32(5)}}) {
    for (bool update : {true, false}) {
      // Generic because the two receivers have different types. The version is read before the
      // record and compared after it, so an entry added, changed or removed despite the refusal
      // would show.
      auto check = [&](auto& r) {
        std::uint32_t const version = r.e->version();
        std::string const text = testsupport::rangeText([&] {
          if (update) {
            r.update(c.id, c.payload);
          } else {
            r.request(c.id, c.payload);
          }
        });
        std::string const what =
            std::string(c.status ? "Status " : "ConfigReq ") + std::to_string(c.id);
        EXPECT_EQ(text, "KeyType") << what;
        EXPECT_EQ(r.e->version(), version) << what;
        EXPECT_EQ(r.demuxer().unknownEnums(), 0u) << what;
        EXPECT_TRUE(r.written().empty()) << what << ": no writer called";
        EXPECT_FALSE(r.applyingSet()) << what;
      };
      // A new receiver for each record and each way, so the count of undefined numbers starts at
      // zero every time.
      if (c.status) {
        Receiver r(Mgmt::Ssh::statusFactory(Name("status")));
        check(r);
      } else {
        Receiver r(Mgmt::Ssh::configReqFactory(Name("req")));
        check(r);
      }
    }
  }
}

// Logs the two collections keyed by key type and the two of children. The enabled flag is not
// watched, so a change to it would leave no trace in the log.
class StatusWatcher : public testsupport::RecordingReactor<Mgmt::Ssh::Status> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(SshKeyResetProcessed, Mgmt::Ssh::KeyType)
  RECORDING_ON_COLLECTION(SshKeygenInProgress, Mgmt::Ssh::KeyType)
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(VrfStatus, Vok::Name)
};

// A receiver with the watcher already attached. log has to be declared before watcher, which is
// built with its address, and the base comes first so that e exists when the constructor attaches.
struct Status : Receiver<Mgmt::Ssh::Status> {
  testsupport::CallLog log;
  Vok::Ptr<StatusWatcher> watcher = Vok::makeCounted<StatusWatcher>(&log, "w");
  Status() : Receiver(Mgmt::Ssh::statusFactory(Name("status"))) { watcher->attach(e); }
};

TEST(SshStatusReader, AnEntryGivenItsPresentValueNotifiesNobodyYetSurvivesTheEnd) {
  Status r;
  r.e->sshKeygenInProgressIs(KeyType::rsa, true);
  r.e->sshKeygenInProgressIs(KeyType::dsa, false);
  r.log.clear();
  r.marker(259, begin);
  // 0 is rsa, which already holds true. The record changes nothing and notifies nobody, but it
  // must still count as received, or the end would remove the entry.
  r.update(259, PayloadBuilder().u32(0).boolean(true));
  EXPECT_TRUE(r.log.empty());
  r.marker(259, end);
  EXPECT_TRUE(r.e->sshKeygenInProgress(KeyType::rsa));
  // The dsa entry held false, so a getter returning a bool could not tell it from a missing one.
  // The iterator is asked instead; started at a key without an entry it may stand on another key,
  // hence the second half of the condition.
  auto it = r.e->sshKeygenInProgressIteratorConst(KeyType::dsa);
  EXPECT_TRUE(it.atEnd() || it->vokHashKey() != KeyType::dsa) << "not resent: gone";
  EXPECT_EQ(r.log, (testsupport::CallLog{"w:onSshKeygenInProgress(key)"}));
}

// The sign of the answer follows the entity and not the request: -259 is asked, but the entry for
// key 2 stands, so the answer is 259 with the key and its value.
TEST(SshStatusReader, AReadRequestOfADeletionAnswersTheKeyAndChangesNothing) {
  Status r;
  r.e->sshKeygenInProgressIs(KeyType::ed25519, true);
  r.written();
  auto in = r.request(-259, PayloadBuilder().u32(2));
  EXPECT_EQ(in->unread(), 0u);
  EXPECT_TRUE(r.e->sshKeygenInProgress(KeyType::ed25519));
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 259) << "the entry stands: its add record";
  testsupport::Payload p(records[0].payload);
  EXPECT_EQ(p.u32(), 2u);
  EXPECT_TRUE(p.boolean());
}

// The entry is created between begin and end, with nothing there beforehand. It must start without
// a deletion mark, since the end would otherwise drop an entry that has only just arrived.
TEST(SshConfigReqReader, ANewRequestIsAddedNotifiedAndUnmarked) {
  Receiver r(Mgmt::Ssh::configReqFactory(Name("req")));
  class Watcher : public testsupport::RecordingReactor<Mgmt::Ssh::ConfigReq> {
   public:
    using RecordingReactor::RecordingReactor;
    RECORDING_ON_COLLECTION(SshKeyResetRequest, Mgmt::Ssh::KeyType)
  };
  testsupport::CallLog log;
  auto watcher = Vok::makeCounted<Watcher>(&log, "w");
  watcher->attach(r.e);
  r.marker(258, begin);
  r.update(258, PayloadBuilder().u32(3).f64(99.0));
  auto it = r.e->sshKeyResetRequestIteratorConst(KeyType::ecdsa_nistp256);
  // The iterator is dereferenced next, so the test has to stop here if the entry was not added.
  ASSERT_FALSE(it.atEnd());
  EXPECT_FALSE(it->vokMarkedForDeletion());
  EXPECT_EQ(log, (testsupport::CallLog{"w:onSshKeyResetRequest(key)"}));
  r.marker(258, end);
  EXPECT_EQ(r.e->sshKeyResetRequest(KeyType::ecdsa_nistp256), 99.0);
}

TEST(SshStatusReader, ATunnelOrVrfStatusInPlaceIsConfirmedAndUnmarked) {
  for (Vok::AttributeId id : {261, 262}) {
    Status r;
    Vok::Ptr<Vok::Entity> const child = id == 261
                                            ? Vok::Ptr<Vok::Entity>(r.e->tunnelIs(Name("t1")))
                                            : Vok::Ptr<Vok::Entity>(r.e->vrfStatusIs(Name("t1")));
    child->vokMarkedForDeletionIs(true);
    // Creating the child by hand may have been logged. Once cleared, an empty log after the record
    // means that no child was created a second time.
    r.log.clear();
    r.update(id, PayloadBuilder().string("t1").entityId(0x33, 0x1));
    EXPECT_TRUE(r.log.empty()) << id << ": nothing created";
    EXPECT_FALSE(child->vokMarkedForDeletion()) << id;
    EXPECT_EQ(r.entry->mode(), 1u) << id;
    EXPECT_EQ(r.demuxer().lastEphemeralCheck().existing, child.ptr()) << id;
    EXPECT_TRUE(r.demuxer().lastEphemeralCheck().flag) << id;
    EXPECT_FALSE(r.applyingSet()) << id;
  }
}

TEST(SshStatusReader, AnEnvelopeTakesTheFirstChildIdItListsAndNeverAKeyedOne) {
  Status r;
  r.e->vrfStatusIs(Name("red"));
  // -144 listing 258 then -262: -262 is taken; the name follows at once.
  r.update(-144, PayloadBuilder().u16(12).u16(0).i32(258).i32(-262).string("red"));
  // 258 is listed first but is keyed by key type, so it is passed over, and -262 decides that the
  // name "red" belongs to a VRF status.
  EXPECT_FALSE(r.e->vrfStatus(Name("red")));
  EXPECT_EQ(r.sa->baseMessages(), 0u);
  // 144 listing 259 only: the fall-back after its length and one u32.
  auto in = r.request(144, PayloadBuilder().u16(8).u16(0).i32(259).u32(1).u32(2));
  // Of the 16 bytes, 2 + 2 + 4 + 4 = 12 are taken before the fall-back, which leaves the last u32.
  // 259 is passed over even though it is the only id listed.
  EXPECT_EQ(in->unread(), 4u);
  EXPECT_EQ(r.sa->lastBaseMessage().id, 144);
}

TEST(SshVrfStatusReader, ItsEnabledFlagAndTunnelsWithAnEnvelopeForTheTunnels) {
  auto status = Mgmt::Ssh::statusFactory(Name("status"));
  // The per-VRF status is obtained as a child of a status, and the local pointer keeps that parent
  // alive for the whole test.
  Receiver r(Vok::Ptr<Mgmt::Ssh::VrfStatus>(status->vrfStatusIs(Name("red"))));
  r.update(258, PayloadBuilder().boolean(true));
  EXPECT_TRUE(r.e->enabled());
  // Here 259 is the tunnel collection, though in the parent status it is an entry keyed by key
  // type. Which listed ids an envelope accepts therefore depends on the type that reads it.
  r.update(144, PayloadBuilder().u16(8).u16(0).i32(259).u32(0).string("t1").entityId(0x35, 0x1));
  auto t1 = r.e->tunnel(Name("t1"));
  ASSERT_TRUE(t1);
  EXPECT_EQ(t1->parent().ptr(), r.e.ptr());
  r.update(-259, PayloadBuilder().string("t1"));
  EXPECT_FALSE(r.e->tunnel(Name("t1")));
  EXPECT_EQ(r.sa->baseMessages(), 0u);
  r.request(-258, PayloadBuilder().boolean(true));
  EXPECT_EQ(r.sa->lastBaseMessage().id, -258) << "a scalar's negated id";
}

// The type has no children to look for, so 144 and -144 are ids without a case. The payload lists
// 258, which is logged here, and still all 12 bytes stay unread; the status would have taken the
// envelope's first fields before falling back.
TEST(SshConfigReqReader, HasNoEnvelope) {
  Receiver r(Mgmt::Ssh::configReqFactory(Name("req")));
  for (Vok::AttributeId id : {144, -144, 259, 136}) {
    auto in = r.request(id, PayloadBuilder().u16(8).u16(0).i32(258).u32(0));
    EXPECT_EQ(in->unread(), 12u) << id;
    EXPECT_EQ(r.sa->lastBaseMessage().id, id) << id;
  }
}

}  // namespace
