// The keyed collection writers: a changed key becomes its add or delete record at once, or is
// owed in the FlowOut's map of the collection; the whole-collection writer resends the whole
// collection inside a transaction when it is owed, resumes a resend where it stopped, and then
// writes the owed keys with their values of the moment.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
// The record kind that said() reads as a transaction marker instead of an add or a delete.
constexpr std::uint32_t markerKind = 0x98;
// Set once the collection is synced, clear while a whole resend is owed; the tests read it to see
// whether a resend has finished.
constexpr std::uint32_t ipAddrSynced = g::dirtyBit("System::HostAddr", "ipAddr");

// Takes the left side by value and appends to that copy, so the caller's bytes stay as they were.
Bytes operator+(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Low byte first: 0x0a000001 becomes 1, 0, 0, 10.
Bytes address(Quelm::IpAddr a) {
  std::uint32_t const v = a.value();
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// What a record says, briefly: "+258 <payload>", "-258 <payload>", "begin 258", "end 258".
std::vector<std::string> said(std::vector<testsupport::LogRecord> const& records) {
  std::vector<std::string> out;
  for (auto const& r : records) {
    if (r.kind == markerKind) {
      testsupport::Payload p(r.payload);
      // A marker's payload is a type byte, 0 for begin, 1 for abort and 2 for end, then a 32-bit
      // word. The collection it belongs to is in the record's attribute id.
      std::uint8_t const type = p.u8();
      EXPECT_EQ(p.u32(), 0u) << "the third argument is always 0";
      char const* names[] = {"begin ", "abort ", "end "};
      out.push_back(names[type] + std::to_string(r.attributeId));
      continue;
    }
    // A delete has a negative id, whose minus sign to_string already writes, so just the plus has
    // to be added.
    std::string s = (r.attributeId > 0 ? "+" : "") + std::to_string(r.attributeId);
    for (std::uint8_t b : r.payload) s += " " + std::to_string(b);
    out.push_back(s);
  }
  return out;
}

// The value is the last byte, after the key: add(a1, true) is "+258 1 0 0 10 1".
std::string add(Quelm::IpAddr a, bool v) {
  std::string s = "+258";
  for (std::uint8_t b : address(a)) s += " " + std::to_string(b);
  return s + (v ? " 1" : " 0");
}
std::string del(Quelm::IpAddr a) {
  std::string s = "-258";
  for (std::uint8_t b : address(a)) s += " " + std::to_string(b);
  return s;
}

// The entity is made by its member initialiser and mounted in the constructor's body, when peers
// is ready. bits is the mode word given to the mount; tests add to writable to change how the
// adapter behaves.
struct Host {
  testsupport::LogPeers peers;
  Vok::Ptr<System::HostAddr> e = Dovrin::newEntity<System::HostAddr>(Vok::Name("h"));
  Vok::Ptr<System::HostAddr::VokNboAttrLogSa> sa;
  explicit Host(std::uint32_t bits = writable) { sa = peers.mount(e, bits); }
  // A FlowOut owing from start, as the framework makes one for a resynchronisation.
  void owe(Vok::AttributeId start) {
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(sa, none, false, start);
  }
  // One flow-out step at ipAddr.
  bool flowStep() {
    // Needs a FlowOut to be there already, from owe() or from a change that found no room. The
    // attribute id must be 258, or the writer leaves the owed keys alone. The result is true when
    // nothing of the collection is left to write, false when the step stopped early.
    Anchor flowing(sa, true);
    sa->flowOut()->attrIdIs(258);
    return sa->vokHandleIpAddrSerializeColl();
  }
  // The collection's own iteration order, which a resend follows; tests take their expected lines
  // from it instead of assuming a1, a2, a3.
  std::vector<Quelm::IpAddr> order() {
    std::vector<Quelm::IpAddr> o;
    for (auto it = e->ipAddrIteratorConst(); !it.atEnd(); it.advance())
      o.push_back(it->vokHashKey());
    return o;
  }
  std::size_t owed() {
    return sa->flowOut()->dirtyKeyState(Dovrin::attrlog::IdTag<258>()).map().count();
  }
};

Quelm::IpAddr const a1(0x0a000001), a2(0x0a000002), a3(0x0a000003);

// With room in the log changes are not merged: three changes to one key give three records, the
// overtaken first value included.
TEST(KeyedWriters, AChangedKeyIsItsAddOrDeleteRecordAtOnce) {
  Host h;
  h.e->ipAddrIs(a1, true);
  h.e->ipAddrIs(a1, false);
  h.e->ipAddrDel(a1);
  EXPECT_EQ(said(h.peers.records()),
            (std::vector<std::string>{add(a1, true), add(a1, false), del(a1)}));

  testsupport::LogPeers peers;
  auto net = System::netConfigFactory(Vok::Name("net"));
  peers.mount(net);
  net->nameServerIs(System::NameServerId(2), a1);
  net->nameServerDel(System::NameServerId(2));
  net->sourceIntfIs(L3::VrfName("red"), Quelm::IntfId(Vok::String8("e1")));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].attributeId, 259);
  // The one-byte server id comes first as the key, then the address as the value.
  EXPECT_EQ(records[0].payload, (Bytes{2} + address(a1)));
  EXPECT_EQ(records[1].attributeId, -259);
  EXPECT_EQ(records[1].payload, Bytes{2}) << "a delete carries the key alone";
  EXPECT_EQ(records[2].attributeId, 270);
  for (auto const& r : records) {
    EXPECT_EQ(r.sizeFlag, 1);
    EXPECT_EQ(r.fixedSize, 0u);
  }
}

TEST(KeyedWriters, WithoutRoomTheKeyIsOwedAndTheWalkWritesItsValueOfTheMoment) {
  Host h;
  // No free bytes, so none of the four changes below can be written and each marks its key as
  // owed.
  h.peers.out()->freeBytesIs(0);
  h.e->ipAddrIs(a1, true);
  h.e->ipAddrIs(a1, false);
  h.e->ipAddrIs(a2, true);
  h.e->ipAddrDel(a2);
  EXPECT_TRUE(h.peers.records().empty());
  // Four changes but two keys: the map holds a key once however often it changes, and no value
  // with it.
  EXPECT_EQ(h.owed(), 2u);
  h.peers.out()->freeBytesIs(0x10000);
  // Taken after the changes, so the difference below counts the walk's reads alone: one for a1 and
  // one for a2, which is found gone.
  std::uint32_t const reads = h.e->readCount();
  EXPECT_TRUE(h.flowStep());
  auto lines = said(h.peers.records());
  // The order of the owed keys is not part of the rule, so the lines are sorted; '+' sorts before
  // '-', which puts the add first.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{add(a1, false), del(a2)}))
      << "one record per key, a vanished one as a delete";
  EXPECT_EQ(h.e->readCount(), reads + 2) << "the walk reads each value through the accessor";
  EXPECT_EQ(h.owed(), 0u);
}

TEST(KeyedWriters, InSynchronousModeAKeyWrittenAtOnceIsOwedNoMore) {
  Host h(writable | 0x100000);
  h.peers.out()->freeBytesIs(0);
  h.e->ipAddrIs(a1, true);
  // The change that found no room made this FlowOut itself. Its start lies above every id, so it
  // owes nothing but that key, and its attribute id is already the key's collection.
  auto fo = h.sa->flowOut();
  ASSERT_TRUE(fo);
  EXPECT_EQ(fo->start(), 0x7fffffff);
  EXPECT_EQ(fo->attrId(), 258);
  EXPECT_EQ(h.owed(), 1u);
  h.peers.out()->freeBytesIs(0x10000);
  h.e->ipAddrIs(a1, false);
  EXPECT_EQ(said(h.peers.records()), std::vector<std::string>{add(a1, false)});
  EXPECT_EQ(h.owed(), 0u) << "its record went";
  EXPECT_TRUE(h.flowStep());
  EXPECT_TRUE(h.peers.records().empty()) << "the walk does not write it again";
}

TEST(KeyedWriters, AResendGoesInATransactionAndResumesFromItsKey) {
  Host h(writable | 0x100000);
  for (auto a : {a1, a2, a3}) h.e->ipAddrIs(a, true);
  // Reading the records also takes them out, so later checks see just what was written since.
  h.peers.records();
  auto const o = h.order();
  h.owe(258);
  ASSERT_FALSE(h.sa->flowOut()->vokDirtyBitSet0().bit(ipAddrSynced));

  // A budget of 1 lets two entries through: the step stops after the second and keeps o[2] as its
  // resume key.
  h.peers.out()->flowBudgetIs(1);
  EXPECT_FALSE(h.flowStep());
  EXPECT_EQ(said(h.peers.records()),
            (std::vector<std::string>{"begin 258", add(o[0], true), add(o[1], true)}));
  ASSERT_NE(h.sa->flowOut()->bookmark(), nullptr);

  h.peers.out()->flowBudgetIs(-1);
  // Deletes an entry the resend has already passed. Its record goes at once, inside the open
  // transaction, and the resume key is not disturbed.
  h.e->ipAddrDel(o[0]);
  EXPECT_EQ(said(h.peers.records()), std::vector<std::string>{del(o[0])});
  EXPECT_TRUE(h.flowStep());
  EXPECT_EQ(said(h.peers.records()), (std::vector<std::string>{add(o[2], true), "end 258"}))
      << "no second begin; the resend goes on at its resume key";
  EXPECT_TRUE(h.sa->flowOut()->vokDirtyBitSet0().bit(ipAddrSynced));
  EXPECT_EQ(h.sa->flowOut()->bookmark(), nullptr);
}

TEST(KeyedWriters, AResendStoppedAfterItsLastEntryEndsItsTransactionThen) {
  Host h;
  h.e->ipAddrIs(a1, true);
  h.peers.records();
  h.owe(258);
  // A key added and deleted while it could not go: owed, and in the collection no more.
  h.peers.out()->freeBytesIs(0);
  h.e->ipAddrIs(a2, true);
  h.e->ipAddrDel(a2);
  h.peers.out()->freeBytesIs(0x10000);
  ASSERT_EQ(h.owed(), 1u);
  // A budget of 0 still lets one entry through. Here that is also the last, so the end marker goes
  // in the same step, but the owed a2 has to wait for the next.
  h.peers.out()->flowBudgetIs(0);
  EXPECT_FALSE(h.flowStep()) << "an owed key remains";
  EXPECT_EQ(said(h.peers.records()),
            (std::vector<std::string>{"begin 258", add(a1, true), "end 258"}));
  EXPECT_TRUE(h.sa->flowOut()->vokDirtyBitSet0().bit(ipAddrSynced));
  h.peers.out()->flowBudgetIs(-1);
  EXPECT_TRUE(h.flowStep());
  EXPECT_EQ(said(h.peers.records()), std::vector<std::string>{del(a2)})
      << "a delete for a key whose add never went";
}

TEST(KeyedWriters, AnEmptyCollectionOwedWholeIsABeginAndAnEnd) {
  Host h;
  // Start 0 owes the IPv6 collection too, but flowStep() runs the ipAddr writer alone, so just the
  // markers of 258 appear.
  h.owe(0);
  EXPECT_TRUE(h.flowStep());
  EXPECT_EQ(said(h.peers.records()), (std::vector<std::string>{"begin 258", "end 258"}));
  EXPECT_TRUE(h.sa->flowOut()->vokDirtyBitSet0().bit(ipAddrSynced));
  EXPECT_TRUE(h.flowStep());
  EXPECT_TRUE(h.peers.records().empty()) << "synced: only owed keys go";
}

TEST(KeyedWriters, DataBit4SkipsTheResendButEndsItsTransaction) {
  Host h;
  h.e->ipAddrIs(a1, true);
  h.peers.records();
  h.owe(258);
  // With this bit set neither a begin nor a1 is written, yet the collection still counts as synced
  // afterwards.
  h.sa->flowOut()->vokDataBitsIs(0x4);
  EXPECT_TRUE(h.flowStep());
  EXPECT_EQ(said(h.peers.records()), std::vector<std::string>{"end 258"});
  EXPECT_TRUE(h.sa->flowOut()->vokDirtyBitSet0().bit(ipAddrSynced));
}

TEST(KeyedWriters, WithoutAFlowOutTheWholeCollectionGoesWithoutMarkers) {
  Host h;
  for (auto a : {a1, a2}) h.e->ipAddrIs(a, true);
  h.peers.records();
  // Called directly, because flowStep() would reach through a FlowOut that does not exist here.
  EXPECT_TRUE(h.sa->vokHandleIpAddrSerializeColl());
  auto const o = h.order();
  EXPECT_EQ(said(h.peers.records()), (std::vector<std::string>{add(o[0], true), add(o[1], true)}));
}

TEST(KeyedWriters, TheWholeCollectionWriterAtAnotherAttributeWritesNoOwedKeys) {
  Host h;
  h.peers.out()->freeBytesIs(0);
  h.e->ipAddrIs(a1, true);
  h.peers.out()->freeBytesIs(0x10000);
  {
    // The block ends the anchor before the checks. The writer answers true although a1 stays owed,
    // since the FlowOut stands at 259 and not at this collection.
    Anchor flowing(h.sa, true);
    h.sa->flowOut()->attrIdIs(259);
    EXPECT_TRUE(h.sa->vokHandleIpAddrSerializeColl());
  }
  EXPECT_TRUE(h.peers.records().empty());
  EXPECT_EQ(h.owed(), 1u);
}

TEST(KeyedWriters, TheIpv6CollectionAndTheGate) {
  // The extra bit makes the adapter skip one change and is cleared by doing so; the delete that
  // follows is written as usual.
  Host h(writable | 0x10);
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1);
  h.e->ip6AddrIs(v6, true);
  EXPECT_TRUE(h.peers.records().empty()) << "skipped once";
  EXPECT_FALSE(h.sa->vok_bitSet().bit(0x10));
  h.e->ip6AddrDel(v6);
  auto records = h.peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, -259);
  // High byte first, unlike the IPv4 keys: the word 0x20010db8 goes out as 20 01 0d b8.
  EXPECT_EQ(records[0].payload,
            (Bytes{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// The resume key of each key type of these collections, and its default when none is held.
TEST(KeyedWriters, AResumeKeyOfEachKeyTypeComesBackAndAnEmptySlotGivesTheDefault) {
  Host h;
  // A FlowOut that owes nothing, so its resume slot starts empty and the first three reads give
  // each type's default; for NameServerId that is 1, not 0.
  h.owe(0x7fffffff);
  Vok::Ptr<Vok::NboAttrLog::FlowOut> fo = h.sa->flowOut();
  using Vok::NboAttrLog::vokFlowOutBookmarkDeq;
  using Vok::NboAttrLog::vokFlowOutBookmarkEnq;
  EXPECT_EQ(vokFlowOutBookmarkDeq<System::NameServerId>(fo), System::NameServerId(1));
  EXPECT_EQ(vokFlowOutBookmarkDeq<L3::VrfName>(fo), L3::VrfName(""));
  EXPECT_EQ(vokFlowOutBookmarkDeq<Quelm::Ip6Addr>(fo), Quelm::Ip6Addr());
  vokFlowOutBookmarkEnq(fo, System::NameServerId(3));
  EXPECT_EQ(vokFlowOutBookmarkDeq<System::NameServerId>(fo), System::NameServerId(3));
  vokFlowOutBookmarkEnq(fo, L3::VrfName("red"));
  EXPECT_EQ(vokFlowOutBookmarkDeq<L3::VrfName>(fo), L3::VrfName("red"));
  vokFlowOutBookmarkEnq(fo, a2);
  // There is one slot, and it must be read before it is filled again: a second key throws and
  // leaves the first, a2, in place. The reads between the earlier writes are what emptied it each
  // time.
  EXPECT_THROW(vokFlowOutBookmarkEnq(fo, a3), Vok::InternalException);
  EXPECT_EQ(vokFlowOutBookmarkDeq<Quelm::IpAddr>(fo), a2);
  EXPECT_EQ(fo->bookmark(), nullptr);
}

}  // namespace
