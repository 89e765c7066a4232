// The value-keyed collections, on the test owner: store and its short-cut, deletes, delete-all
// order, notification, defaults, and a throwing reactor on every collection kind.
#include <cmath>
#include <functional>
#include <limits>

#include "support/Support.h"
#include "tests/entity/CollectionFixture.h"

namespace {

using fixture::Owner;
using fixture::OwnerTest;
using fixture::Peer;
using fixture::SlotId;
using testsupport::CallLog;
using Keyed = OwnerTest;

Quelm::Ip6Addr v6(std::uint32_t low) { return Quelm::Ip6Addr(0, 0, 0, low); }

TEST_F(Keyed, AStoreInsertsThenAnEqualValueChangesNothingAndAnotherOverwritesInPlace) {
  auto r = reactor("r");
  e->addressIs(SlotId(1), Quelm::IpAddr(10));
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(log, (CallLog{"r:onAddress(1)"}));
  EXPECT_EQ(e->address(SlotId(1)), Quelm::IpAddr(10));

  log.clear();
  e->addressIs(SlotId(1), Quelm::IpAddr(10));
  EXPECT_EQ(e->version(), 1u);
  EXPECT_TRUE(log.empty());

  // An iterator standing on the entry keeps its course: the map's structure is untouched.
  auto it = e->addressIteratorConst();
  Owner::VokAddress const* member = it.ptr();
  e->addressIs(SlotId(1), Quelm::IpAddr(11));
  EXPECT_EQ(e->version(), 2u);
  EXPECT_EQ(log, (CallLog{"r:onAddress(1)"}));
  EXPECT_EQ(e->addressIteratorConst().ptr(), member);
  EXPECT_EQ(it.stamp(), e->addressIteratorConst().stamp());
  EXPECT_EQ(member->value(), Quelm::IpAddr(11));
}

TEST_F(Keyed, ReactorsSeeTheNewValueAndVersion) {
  std::vector<std::uint32_t> seen;
  auto r = reactor("r");
  r->hook = [&] { seen = {e->address(SlotId(2)).value(), e->version()}; };
  e->addressIs(SlotId(2), Quelm::IpAddr(7));
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{7, 1}));
}

TEST_F(Keyed, DeletingAnAbsentKeyChangesNothingAndAPresentOneReturnsItsValue) {
  e->addressIs(SlotId(1), Quelm::IpAddr(10));
  auto r = reactor("r");
  EXPECT_EQ(e->addressDel(SlotId(2)), Quelm::IpAddr());
  EXPECT_EQ(e->version(), 1u);
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(e->addressDel(SlotId(1)), Quelm::IpAddr(10));
  EXPECT_EQ(e->version(), 2u);
  EXPECT_EQ(log, (CallLog{"r:onAddress(1)"}));
  std::uint32_t const reads = e->readCount();
  EXPECT_EQ(e->address(SlotId(1)), Quelm::IpAddr());
  EXPECT_EQ(e->readCount(), reads + 1);
  EXPECT_TRUE(e->addressIteratorConst().atEnd());
}

// What an absent key reads and deletes as, for each value kind of the fixture; the interface
// of empty name is made through the Quelm library.
TEST_F(Keyed, AnAbsentKeyGivesTheValueDefault) {
  EXPECT_EQ(e->address(SlotId(3)), Quelm::IpAddr(0));
  EXPECT_EQ(e->addressDel(SlotId(3)), Quelm::IpAddr(0));
  EXPECT_EQ(e->peer("nobody"), Peer("", ""));
  EXPECT_EQ(e->peerDel("nobody"), Peer("", ""));
  EXPECT_EQ(e->delay(v6(1)), 0.0);
  EXPECT_EQ(e->delayDel(v6(1)), 0.0);
  EXPECT_EQ(Dovrin::KeyedDefault<Quelm::IntfId>::value(), Quelm::IntfId(Vok::String8("")));
  EXPECT_EQ(e->version(), 0u);
}

// Slots hash as themselves, mirrored: with four buckets, 1, 2 and 3 land in buckets 2, 1, 3.
TEST_F(Keyed, DeleteAllFollowsTheBucketsNotTheKeys) {
  for (unsigned char s : {1, 2, 3}) e->addressIs(SlotId(s), Quelm::IpAddr(s));
  auto r = reactor("r");
  e->addressDelAll();
  EXPECT_EQ(log, (CallLog{"r:onAddress(2)", "r:onAddress(1)", "r:onAddress(3)"}));
  EXPECT_EQ(e->version(), 6u);
  EXPECT_TRUE(e->addressIteratorConst().atEnd());

  log.clear();
  e->addressDelAll();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e->version(), 6u);
}

TEST_F(Keyed, DeletingAtAnIteratorKeepsItOnTheRemovedMember) {
  for (unsigned char s : {1, 2, 3}) e->addressIs(SlotId(s), Quelm::IpAddr(s));
  auto r = reactor("r");
  auto it = e->addressIterator();
  ASSERT_EQ(it->vokHashKey(), SlotId(2));
  EXPECT_EQ(e->addressDel(it), Quelm::IpAddr(2));
  EXPECT_EQ(it->vokHashKey(), SlotId(2));
  EXPECT_EQ(it->references(), 1u);  // the iterator's alone
  it.advance();
  EXPECT_EQ(it->vokHashKey(), SlotId(1));
  EXPECT_EQ(log, (CallLog{"r:onAddress(2)"}));

  // The same member again, now out of the map, and an iterator at its end: nothing.
  auto again = e->addressIterator();
  e->addressDel(SlotId(1));
  log.clear();
  std::uint32_t const version = e->version();
  EXPECT_EQ(e->addressDel(again), Quelm::IpAddr());
  for (; !again.atEnd(); again.advance()) {
  }
  EXPECT_EQ(e->addressDel(again), Quelm::IpAddr());
  EXPECT_EQ(e->version(), version);
  EXPECT_TRUE(log.empty());
}

TEST_F(Keyed, ANanIsAlwaysAChangeAndMinusZeroEqualsZero) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  auto r = reactor("r");
  e->delayIs(v6(1), nan);
  e->delayIs(v6(1), nan);
  EXPECT_EQ(e->version(), 2u);
  EXPECT_EQ(log, (CallLog{"r:onDelay(1)", "r:onDelay(1)"}));

  e->delayIs(v6(2), 0.0);
  log.clear();
  e->delayIs(v6(2), -0.0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(std::signbit(e->delay(v6(2))));
}

TEST_F(Keyed, AValueKeyedByItsHostIsReplacedWholeUnderThatHost) {
  auto r = reactor("r");
  e->peerIs(Peer("h", "k1"));
  log.clear();
  e->peerIs(Peer("h", "k1"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e->version(), 1u);

  e->peerIs(Peer("h", "k2"));
  EXPECT_EQ(e->version(), 2u);
  EXPECT_EQ(log, (CallLog{"r:onPeer(h)"}));
  EXPECT_EQ(e->peer("h"), Peer("h", "k2"));
  EXPECT_EQ(
      keys(e->peerIteratorConst(), [](auto const& m) { return fixture::text(m.value().key()); }),
      (std::vector<std::string>{"k2"}));
  EXPECT_EQ(e->peerDel("h"), Peer("h", "k2"));
}

// A key that lives in a member is copied before the walk: a reactor that deletes the entry
// frees the member, and the reactors after it still get a sound key.
TEST_F(Keyed, ANotificationHandsOutAKeyOfItsOwn) {
  e->delayIs(v6(9), 1.0);
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  r1->hook = [&] { e->delayDel(v6(9)); };
  Owner::VokDelay* m = e->delayIterator().ptr();
  e->delayNotify(m->vokHashKey());
  EXPECT_EQ(log, (CallLog{"r1:onDelay(9)", "r1:onDelay(9)", "r2:onDelay(9)", "r2:onDelay(9)"}));
}

TEST_F(Keyed, AReactorStoringTheKeyAgainDuringADeleteMakesANewEntry) {
  e->addressIs(SlotId(1), Quelm::IpAddr(10));
  auto r = reactor("r");
  bool once = false;
  r->hook = [&] {
    if (std::exchange(once, true)) return;
    e->addressIs(SlotId(1), Quelm::IpAddr(20));
  };
  EXPECT_EQ(e->addressDel(SlotId(1)), Quelm::IpAddr(10));
  EXPECT_EQ(e->address(SlotId(1)), Quelm::IpAddr(20));
  EXPECT_EQ(log, (CallLog{"r:onAddress(1)", "r:onAddress(1)"}));
}

TEST_F(Keyed, TheInsertionStepNeitherLooksUpNorSteps) {
  auto r = reactor("r");
  Vok::Ptr<Owner::VokAddress> m = e->newAddress(SlotId(3), Quelm::IpAddr(4));
  EXPECT_EQ(m->references(), 2u);  // the map's and ours
  EXPECT_EQ(e->address(SlotId(3)), Quelm::IpAddr(4));
  EXPECT_EQ(e->version(), 0u);
  EXPECT_TRUE(log.empty());
}

// Every operation that notifies, with the id that a throwing reactor is told; the walk goes
// on with the next reactor and the change stands.
struct Throwing {
  char const* name;
  std::function<void(Owner&)> operation;
  Vok::AttributeId id;
  char const* callback;
};

class AThrowingReactor : public ::testing::TestWithParam<Throwing> {};

TEST_P(AThrowingReactor, IsToldTheCollectionsIdAndTheWalkGoesOn) {
  CallLog log;
  auto e = Dovrin::newEntity<Owner>("e");
  auto r1 = Vok::adoptCreated(new fixture::Recorder(&log, "r1"));
  auto r2 = Vok::adoptCreated(new fixture::Recorder(&log, "r2"));
  r1->attach(e, true);
  r2->attach(e, true);
  r1->throws = true;
  EXPECT_NO_THROW(GetParam().operation(*e));
  std::string const cb = GetParam().callback;
  EXPECT_EQ(log,
            (CallLog{"r1:" + cb, "r1:exception " + std::to_string(GetParam().id), "r2:" + cb}));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AThrowingReactor,
    ::testing::Values(
        Throwing{"Keyed", [](Owner& o) { o.addressIs(SlotId(1), Quelm::IpAddr(1)); }, 259,
                 "onAddress(1)"},
        Throwing{"SelfKeyed", [](Owner& o) { o.peerIs(Peer("h", "k")); }, 260, "onPeer(h)"},
        Throwing{"ByReference", [](Owner& o) { o.delayIs(v6(4), 2.0); }, 261, "onDelay(4)"},
        Throwing{"Child", [](Owner& o) { o.partIs("p"); }, 262, "onPart(p)"},
        Throwing{"OtherChild", [](Owner& o) { o.spareIs("s"); }, 263, "onSpare(s)"},
        Throwing{"SingleChild", [](Owner& o) { o.aclIs("a"); }, 264, "onAcl"},
        Throwing{"Queue", [](Owner& o) { o.entryEnq("t"); }, 266, "onEntry(0)"},
        Throwing{"QueueMetadata", [](Owner& o) { o.entryMetadataIs(Owner::EntryMetadata(0, 0)); },
                 265, "onEntryMetadata"}),
    [](auto const& info) { return info.param.name; });

}  // namespace
