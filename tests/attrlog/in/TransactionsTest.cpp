// The transactions of the state adapters: the FlowIn that a begin opens, the markers of a
// string in pieces, the mark-and-sweep of keyed entries, queue entries and child entities,
// the synchronisation modes that open and close them, and the adapter's construction.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Time.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"

namespace {

using namespace inputtest;
using System::NameServerId;
using Vok::Name;
using Vok::String8;

// The values that a marker carries. A begin marks what the entity holds under an id, a resent
// record takes the mark off its entry, and an end deletes what is still marked. An abort clears
// the marks and deletes nothing; its underscore keeps it apart from the C library's abort.
constexpr std::uint8_t begin = 0;
constexpr std::uint8_t abort_ = 1;
constexpr std::uint8_t end = 2;

// Adds a line such as "r:onNameServer(key)" to the log for each name server that changes, so
// deletions can be counted from the reactor's side.
class NetReactor : public testsupport::RecordingReactor<System::NetConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(NameServer, System::NameServerId)
};

struct Net : Receiver<System::NetConfig> {
  Net() : Receiver(System::netConfigFactory(Name("net"))) {
    for (std::uint8_t slot : {1, 2, 3}) {
      e->nameServerIs(NameServerId(slot), Quelm::IpAddr(0x0a000000u + slot));
    }
    written();
  }
  std::vector<int> slots() const {
    std::vector<int> s;
    for (auto it = e->nameServerIteratorConst(); !it.atEnd(); it.advance()) {
      s.push_back(it->vokHashKey().value());
    }
    // Sorting keeps the comparisons independent of the order in which the collection is iterated.
    std::sort(s.begin(), s.end());
    return s;
  }
  // Sends the slot again with the address it already has, its bytes in reverse order: slot 1 gives
  // 0x0100000a for 0x0a000001. The slot is widened before the shift by 24, since an int could not
  // hold the result for slots from 128 up.
  void resend(std::uint8_t slot) {
    update(259, PayloadBuilder().u8(slot).u32(0x0000000au | std::uint32_t{slot} << 24));
  }
};

TEST(KeyedTransaction, AnEndWithNothingResentEmptiesTheCollectionEchoingNothing) {
  Net r;
  testsupport::CallLog log;
  auto reactor = Vok::makeCounted<NetReactor>(&log, "r");
  reactor->attach(r.e);
  r.marker(259, begin);
  ASSERT_TRUE(r.flowIn()) << "a begin opens the FlowIn for any id";
  EXPECT_EQ(r.flowIn()->aid(), 259);
  // A reference of the test's own keeps the FlowIn alive after the end has taken it off the
  // adapter, so its state can still be read.
  Vok::Ptr<Vok::NboAttrLog::FlowIn> const f = r.flowIn();
  r.marker(259, end);
  EXPECT_TRUE(r.slots().empty());
  // One notification for each of the three deleted slots: the reactor hears of the sweep although
  // the log does not.
  EXPECT_EQ(log, (testsupport::CallLog(3, "r:onNameServer(key)")));
  EXPECT_TRUE(r.written().empty()) << "the deletions are not echoed";
  EXPECT_TRUE(f->handlingTransaction());
  EXPECT_FALSE(r.flowIn()) << "the end of the id it was opened for closes the FlowIn";
  EXPECT_EQ(r.sa->baseTransactions(), 2u);
  EXPECT_FALSE(r.applyingSet());
}

TEST(KeyedTransaction, OnlyWhatWasNotResentGoesAndADeletingEndWalksTwice) {
  Net r;
  std::uint32_t reads = r.e->readCount();
  r.marker(259, begin);
  EXPECT_EQ(r.e->readCount(), reads + 2) << "one pass, two readings of the stamp";
  r.resend(1);
  r.resend(3);
  // Counted afresh here, so that readings made by the two resends are not charged to the end.
  reads = r.e->readCount();
  r.marker(259, end);
  EXPECT_EQ(r.slots(), (std::vector<int>{1, 3}));
  EXPECT_EQ(r.e->readCount(), reads + 4) << "the deletion changed the stamp: a second pass";
}

TEST(KeyedTransaction, AnAbortTakesEveryMarkBackAndALaterEndSweepsNothing) {
  Net r;
  r.marker(259, begin);
  r.marker(259, abort_);
  EXPECT_EQ(r.slots(), (std::vector<int>{1, 2, 3}));
  for (auto it = r.e->nameServerIteratorConst(); !it.atEnd(); it.advance()) {
    EXPECT_FALSE(it->vokMarkedForDeletion());
  }
  // The abort has left nothing marked, so resending slot 2 alone does not condemn slots 1 and 3 at
  // the following end.
  r.resend(2);
  r.marker(259, end);
  EXPECT_EQ(r.slots(), (std::vector<int>{1, 2, 3})) << "the end closes no begin";
  // This begin marks all three slots again; the resend frees slot 2, and the end deletes 1 and 3.
  r.marker(259, begin);
  r.resend(2);
  r.marker(259, end);
  EXPECT_EQ(r.slots(), (std::vector<int>{2})) << "the end of a resend still sweeps";
}

TEST(KeyedTransaction, AnotherLogsAdapterHearsOfTheDeletionAsOfAnyOther) {
  Net r;
  testsupport::LogPeers other;
  other.mount(r.e);
  // The begin for 260 comes first, so 259 begins while a transaction for another id is already
  // under way. The sweep of 259 has to work all the same.
  r.marker(260, begin);
  r.marker(259, begin);
  r.marker(259, end);
  std::vector<std::int32_t> ids;
  for (auto const& rec : other.records()) ids.push_back(rec.attributeId);
  // A deletion is written as the negated id, once for each of the three slots. The adapter that
  // received the end writes none of them.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{-259, -259, -259}));
  EXPECT_TRUE(r.written().empty());
}

// An end after a resend of every marked entry deletes nothing and reads the entity as one pass
// does; an entry resent twice, one put back locally under its key, or a begin on another log's
// adapter of the same entity leave the end deleting exactly what is still marked.
TEST(KeyedTransaction, AnEndDeletesWhatIsStillMarkedHoweverTheResendWent) {
  struct Case {
    char const* what;
    std::vector<int> resent;
    bool putBack;      // slot 3 deleted and set again locally after the begin
    bool otherBegins;  // another log's adapter of the entity begins after the resend
    std::vector<int> left;
  };
  std::vector<Case> const cases = {
      {"everything resent", {1, 2, 3}, false, false, {1, 2, 3}},
      {"one resent twice", {1, 1, 2}, false, false, {1, 2}},
      {"one put back locally", {1, 2}, true, false, {1, 2, 3}},
      {"one put back and resent", {1, 3}, true, false, {1, 3}},
      {"another adapter's begin", {1, 2, 3}, false, true, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Net r;
    // A second adapter on the same entity. The marks sit on the entity's entries, so both adapters
    // see and set the same ones.
    Receiver other(r.e);
    r.marker(259, begin);
    // The entry that is set anew carries no mark, so slot 3 outlives the end even in the case that
    // never resends it.
    if (c.putBack) {
      r.e->nameServerDel(NameServerId(3));
      r.e->nameServerIs(NameServerId(3), Quelm::IpAddr(0x0a000003u));
    }
    for (int slot : c.resent) r.resend(static_cast<std::uint8_t>(slot));
    // This marks all three entries again after the resend had freed them, so the end on the first
    // adapter leaves nothing.
    if (c.otherBegins) other.marker(259, begin);
    std::uint32_t const reads = r.e->readCount();
    r.marker(259, end);
    EXPECT_EQ(r.slots(), c.left);
    for (auto it = r.e->nameServerIteratorConst(); !it.atEnd(); it.advance()) {
      EXPECT_EQ(it->vokMarkedForDeletion(), c.otherBegins) << it->vokHashKey().value();
    }
    // Only the first case gets here. Without a deletion the stamp stays the same and one pass is
    // enough: 2 readings, where a deleting end takes 4.
    if (c.left == std::vector<int>{1, 2, 3} && !c.putBack) {
      EXPECT_EQ(r.e->readCount(), reads + 2) << "one pass, two readings of the stamp";
    }
  }
}

TEST(QueueTransaction, AnEndAfterEveryEntryWasResentKeepsThemAllAndOneResentTwiceCountsOnce) {
  for (bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "b.org twice" : "each once");
    Receiver r(System::netConfigFactory(Name("net")));
    for (char const* d : {"a.org", "b.org", "c.org"}) r.e->domainListEnq(String8(d));
    r.written();
    r.marker(265, begin);
    r.update(265, PayloadBuilder().u32(0).piece("a.org"));
    r.update(265, PayloadBuilder().u32(1).piece("b.org"));
    // Both runs send three records, but in the second one index 1 comes twice and index 2 not at
    // all. An end that compared the number of records with the number of entries would keep c.org.
    r.update(265, twice ? PayloadBuilder().u32(1).piece("b.org")
                        : PayloadBuilder().u32(2).piece("c.org"));
    r.marker(265, end);
    std::vector<unsigned> left;
    for (auto it = r.e->domainListIteratorConst(); !it.atEnd(); it.advance()) {
      left.push_back(it->vokIndex());
      EXPECT_FALSE(it->vokMarkedForDeletion());
    }
    EXPECT_EQ(left, twice ? std::vector<unsigned>({0, 1}) : std::vector<unsigned>({0, 1, 2}));
  }
}

TEST(ChildTransaction, AChildWithoutAnAdapterOnTheLogGoesAtTheEndOfItsResendOnly) {
  Receiver r(System::netConfigFactory(Name("net")));
  // The writer mounts a new child's adapter; each is taken off the log again.
  Vok::Ptr<Vok::NboAttrLog::Out const> const log(r.peers.out().ptr());
  r.e->hostAddrIs(Name("a"))->vokNboAttrLogSaDel(log);
  r.marker(268, end);
  EXPECT_TRUE(r.e->hostAddr(Name("a"))) << "a lone end deletes no child";
  r.e->hostAddrIs(Name("b"))->vokNboAttrLogSaDel(log);
  // The begin makes the difference: the same end that spared "a" above now deletes both children
  // that have no adapter on the log.
  r.marker(268, begin);
  r.marker(268, end);
  EXPECT_FALSE(r.e->hostAddr(Name("a")));
  EXPECT_FALSE(r.e->hostAddr(Name("b")));
}

TEST(ChildTransaction, AStaleAdapterGoesWithItsChildAndAMountAgainKeepsIt) {
  Receiver r(System::netStatusFactory(Name("status")));
  auto kept = r.e->hostAddrIs(Name("kept"));
  auto gone = r.e->hostAddrIs(Name("gone"));
  // Mounting a child that is already on the log keeps its adapter and replaces the flags, which is
  // how a resent child loses its mark.
  auto mount = [&](Vok::Ptr<System::HostAddr> const& child) {
    return child->vokNboAttrLogSaIs(Bits(writable), 1, r.peers.out(), nullptr);
  };
  auto keptSa = mount(kept);
  auto goneSa = mount(gone);
  r.marker(263, begin);
  // A child is marked through bit 0x20 of its adapter, not through a mark on an entry as name
  // servers are.
  EXPECT_TRUE(keptSa->vok_bitSet().bit(0x20));
  EXPECT_TRUE(goneSa->vok_bitSet().bit(0x20));
  mount(kept);
  EXPECT_FALSE(keptSa->vok_bitSet().bit(0x20)) << "the mount replaced the notification flags";
  r.marker(263, abort_);
  EXPECT_TRUE(r.e->hostAddr(Name("gone"))) << "an abort deletes nothing";
  EXPECT_FALSE(goneSa->vok_bitSet().bit(0x20)) << "and leaves no adapter muted";
  r.marker(263, end);
  EXPECT_TRUE(r.e->hostAddr(Name("gone"))) << "nor does an end after it";
  // A fresh begin marks both adapters again. Only "kept" is mounted before the end, so only "gone"
  // is deleted.
  r.marker(263, begin);
  mount(kept);
  r.marker(263, end);
  EXPECT_TRUE(r.e->hostAddr(Name("kept")));
  EXPECT_FALSE(keptSa->vok_bitSet().bit(0x20));
  EXPECT_FALSE(r.e->hostAddr(Name("gone")));
  // The test still holds the deleted child, and can see that it has been detached from its owner.
  EXPECT_FALSE(gone->parent());
}

// --- The domain list.

TEST(QueueTransaction, EndDeletesTheMarkedEntriesByIndex) {
  Receiver r(System::netConfigFactory(Name("net")));
  for (char const* d : {"a.org", "b.org", "c.org"}) r.e->domainListEnq(String8(d));
  r.written();
  r.marker(265, begin);
  r.update(265, PayloadBuilder().u32(1).piece("b.org"));
  r.marker(265, end);
  std::vector<unsigned> left;
  for (auto it = r.e->domainListIteratorConst(); !it.atEnd(); it.advance()) {
    left.push_back(it->vokIndex());
  }
  // The remaining entry keeps index 1 after 0 and 2 are gone; entries are not renumbered.
  EXPECT_EQ(left, (std::vector<unsigned>{1}));
}

TEST(QueueTransaction, AnAbortWithAFlowInDropsThePartialEntryAndWalksNothing) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.e->domainListEnq(String8("a.org"));
  r.written();
  // Half of the hostname, 4 bytes of 8, holds a FlowIn open for id 258 when the abort for the
  // list, 265, arrives.
  r.update(258, piece(8, 0, "core"));
  ASSERT_TRUE(r.flowIn());
  r.marker(265, abort_);
  ASSERT_TRUE(r.flowIn()) << "the FlowIn stays, without its partial string";
  EXPECT_EQ(r.flowIn()->iter(), nullptr);
  EXPECT_EQ(r.flowIn()->idx(), nullptr);
  EXPECT_EQ(r.flowIn()->aid(), 0);
  EXPECT_EQ(r.sa->lastBaseTransaction().id, 265);
  EXPECT_EQ(r.e->hostname(), String8(""));
}

// --- Strings in pieces.

TEST(StringTransaction, ABeginOpensTheFlowInUnlessTheModeIsChanging) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.marker(258, begin);
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 258);
  EXPECT_EQ(r.sa->baseTransactions(), 1u);
  r.update(258, whole("core1"));
  EXPECT_EQ(r.e->hostname(), String8("core1"));
  EXPECT_FALSE(r.flowIn()) << "the string took the FlowIn with it";
  // The completed string has already closed the FlowIn, so this end finds none and is not handed
  // to the base; the count stays at the begin's 1.
  r.marker(258, end);
  EXPECT_EQ(r.sa->baseTransactions(), 1u) << "no FlowIn of its own: dropped";

  // While 0x2000 is set a begin for a string opens no FlowIn and does not reach the base either.
  r.sa->flags().bitIs(0x2000, true);
  r.marker(258, begin);
  r.sa->flags().bitIs(0x2000, false);
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.sa->baseTransactions(), 1u);
}

TEST(StringTransaction, AnEndOrAbortThrowsThePartialStringAwayAndClosesTheFlowIn) {
  for (std::uint8_t type : {abort_, end}) {
    Receiver r(System::emailConfigFactory(Name("mail")));
    r.update(259, piece(10, 0, "smtp."));
    Vok::Ptr<Vok::NboAttrLog::FlowIn> const f = r.flowIn();
    r.marker(259, type);
    // Both markers close the FlowIn, but only an end leaves it flagged as handling a transaction.
    EXPECT_EQ(f->handlingTransaction(), type == end);
    EXPECT_FALSE(r.flowIn());
    EXPECT_EQ(r.e->host(), String8(""));
    EXPECT_EQ(r.sa->lastBaseTransaction().id, 259);
    EXPECT_EQ(r.sa->lastBaseTransaction().value, type);
    r.update(259, whole("mx"));
    EXPECT_EQ(r.e->host(), String8("mx")) << "the next record starts a new string";
  }
}

TEST(StringTransaction, AMarkerForAnotherStringChangesNothingAndReachesNoBase) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.update(259, piece(10, 0, "smtp."));
  // Id 261 is not the string in progress, so all three markers are dropped before the base and the
  // 5 bytes received for 259 survive.
  for (std::uint8_t type : {begin, abort_, end}) r.marker(261, type);
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 259);
  EXPECT_EQ(r.sa->baseTransactions(), 0u);
  r.marker(259, begin);
  EXPECT_EQ(r.sa->baseTransactions(), 1u);
  // The pieces must join up: 5 bytes so far, 4 more at offset 5 and the last at offset 9 make the
  // 10 announced.
  r.update(259, piece(10, 5, "mail"));
  r.update(259, piece(10, 9, "x"));
  EXPECT_EQ(r.e->host(), String8("smtp.mailx")) << "the begin kept the piece so far";
}

TEST(StringTransaction, AScalarsFlowInClosesAtItsEndAndAStringOpensItsOwn) {
  Receiver r(System::emailConfigFactory(Name("mail")));
  r.marker(260, begin);
  ASSERT_TRUE(r.flowIn());
  Vok::Ptr<Vok::NboAttrLog::FlowIn> const f = r.flowIn();
  r.marker(260, end);
  EXPECT_TRUE(f->handlingTransaction());
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.sa->baseTransactions(), 2u);
  // The scalar's FlowIn is gone by now, so the first 3 of 6 bytes open a new one under the
  // string's own id.
  r.update(258, piece(6, 0, "noc"));
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 258);
}

TEST(ForwardingTransaction, ATypeWithoutStringsOrCollectionsOnlyHandsOn) {
  Receiver r(System::coredumpControlConfigFactory(Name("core")));
  for (std::uint8_t type : {begin, abort_, end}) r.marker(259, type);
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.sa->baseTransactions(), 3u);
}

// --- Synchronisation modes and construction.

TEST(SyncModeTransactions, ModeTwoMarksEveryCollectionAndAnotherModeSweeps) {
  Receiver r(System::netStatusFactory(Name("status")));
  r.e->nameServerIs(NameServerId(1), Quelm::IpAddr(1));
  r.e->hostnameIs(String8("core1"));
  r.e->hostAddrIs(Name("a"));
  r.written();
  // A change of mode starts transactions only on an adapter that is applying; the next test shows
  // it without this bit.
  r.sa->flags().bitIs(applying, true);
  r.sa->syncModeIs(Vok::StreamAdapter::SyncMode{2});
  EXPECT_EQ(r.sa->syncMode(), 2u);
  EXPECT_EQ(r.sa->baseTransactions(), 4u) << "259, 260, 263 and 266";
  EXPECT_EQ(r.sa->lastBaseTransaction().id, 266);
  EXPECT_TRUE(r.e->nameServerIteratorConst()->vokMarkedForDeletion());
  // The four begins share one FlowIn, which keeps the id of the first of them.
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 259);

  // Leaving mode 2 ends each transaction that it began, 4 begins and 4 ends making 8. Nothing was
  // resent in between, so the name server and the child both go.
  r.sa->syncModeIs(Vok::StreamAdapter::SyncMode{0});
  r.sa->flags().bitIs(applying, false);
  EXPECT_TRUE(r.e->nameServerIteratorConst().atEnd());
  EXPECT_FALSE(r.e->hostAddr(Name("a")));
  EXPECT_EQ(r.e->hostname(), String8("core1")) << "strings take no part";
  EXPECT_EQ(r.sa->baseTransactions(), 8u);
}

TEST(SyncModeTransactions, WithoutTheApplyingBitOrWithABusyDemuxerOnlyTheModeChanges) {
  Receiver r(System::netStatusFactory(Name("status")));
  r.sa->syncModeIs(Vok::StreamAdapter::SyncMode{2});
  EXPECT_EQ(r.sa->syncMode(), 2u);
  r.sa->flags().bitIs(applying, true);
  // The applying bit is on from here, so a busy demuxer alone holds the transactions back.
  r.demuxer().stateWordIs(2);
  r.sa->syncModeIs(Vok::StreamAdapter::SyncMode{0});
  r.sa->flags().bitIs(applying, false);
  EXPECT_EQ(r.sa->baseTransactions(), 0u);
}

TEST(SyncModeTransactions, TheSyncModeRecordResynchronisesTheReceivingAdapter) {
  Net r;
  // The record carries the mode as a u32: 2 marks the three slots, and 0 sweeps those not resent,
  // which leaves slot 2.
  r.update(135, PayloadBuilder().u32(2));
  r.resend(2);
  r.update(135, PayloadBuilder().u32(0));
  EXPECT_EQ(r.slots(), (std::vector<int>{2}));
  // The bit must be off again afterwards, because a begin for a string is ignored while it is set.
  EXPECT_FALSE(r.sa->vok_bitSet().bit(0x2000));
}

TEST(ConstructionTransactions, AnAdapterMadeWhileApplyingClosesItsCollections) {
  auto e = System::netConfigFactory(Name("net"));
  e->hostAddrIs(Name("orphan"));
  e->nameServerIs(NameServerId(1), Quelm::IpAddr(1));
  testsupport::LogPeers peers;
  // Mounting with the applying bit sends an end for the collections. No begin came before it, so
  // nothing is marked and the contents filled in above stay.
  peers.mount(e, writable | applying);
  EXPECT_TRUE(e->hostAddr(Name("orphan"))) << "an end that closes no begin deletes no child";
  EXPECT_FALSE(e->nameServerIteratorConst().atEnd()) << "an unmarked entry stays";

  auto zone = Time::Zone::configFactory(Name("tz"));
  auto sa = peers.mount(zone, writable | applying);
  EXPECT_EQ(sa->baseTransactions(), 0u) << "no collections, no transactions";
}

}  // namespace
