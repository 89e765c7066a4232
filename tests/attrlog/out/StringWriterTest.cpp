// The string writers: a string goes as piece records, at once when the log has room for a first
// piece, else owed; a flow-out finishes it from the saved piece, a piece at a time while the
// log takes it, so that the pieces give the whole string, in order, each byte once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
using Anchor = Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor;
using Iterator = Vok::String8::IteratorConst;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t fromUserBit = g::dirtyBit("System::EmailConfig", "fromUser");
constexpr std::uint32_t hostBit = g::dirtyBit("System::EmailConfig", "host");
constexpr std::uint32_t portBit = g::dirtyBit("System::EmailConfig", "port");

struct Pieces {
  std::vector<testsupport::Piece> list;
  // The bytes of the pieces, joined in order; a gap or an overlap fails.
  std::string joined() const {
    std::string s;
    for (auto const& p : list) {
      EXPECT_EQ(p.offset, s.size()) << "pieces follow one another";
      s += p.bytes;
    }
    return s;
  }
};

Pieces piecesOf(testsupport::LogPeers& peers, Vok::AttributeId id) {
  Pieces p;
  for (auto const& r : peers.records()) {
    EXPECT_EQ(r.attributeId, id);
    EXPECT_EQ(r.sizeFlag, 1);
    EXPECT_EQ(r.fixedSize, 0u);
    testsupport::Payload payload(r.payload);
    p.list.push_back(payload.piece());
    EXPECT_TRUE(payload.atEnd());
  }
  return p;
}

struct Mail {
  testsupport::LogPeers peers;
  Vok::Ptr<System::EmailConfig> e = System::emailConfigFactory(Vok::Name("mail"));
  Vok::Ptr<System::EmailConfig::VokNboAttrLogSa> sa;
  explicit Mail(std::uint32_t bits = writable) { sa = peers.mount(e, bits); }
  // One step of a flow-out at fromUser, as the flow-out makes it.
  bool flowStep() {
    Anchor flowing(sa, true);
    sa->flowOut()->attrIdIs(258);
    bool const done = sa->vokHandleFromUserSerialize();
    sa->flowOut()->vokDirtyBitSet0().vokIsFromUserDirtyIs(!done);
    return done;
  }
  std::uint32_t word() { return sa->flowOut() ? sa->flowOut()->vokDirtyBitSet0().word() : 0; }
};

TEST(StringWriters, AStringThatFitsIsOnePieceAtOnce) {
  Mail m;
  m.e->fromUserIs(Vok::String8("abc"));
  auto p = piecesOf(m.peers, 258);
  ASSERT_EQ(p.list.size(), 1u);
  EXPECT_EQ(p.list[0].total, 3u);
  EXPECT_EQ(p.joined(), "abc");
  EXPECT_EQ(m.sa->flowOut(), nullptr);

  // The empty value is one empty piece; the password is a string like any other.
  m.e->fromUserIs(Vok::String8(""));
  m.e->passwordIs(Vok::String8("secret"));
  auto records = m.peers.records();
  ASSERT_EQ(records.size(), 2u);
  testsupport::Payload empty(records[0].payload);
  EXPECT_EQ(empty.piece().total, 0u);
  EXPECT_EQ(records[1].attributeId, 262);
}

TEST(StringWriters, AFirstPieceNeedsMoreThan0xbfffBytesFree) {
  for (std::uint32_t free : {49151u, 49152u}) {
    Mail m;
    m.peers.out()->freeBytesIs(free);
    m.e->hostIs(Vok::String8("smtp.example.org"));
    EXPECT_EQ(m.peers.records().size(), free > 0xbfff ? 1u : 0u) << free;
  }
}

TEST(StringWriters, WithoutRoomTheWholeStringIsSavedAndAFlowOutWritesIt) {
  Mail m;
  m.e->fromUserIs(Vok::String8("a"));
  m.peers.records();
  m.peers.out()->freeBytesIs(0);
  m.e->fromUserIs(Vok::String8(""));
  EXPECT_TRUE(m.peers.records().empty());
  auto fo = m.sa->flowOut();
  ASSERT_TRUE(fo);
  EXPECT_EQ(fo->attrId(), 258);
  EXPECT_EQ(m.word() & fromUserBit, fromUserBit);
  EXPECT_EQ(fo->outstandingKeys(), 0u) << "the count is the queue's, never a string's";
  ASSERT_NE(fo->valueIter(), nullptr);
  EXPECT_EQ(static_cast<Iterator*>(fo->valueIter())->position(), 0);

  m.peers.out()->freeBytesIs(0x10000);
  EXPECT_TRUE(m.flowStep());
  auto p = piecesOf(m.peers, 258);
  ASSERT_EQ(p.list.size(), 1u) << "the one empty piece";
  EXPECT_EQ(p.list[0].total, 0u);
  EXPECT_EQ(fo->valueIter(), nullptr);
  EXPECT_EQ(m.word() & fromUserBit, 0u);
}

TEST(StringWriters, AFlowOutGoesOnWhileTheLogTakesAPieceAndResumesExactlyWhereItStopped) {
  Mail m;
  std::string const text(100000, 'q');
  m.e->fromUserIs(Vok::String8(text));
  auto first = piecesOf(m.peers, 258);
  ASSERT_EQ(first.list.size(), 1u) << "one piece at once, the rest saved";
  auto fo = m.sa->flowOut();
  ASSERT_TRUE(fo);
  ASSERT_NE(fo->valueIter(), nullptr);

  // A flow-out step that may write one piece only, then one whose log has one byte too few.
  m.peers.out()->flowBudgetIs(1);
  EXPECT_FALSE(m.flowStep());
  auto second = piecesOf(m.peers, 258);
  ASSERT_EQ(second.list.size(), 1u);
  m.peers.out()->flowBudgetIs(-1);
  m.peers.out()->freeBytesIs(32767);
  EXPECT_FALSE(m.flowStep());
  EXPECT_TRUE(piecesOf(m.peers, 258).list.empty());
  m.peers.out()->freeBytesIs(32768);
  m.peers.out()->capacityIs(0x100000);
  EXPECT_TRUE(m.flowStep());
  auto rest = piecesOf(m.peers, 258);

  Pieces all;
  for (auto* p : {&first, &second, &rest}) {
    all.list.insert(all.list.end(), p->list.begin(), p->list.end());
  }
  EXPECT_EQ(all.joined(), text);
  EXPECT_EQ(m.word() & fromUserBit, 0u);
  EXPECT_EQ(fo->valueIter(), nullptr);
  // A saved piece already at its end writes nothing and is done.
  Vok::NboAttrLog::vokFlowOutValueEnq(fo, Iterator(Vok::String8("x"), 1));
  EXPECT_TRUE(m.flowStep());
  EXPECT_TRUE(m.peers.records().empty());
}

TEST(StringWriters, AFlowOutOnAClosedLogWritesNothing) {
  Mail m;
  m.peers.out()->freeBytesIs(0);
  m.e->userIs(Vok::String8("u"));
  m.peers.out()->openIs(false);
  {
    Anchor flowing(m.sa, true);
    m.sa->flowOut()->attrIdIs(261);
    EXPECT_FALSE(m.sa->vokHandleUserSerialize());
  }
  EXPECT_TRUE(m.peers.records().empty());
  EXPECT_NE(m.sa->flowOut()->valueIter(), nullptr);
}

TEST(StringWriters, AChangeWhileTheAdapterOwesIsLeftWholeToTheFlowOut) {
  Mail m;
  m.peers.out()->freeBytesIs(0);
  m.e->portIs(Quelm::Port(587));
  m.peers.out()->freeBytesIs(0x10000);
  m.e->hostIs(Vok::String8("smtp"));
  EXPECT_TRUE(m.peers.records().empty());
  EXPECT_EQ(m.word() & (portBit | hostBit), portBit | hostBit);
  EXPECT_EQ(m.sa->flowOut()->valueIter(), nullptr) << "no piece saved: the whole value is owed";
}

TEST(StringWriters, ANewValueWhileAPieceOfTheOldIsSavedIsWrittenWholeAfterAnAbort) {
  Mail m;
  m.e->fromUserIs(Vok::String8(std::string(40000, 'o')));
  m.peers.records();
  auto fo = m.sa->flowOut();
  ASSERT_NE(fo->valueIter(), nullptr);
  m.e->fromUserIs(Vok::String8("new"));
  EXPECT_TRUE(m.peers.records().empty());
  EXPECT_EQ(fo->valueIter(), nullptr);
  EXPECT_EQ(fo->pendingAborts(), std::vector<Vok::AttributeId>{258});
  EXPECT_TRUE(m.flowStep());
  auto p = piecesOf(m.peers, 258);
  EXPECT_EQ(p.joined(), "new");
}

TEST(StringWriters, InSynchronousModeAFlowOutFinishesTheSavedPieceRatherThanStartingAgain) {
  testsupport::LogPeers peers;
  auto zone = Time::Zone::statusFactory(Vok::Name("z"));
  auto sa = peers.mount(zone, writable | 0x100000);
  std::string const text(70000, 'z');
  zone->zoneIs(Vok::String8(text));
  Pieces all = piecesOf(peers, 258);
  ASSERT_EQ(all.list.size(), 1u);
  auto fo = sa->flowOut();
  ASSERT_TRUE(fo);
  for (int step = 0; step < 2 && fo->valueIter(); ++step) {
    Anchor flowing(sa, true);
    fo->attrIdIs(258);
    sa->vokHandleZoneSerialize();
    auto more = piecesOf(peers, 258);
    all.list.insert(all.list.end(), more.list.begin(), more.list.end());
  }
  EXPECT_EQ(fo->valueIter(), nullptr);
  EXPECT_EQ(all.joined(), text);
}

// A FlowOut holds one saved piece. A change whose rest cannot go saves over a piece of its own
// attribute (the older value), and leaves another attribute's piece alone: the string is then
// owed whole.
TEST(StringWriters, InSynchronousModeAChangeSavesOverItsOwnPieceOnly) {
  Mail m(writable | 0x100000);
  std::string const first(40000, '1'), second(40000, '2');
  m.e->fromUserIs(Vok::String8(first));
  m.e->fromUserIs(Vok::String8(second));
  auto fo = m.sa->flowOut();
  ASSERT_NE(fo->valueIter(), nullptr);
  EXPECT_EQ(Vok::String8(Iterator(*static_cast<Iterator*>(fo->valueIter()))).length(),
            40000u - piecesOf(m.peers, 258).list.back().bytes.size());
  EXPECT_EQ(static_cast<Iterator*>(fo->valueIter())->data()->bytes()[0], '2');

  m.e->hostIs(Vok::String8(std::string(40000, 'h')));
  EXPECT_EQ(piecesOf(m.peers, 259).list.size(), 1u);
  EXPECT_EQ(fo->attrId(), 258) << "the saved piece is still fromUser's";
  EXPECT_EQ(static_cast<Iterator*>(fo->valueIter())->data()->bytes()[0], '2');
  EXPECT_EQ(m.word() & (fromUserBit | hostBit), fromUserBit | hostBit) << "host owed whole";
}

}  // namespace
