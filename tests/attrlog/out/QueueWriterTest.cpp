// The queue writer (the domain list): each entry as queue entry records of one piece each
// under its index, a removal as the queue delete record; at once when the log keeps its
// reserve, else owed; the whole queue resent inside a transaction that resumes at its bookmark,
// or inside the entry whose rest is saved; and the peer ends with the queue as it is.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/ReplicaFixture.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
using Vok::String8;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t synchronous = g::flag::synchronisedMode;
// The header kind that tells a begin, abort or end marker from an entry. Markers carry the queue's
// own attribute id, so the id alone does not distinguish them.
constexpr std::uint32_t markerKind = 0x98;
constexpr std::uint32_t queueBit = g::dirtyBit("System::NetConfig", "domainList");
// Set in the flow-out's data bits while every entry has been visited but the end marker still has
// to wait for the rest of the last one.
constexpr std::uint8_t endOwedBit = g::flowOutSkipResend;
// The largest positive 32-bit value. A flow-out created with it exists but has the queue's dirty
// bit clear.
constexpr Vok::AttributeId owesNothing = 0x7fffffff;

// One record as a test reads it: "begin 265", "abort 265", "+265 i=3 0/5:abcde", "-265 i=3".
std::string said(testsupport::LogRecord const& r) {
  testsupport::Payload p(r.payload);
  if (r.kind == markerKind) {
    // The marker's first payload byte picks the word: 0 is begin, 1 is abort, 2 is end.
    char const* names[] = {"begin ", "abort ", "end "};
    return names[p.u8()] + std::to_string(r.attributeId);
  }
  // A removal's minus sign already comes from to_string, so only the plus has to be added.
  std::string s = (r.attributeId > 0 ? "+" : "") + std::to_string(r.attributeId) +
                  " i=" + std::to_string(p.u32());
  if (r.attributeId > 0) {
    testsupport::Piece piece = p.piece();
    s += " " + std::to_string(piece.offset) + "/" + std::to_string(piece.total);
    // Longer pieces are left out of the text, so the first piece of the long value reads "+265 i=1
    // 0/100000".
    if (piece.bytes.size() <= 16) s += ":" + piece.bytes;
  }
  EXPECT_TRUE(p.atEnd()) << s;
  EXPECT_EQ(r.sizeFlag, 1) << s;
  EXPECT_EQ(r.fixedSize, 0u) << s;
  return s;
}

struct Net {
  testsupport::LogPeers peers;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory(Vok::Name("net"));
  Vok::Ptr<System::NetConfig::VokNboAttrLogSa> sa;
  explicit Net(std::uint32_t bits = writable) { sa = peers.mount(e, bits); }

  std::vector<std::string> records() {
    std::vector<std::string> out;
    for (auto const& r : peers.records()) out.push_back(said(r));
    return out;
  }
  // Gives the adapter a flow-out that owes nothing yet. Its mere presence changes how an entry is
  // written, since the reserve and the size are then checked first. A test that wants a whole
  // resend sets the dirty bit on the result.
  auto owe() {
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(sa, none, false, owesNothing);
    return sa->flowOut();
  }
  // Zero means either that there is no flow-out or that it does not owe the queue; tests that care
  // which check flowOut() as well.
  std::uint32_t queueDirty() {
    auto fo = sa->flowOut();
    return fo ? fo->vokDirtyBitSet0().word() & queueBit : 0;
  }
  // The index of the entry whose rest is saved, or null when none is. It needs an existing
  // flow-out, which it does not check.
  unsigned int const* savedIndex() {
    return static_cast<unsigned int const*>(sa->flowOut()->valueIterKey());
  }
  // The flow-out, started at the queue.
  Vok::AttributeId flow() { return sa->handleAttrFlowOut(265); }
};

// Far beyond the 32768-byte message limit, so it leaves in several pieces and can be caught part
// written.
std::string const longValue(100000, 'd');

TEST(QueueWriter, AnEntryIsItsIndexAndOnePieceAndARemovalItsIndexAlone) {
  Net n;
  n.e->domainListEnq(String8("example.org"));
  n.e->domainListEnq(String8(""));
  n.e->domainListIs(7, String8("lab"));
  n.e->domainListDel(1);
  n.e->domainListDel(40);  // no member: nothing changes, nothing is written
  EXPECT_EQ(n.records(), (std::vector<std::string>{"+265 i=0 0/11:example.org", "+265 i=1 0/0:",
                                                   "+265 i=7 0/3:lab", "-265 i=1"}));
  EXPECT_EQ(n.sa->flowOut(), nullptr);
}

TEST(QueueWriter, WithAFlowOutAnEntryGoesAtOnceOnlyWithItsReserveAndNotWhenBig) {
  // An entry is counted as its length plus 37 and must leave 49152 bytes free: 11 bytes need
  // 49200, and 49199 is one too few. The size limit is inclusive: 32731 + 37 = 32768 still goes at
  // once, 32732 makes 32769 and is owed however much room there is.
  struct Case {
    std::uint32_t length;
    std::uint32_t free;  // 0: a buffer of 1 MiB
    bool atOnce;
  } const cases[] = {
      {11, 49152 + 37 + 11, true},
      {11, 49152 + 37 + 11 - 1, false},
      {32731, 0, true},  // counted 32768: not big
      {32732, 0, false},
  };
  for (auto const& c : cases) {
    Net n;
    // Has to come before the entry is added; without a flow-out the first piece would go at once
    // even for a big value.
    n.owe();
    if (c.free) {
      n.peers.out()->freeBytesIs(c.free);
    } else {
      n.peers.out()->capacityIs(0x100000);
    }
    n.e->domainListEnq(String8(std::string(c.length, 'x')));
    auto const records = n.records();
    EXPECT_EQ(records.empty(), !c.atOnce) << c.length << " " << c.free;
    EXPECT_EQ(n.queueDirty(), c.atOnce ? 0u : queueBit) << c.length << " " << c.free;
    EXPECT_EQ(n.sa->flowOut()->valueIter(), nullptr) << "nothing saved: the queue is owed";
  }
}

TEST(QueueWriter, ARemovalWithoutRoomIsOwedButInsideAFlowOutGoesWhateverTheRoom) {
  Net n;
  n.e->domainListEnq(String8("a"));
  n.records();
  // A removal is counted as 33 bytes on top of the reserve, so this is one byte short.
  n.peers.out()->freeBytesIs(49152 + 33 - 1);
  n.e->domainListDel(0);
  EXPECT_TRUE(n.records().empty());
  EXPECT_EQ(n.queueDirty(), queueBit);
  EXPECT_EQ(n.sa->flowOut()->attrId(), 265);

  n.peers.out()->freeBytesIs(40);
  // While the anchor stands the adapter counts as being inside a flow-out, and the reserve no
  // longer applies: 40 free bytes are enough for the removal. The writer is called directly, so
  // index 9 need not be a member.
  Anchor flowing(n.sa, true);
  EXPECT_TRUE(n.sa->vokHandleDomainListSerializeSing(9, String8(), true));
  EXPECT_EQ(n.records(), std::vector<std::string>{"-265 i=9"});
}

TEST(QueueWriter, WithoutAFlowOutTheFirstPieceGoesAndTheFlowOutFinishesTheEntryAlone) {
  for (std::uint32_t bits : {writable, writable | synchronous}) {
    Net n(bits);
    n.e->domainListEnq(String8("first"));
    n.records();
    n.e->domainListEnq(String8(longValue));
    auto first = n.peers.records();
    ASSERT_EQ(first.size(), 1u) << bits;
    auto fo = n.sa->flowOut();
    ASSERT_TRUE(fo);
    EXPECT_EQ(fo->attrId(), 265);
    EXPECT_EQ(n.queueDirty(), queueBit);
    EXPECT_EQ(fo->outstandingKeys(), 1u);
    ASSERT_NE(n.savedIndex(), nullptr);
    EXPECT_EQ(*n.savedIndex(), 1u);

    n.peers.out()->capacityIs(0x100000);
    // Zero says that nothing is left to send; a flow that stops early returns the attribute id to
    // go on from.
    EXPECT_EQ(n.flow(), 0);
    auto rest = n.peers.records();
    testsupport::Payload head(first[0].payload);
    EXPECT_EQ(head.u32(), 1u);
    std::string value = head.piece().bytes;
    for (auto const& r : rest) {
      ASSERT_EQ(r.attributeId, 265) << "no marker: the queue is not resent";
      testsupport::Payload p(r.payload);
      EXPECT_EQ(p.u32(), 1u);
      auto piece = p.piece();
      // The offset must equal the bytes collected so far, which rules out a gap, an overlap or a
      // swapped pair of pieces.
      EXPECT_EQ(piece.offset, value.size());
      value += piece.bytes;
    }
    // Compared inside EXPECT_TRUE so that a failure prints a length and not 100000 characters.
    EXPECT_TRUE(value == longValue) << bits << ": " << value.size() << " bytes";
    EXPECT_EQ(n.queueDirty(), 0u);
    EXPECT_EQ(fo->valueIter(), nullptr);
  }
}

TEST(QueueWriter, AWholeResendIsBeginEveryEntryInQueueOrderEnd) {
  Net n;
  n.e->domainListIs(5, String8("c"));
  n.e->domainListIs(2, String8("a"));
  n.e->domainListIs(3, String8("b"));
  n.records();
  // Setting the dirty bit with no entry saved asks for the whole queue, hence the markers. The
  // entries were added as 5, 2, 3 and leave in index order.
  n.owe()->vokDirtyBitSet0().vokIsDomainListDirtyIs(true);
  EXPECT_EQ(n.flow(), 0);
  EXPECT_EQ(n.records(), (std::vector<std::string>{"begin 265", "+265 i=2 0/1:a", "+265 i=3 0/1:b",
                                                   "+265 i=5 0/1:c", "end 265"}));
  EXPECT_EQ(n.queueDirty(), 0u);

  // An empty queue: the markers alone.
  Net empty;
  empty.owe()->vokDirtyBitSet0().vokIsDomainListDirtyIs(true);
  EXPECT_EQ(empty.flow(), 0);
  EXPECT_EQ(empty.records(), (std::vector<std::string>{"begin 265", "end 265"}));
}

TEST(QueueWriter, AStoppedResendGoesOnAtItsBookmarkOrAtTheNextIndexWhenTheBookmarkLeft) {
  for (bool bookmarkLeaves : {false, true}) {
    Net n;
    for (char const* v : {"a", "b", "c"}) n.e->domainListEnq(String8(v));
    n.records();
    auto fo = n.owe();
    fo->vokDirtyBitSet0().vokIsDomainListDirtyIs(true);
    n.peers.out()->flowBudgetIs(1);  // the first entry's piece, then stop
    EXPECT_EQ(n.flow(), 265);
    EXPECT_EQ(n.records(), (std::vector<std::string>{"begin 265", "+265 i=0 0/1:a"}));
    ASSERT_NE(fo->bookmark(), nullptr);
    // The bookmark holds the next index to send, not the last one sent.
    EXPECT_EQ(*static_cast<unsigned int*>(fo->bookmark()), 1u);
    EXPECT_EQ(n.queueDirty(), queueBit);

    n.peers.out()->flowBudgetIs(-1);
    std::vector<std::string> expected{"+265 i=1 0/1:b", "+265 i=2 0/1:c", "end 265"};
    if (bookmarkLeaves) {
      n.e->domainListDel(1);
      EXPECT_EQ(n.records(), std::vector<std::string>{"-265 i=1"});
      // With index 1 gone the flow resumes at 2. No second begin is expected in either case,
      // because the transaction opened before the stop is still running.
      expected.erase(expected.begin());
    }
    EXPECT_EQ(n.flow(), 0);
    EXPECT_EQ(n.records(), expected) << bookmarkLeaves;
    EXPECT_EQ(fo->bookmark(), nullptr);
  }
}

TEST(QueueWriter, AResendStoppedInsideTheLastEntryEndsOnlyOnceThatEntryIsFinished) {
  Net n;
  n.e->domainListEnq(String8("a"));
  n.records();
  n.peers.out()->capacityIs(0x100000);
  auto fo = n.owe();
  // No room at all, so the long entry is owed as part of the queue and no first piece leaves
  // early; the capacity is restored before the flow.
  n.peers.out()->freeBytesIs(0);
  n.e->domainListEnq(String8(longValue));  // owed: no room
  EXPECT_EQ(n.queueDirty(), queueBit);
  n.peers.out()->capacityIs(0x100000);
  n.peers.out()->flowBudgetIs(3);  // a, the check after it, the long entry's first piece
  EXPECT_EQ(n.flow(), 265);
  auto records = n.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], "begin 265");
  EXPECT_EQ(records[2].substr(0, 17), "+265 i=1 0/100000");
  // The last entry has been reached, so no bookmark remains, and this bit alone remembers that the
  // end marker is due.
  EXPECT_EQ(fo->vokDataBits() & endOwedBit, endOwedBit);
  EXPECT_EQ(fo->bookmark(), nullptr);

  n.peers.out()->flowBudgetIs(-1);
  EXPECT_EQ(n.flow(), 0);
  records = n.records();
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.back(), "end 265");
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    EXPECT_EQ(records[i].substr(0, 9), "+265 i=1 ");
  }
  EXPECT_EQ(fo->vokDataBits() & endOwedBit, 0);
  EXPECT_EQ(n.queueDirty(), 0u);
}

TEST(QueueWriter, AnEntryChangedWhilePartWrittenIsAbortedAndSentAgainFromItsStart) {
  Net n;
  n.e->domainListEnq(String8(longValue));
  EXPECT_EQ(n.records().size(), 1u);
  // Nothing is written at the moment of the change. The next flow first aborts the part already
  // sent and then sends the new value from offset 0.
  n.e->domainListIs(0, String8("short"));
  EXPECT_TRUE(n.records().empty());
  EXPECT_EQ(n.flow(), 0);
  EXPECT_EQ(n.records(), (std::vector<std::string>{"abort 265", "+265 i=0 0/5:short"}));
}

TEST(QueueWriter, AReadOnlyMountRefusesBothWritersUnlessTheWriteIsMadeWritable) {
  Net n(writable | 0x4);
  // Called directly on the adapter, so the refusal is seen as an exception; it comes before
  // anything is written or owed.
  EXPECT_THROW(n.sa->vokHandleDomainListSerializeSing(0, String8("x"), false),
               Vok::ReadOnlyException);
  EXPECT_THROW(n.sa->vokHandleDomainListSerializeColl(), Vok::ReadOnlyException);
  EXPECT_TRUE(n.records().empty());
  EXPECT_EQ(n.sa->flowOut(), nullptr);
  n.sa->writableConversionIs(true);
  n.e->domainListEnq(String8("x"));
  EXPECT_EQ(n.records(), std::vector<std::string>{"+265 i=0 0/1:x"});
}

// --- Two peers: the far queue ends as the near one is.

using replicatest::Entries;
using replicatest::entriesOf;

TEST(DomainListRoundTrip, TheQueueArrivesWholeWithItsLongEntryAndItsRemovals) {
  testsupport::TwoPeers<System::NetConfig> two(System::netConfigFactory);
  two.mine->domainListEnq(String8("example.org"));
  two.mine->domainListEnq(String8(longValue));
  two.mine->domainListEnq(String8(""));
  two.mine->domainListIs(9, String8("lab"));
  two.settle();
  EXPECT_TRUE(entriesOf(*two.theirs) == entriesOf(*two.mine));
  // The empty string counts as a member: the indices are 0, 1, 2 and 9.
  EXPECT_EQ(entriesOf(*two.theirs).size(), 4u);

  two.mine->domainListDel(0);
  two.mine->domainListIs(2, String8("z"));
  two.settle();
  EXPECT_TRUE(entriesOf(*two.theirs) == entriesOf(*two.mine));
  EXPECT_TRUE(two.farEnd().out->bytes().empty()) << "the far end echoes nothing";
}

// While the rest of an entry is saved: its removal, another entry's change (in synchronous
// mode, where the next entry's rest has nowhere to go), or a change of that entry itself.
TEST(DomainListRoundTrip, ChangesWhileAnEntryIsPartWrittenReachThePeer) {
  struct Case {
    char const* name;
    std::uint32_t bits;
    void (*change)(System::NetConfig&);
  } const cases[] = {
      {"removed", writable, [](System::NetConfig& e) { e.domainListDel(0); }},
      {"removed, synchronous", writable | synchronous,
       [](System::NetConfig& e) { e.domainListDel(0); }},
      {"another entry, synchronous", writable | synchronous,
       [](System::NetConfig& e) { e.domainListEnq(String8(longValue + "2")); }},
      {"another entry", writable, [](System::NetConfig& e) { e.domainListEnq(String8("b")); }},
      {"itself", writable, [](System::NetConfig& e) { e.domainListIs(0, String8("short")); }},
  };
  for (auto const& c : cases) {
    testsupport::TwoPeers<System::NetConfig> two(System::netConfigFactory, c.bits);
    two.mine->domainListEnq(String8(longValue));
    auto fo = two.mine->vokNboAttrLogSa(two.peers.out());
    ASSERT_TRUE(fo) << c.name;
    ASSERT_NE(fo->flowOut(), nullptr) << c.name << ": the rest is saved";
    // Precondition of every case: the change below must fall while the rest of entry 0 is still
    // saved, or it would test nothing special.
    ASSERT_NE(fo->flowOut()->valueIterKey(), nullptr) << c.name;
    EXPECT_NO_THROW(c.change(*two.mine)) << c.name;
    two.settle();
    EXPECT_TRUE(entriesOf(*two.theirs) == entriesOf(*two.mine)) << c.name;
    // No case stores an empty value, so an empty one at the far end could only be an entry that
    // was created and not filled.
    for (auto const& [index, value] : entriesOf(*two.theirs)) {
      EXPECT_FALSE(value.empty()) << c.name << ": no empty placeholder at " << index;
    }
  }
}

}  // namespace
