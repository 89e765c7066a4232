// An adapter's next FlowOut, when the one before was given up: whatever the old one went
// through, the new one is as new, one that someone else still holds is left as it is, and the
// old one lets its log go when it is given up.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "support/LogPeers.h"

namespace {

using Sa = Mgmt::Ssh::Config::VokNboAttrLogSa;
using FlowOut = Sa::FlowOut;
namespace al = Dovrin::attrlog;

Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};

struct Mounted {
  testsupport::MountedEntity<Mgmt::Ssh::Config> m{
      Dovrin::newEntity<Mgmt::Ssh::Config>(Vok::Name("e"))};

  Vok::Ptr<FlowOut> made(bool flag, Vok::AttributeId start) {
    auto fo = m.sa->flowOutIs(m.peers.out(), none, flag, start);
    return Vok::Ptr<FlowOut>(static_cast<FlowOut*>(fo.ptr()));
  }
  // Everything a FlowOut's state can be made to say, other than what it owes to free.
  static void worn(FlowOut& fo) {
    fo.attrIdIs(271);
    fo.resumeIdIs(270);
    fo.vokDataBitsIs(0x17);
    fo.outstandingKeysIs(4);
    fo.vokDirtyBitSet0().wordIs(0xffffffff);
  }
  // As the constructor leaves it.
  void expectNew(FlowOut const& fo, bool flag, Vok::AttributeId start) {
    EXPECT_EQ(fo.out(), m.peers.out());
    EXPECT_EQ(fo.streamAdapter(), m.sa.ptr());
    EXPECT_EQ(fo.flag(), flag);
    EXPECT_EQ(fo.start(), start);
    EXPECT_EQ(fo.attrId(), 0);
    EXPECT_EQ(fo.resumeId(), 0);
    EXPECT_EQ(fo.vokDataBits(), 0);
    EXPECT_EQ(fo.outstandingKeys(), 0u);
    EXPECT_EQ(fo.vokDirtyBitSet0().word(), Sa::Rows::initialWord(start));
    EXPECT_EQ(fo.bookmark(), nullptr);
    EXPECT_EQ(fo.valueIter(), nullptr);
    EXPECT_EQ(fo.valueIterKey(), nullptr);
    EXPECT_EQ(fo.pieceOwner(), 0);
    EXPECT_EQ(fo.bookmarkOwner(), 0);
    EXPECT_TRUE(fo.pendingAborts().empty());
    EXPECT_FALSE(al::keysOwed<Sa::Rows>(fo));
    EXPECT_TRUE(fo.leavingNone());
  }
};

TEST(FlowOutRenewal, TheNextFlowOutIsAsNewWhateverTheOneBeforeWentThrough) {
  Mounted t;
  struct Case {
    char const* what;
    void (*wear)(FlowOut&);
  };
  Case const cases[] = {
      {"state only", [](FlowOut& fo) { Mounted::worn(fo); }},
      {"a pending abort", [](FlowOut& fo) { fo.pendingAbortIs(262, true); }},
      {"an owed key",
       [](FlowOut& fo) { fo.dirtyKeyState(al::IdTag<271>()).is(Vok::String8("h"), true); }},
      {"a bookmark",
       [](FlowOut& fo) { al::saveBookmark(Vok::Ptr<FlowOut>(&fo), 271, Vok::String8("h")); }},
      {"a saved piece",
       [](FlowOut& fo) {
         al::savePiece(Vok::Ptr<FlowOut>(&fo), 262,
                       Vok::String8::IteratorConst(Vok::String8("abc"), 1));
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto [flag, start] :
         {std::pair{false, 0}, std::pair{true, 0x7fffffff}, std::pair{false, 271}}) {
      c.wear(*t.made(!flag, 258));
      t.expectNew(*t.made(flag, start), flag, start);
    }
  }
}

TEST(FlowOutRenewal, AFlowOutThatTheFrameworkGaveUpStartsAgainAsNewAndWritesTheSameState) {
  Mounted t;
  t.m.e->cipherIs(Vok::String8("c"));
  t.m.e->knownHostIs(
      Mgmt::Ssh::KnownHost(Vok::String8("h"), Mgmt::Ssh::KeyType(1), Vok::String8("k")));
  t.m.owe(0);
  t.m.peers.demuxer().flowOutRun();
  ASSERT_EQ(t.m.sa->flowOut(), nullptr);
  auto& out = *t.m.peers.out();
  std::vector<std::uint8_t> const first = out.bytes();
  ASSERT_FALSE(first.empty());
  out.sealedBytesDel(out.sealedLength());
  auto fo = t.m.owe(0);
  t.expectNew(static_cast<FlowOut&>(*fo), false, 0);
  fo = nullptr;
  t.m.peers.demuxer().flowOutRun();
  EXPECT_EQ(out.bytes(), first);
}

// The framework's run gives a finished FlowOut up: at once its log goes and the next one is it,
// renewed; one that another holds through the run keeps its log until that holder lets go, and
// the next one is another.
TEST(FlowOutRenewal, ARunGivesItsFlowOutUpWithItsLogUnlessAnotherHoldsIt) {
  Mounted t;
  auto const& out = t.m.peers.out();
  std::uint32_t const before = out->references();
  for (bool heldElsewhere : {false, true, false}) {
    SCOPED_TRACE(heldElsewhere);
    auto fo = t.m.owe(0);
    ASSERT_NE(fo, nullptr);
    FlowOut* const given = static_cast<FlowOut*>(fo.ptr());
    if (!heldElsewhere) fo = nullptr;
    t.m.peers.demuxer().flowOutRun();
    ASSERT_EQ(t.m.sa->flowOut(), nullptr);
    out->sealedBytesDel(out->sealedLength());
    if (heldElsewhere) {
      EXPECT_EQ(fo->out(), out);
      EXPECT_EQ(fo->references(), 1u);
      EXPECT_NE(t.m.owe(0x7fffffff).ptr(), given);
      fo = nullptr;
      t.m.peers.demuxer().flowOutRun();
    } else {
      EXPECT_EQ(out->references(), before);
      EXPECT_EQ(t.m.owe(0x7fffffff).ptr(), given);
      t.m.peers.demuxer().flowOutRun();
    }
    ASSERT_EQ(t.m.sa->flowOut(), nullptr);
    EXPECT_EQ(out->references(), before);
    t.expectNew(*t.made(false, 258), false, 258);
  }
}

TEST(FlowOutRenewal, OneThatAnotherStillHoldsIsLeftAsItIs) {
  Mounted t;
  Vok::Ptr<FlowOut> held = t.made(false, 0);
  Mounted::worn(*held);
  // Given up by all but its other holder, then a new one made, then let go after it.
  auto next = t.made(true, 0x7fffffff);
  EXPECT_NE(next, held);
  EXPECT_EQ(held->attrId(), 271);
  EXPECT_EQ(held->vokDataBits(), 0x17);
  EXPECT_EQ(held->out(), t.m.peers.out());
  held = nullptr;
  t.expectNew(*next, true, 0x7fffffff);
  next = nullptr;
  t.expectNew(*t.made(false, 258), false, 258);
}

TEST(FlowOutRenewal, AGivenUpFlowOutLetsItsLogGoAndOneOutlivingItsAdapterEndsAlone) {
  Mounted t;
  std::uint32_t const before = t.m.peers.out()->references();
  t.made(false, 0);
  EXPECT_EQ(t.m.peers.out()->references(), before);

  Vok::Ptr<FlowOut> kept = t.made(false, 0);
  t.m.peers.demuxer().reactorDel(t.m.sa->entityId());
  t.m.sa = nullptr;
  t.m.e = nullptr;
  EXPECT_EQ(kept->attrId(), 0);
  kept = nullptr;
}

}  // namespace
