// A demultiplexer keeps a closed, empty FlowIn for its entity's next transaction: whatever the
// FlowIn carried when it closed, the one that opens next for the id is as good as a new one,
// and a FlowIn still held elsewhere when it closed is never handed out again. Any order of
// opening and closing leaves open exactly the FlowIns that were opened and not closed.
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/NboAttrLogFlowIn.h>

namespace {

using Vok::EntityId;
using Vok::NboAttrLog::Demuxer;
using Vok::NboAttrLog::FlowIn;
using Vok::NboAttrLog::In;

EntityId const entity{0x11, 0x1};
EntityId const other{0x13, 0x1};

void expectFresh(FlowIn const& f, EntityId const& id, std::string const& what) {
  EXPECT_EQ(f.entityId(), id) << what;
  EXPECT_EQ(f.aid(), 0) << what;
  EXPECT_EQ(f.iter(), nullptr) << what;
  EXPECT_EQ(f.idx(), nullptr) << what;
  EXPECT_FALSE(f.handlingTransaction()) << what;
}

TEST(NboAttrLogFlowIn, OneOpenedAfterAnotherClosedIsFreshWhateverTheOldOneCarried) {
  struct Case {
    char const* what;
    // Fills the FlowIn before it closes.
    std::function<void(Vok::Ptr<FlowIn> const&)> fill;
  };
  Case const cases[] = {{"nothing", [](Vok::Ptr<FlowIn> const&) {}},
                        {"an attribute in a transaction's end",
                         [](Vok::Ptr<FlowIn> const& f) {
                           f->aidIs(271);
                           f->handlingTransactionIs(true);
                         }},
                        {"a partial string",
                         [](Vok::Ptr<FlowIn> const& f) {
                           Vok::NboAttrLog::vokFlowInIterator<Vok::String8::Iterator>(f.ptr(), 258,
                                                                                      false);
                         }},
                        {"a pending index", [](Vok::Ptr<FlowIn> const& f) {
                           f->aidIs(275);
                           Vok::NboAttrLog::vokFlowInIdxEnq<unsigned>(f, 7u);
                         }}};
  for (Case const& c : cases) {
    Vok::Ptr<In> const in = Vok::makeCounted<In>(256);
    Vok::Ptr<Demuxer> d = Vok::makeCounted<Demuxer>(in);
    // Closed twice over, so that a kept one serves a second round too.
    for (int round = 0; round < 2; ++round) {
      c.fill(d->flowInIs(entity));
      d->flowInDel(entity);
      EXPECT_FALSE(d->flowIn(entity)) << c.what << ": closed";
      Vok::Ptr<FlowIn> const next = d->flowInIs(entity);
      expectFresh(*next, entity, std::string(c.what) + ", round " + std::to_string(round));
      EXPECT_EQ(d->flowIn(entity), next) << c.what;
      d->flowInDel(entity);
    }
    expectFresh(*d->flowInIs(other), other, std::string(c.what) + ", another entity");
    d->close();
  }
}

TEST(NboAttrLogFlowIn, OneHeldWhenItClosedIsNeverOpenedAgain) {
  Vok::Ptr<In> const in = Vok::makeCounted<In>(256);
  Vok::Ptr<Demuxer> d = Vok::makeCounted<Demuxer>(in);
  Vok::Ptr<FlowIn> const held = d->flowInIs(entity);
  held->aidIs(259);
  d->flowInDel(entity);
  Vok::Ptr<FlowIn> const next = d->flowInIs(entity);
  EXPECT_NE(next, held);
  expectFresh(*next, entity, "opened after a held one closed");
  EXPECT_EQ(held->aid(), 259) << "the holder's FlowIn is left as it was";
  d->close();
}

// A transaction opens its entity's FlowIn and closes the one it opened: a FlowIn that closed
// and opened again in between, or one that another entity holds, stays open.
TEST(NboAttrLogFlowIn, ATransactionClosesOnlyTheFlowInItOpened) {
  Vok::Ptr<In> const in = Vok::makeCounted<In>(256);
  Vok::Ptr<Demuxer> d = Vok::makeCounted<Demuxer>(in);
  Vok::Ptr<FlowIn> const others = d->flowInIs(other);
  FlowIn* const opened = d->flowInOpen(entity);
  EXPECT_EQ(d->flowIn(entity).ptr(), opened);
  d->flowInClose(opened);
  EXPECT_FALSE(d->flowIn(entity));
  EXPECT_EQ(d->flowIn(other), others);

  // Held elsewhere when it closes, the next one is another object, which the first one's
  // close leaves open.
  Vok::Ptr<FlowIn> const held(d->flowInOpen(entity));
  d->flowInDel(entity);
  FlowIn* const next = d->flowInOpen(entity);
  ASSERT_NE(next, held.ptr());
  d->flowInClose(held.ptr());
  EXPECT_EQ(d->flowIn(entity).ptr(), next);
  d->flowInClose(next);
  EXPECT_FALSE(d->flowIn(entity));
  d->close();
}

// More entities than the demultiplexer keeps FlowIns for, each opening and closing in turn: every
// one opened is fresh and its entity's own, and closing one leaves the others as they are.
TEST(NboAttrLogFlowIn, ManyEntitiesInTurnEachGetTheirOwnFreshFlowIn) {
  Vok::Ptr<In> const in = Vok::makeCounted<In>(256);
  Vok::Ptr<Demuxer> d = Vok::makeCounted<Demuxer>(in);
  Vok::Ptr<FlowIn> const others = d->flowInIs(other);
  others->aidIs(301);
  for (int round = 0; round < 3; ++round) {
    for (std::uint32_t n = 0; n < 12; ++n) {
      EntityId const id{0x101 + 2 * n, 0x1};
      std::string const what = "round " + std::to_string(round) + ", entity " + std::to_string(n);
      FlowIn* const f = d->flowInOpen(id);
      expectFresh(*f, id, what);
      f->aidIs(260 + static_cast<int>(n));
      f->handlingTransactionIs(true);
      EXPECT_EQ(d->flowIn(id).ptr(), f) << what;
      d->flowInClose(f);
      EXPECT_FALSE(d->flowIn(id)) << what;
      EXPECT_EQ(d->flowIn(other), others) << what;
    }
  }
  EXPECT_EQ(others->aid(), 301);
  d->close();
}

// Several entities' FlowIns open at once and closing in any order, some held elsewhere when
// they close, more entities than are kept: after every step each open one is found under its
// id and no closed one is, every one opened is fresh, and one held when it closed never opens
// again.
TEST(NboAttrLogFlowIn, AnyOrderOfOpeningAndClosingLeavesOpenWhatWasNotClosed) {
  Vok::Ptr<In> const in = Vok::makeCounted<In>(256);
  Vok::Ptr<Demuxer> d = Vok::makeCounted<Demuxer>(in);
  std::mt19937 random(25);
  std::map<std::uint64_t, FlowIn*> open;
  std::vector<Vok::Ptr<FlowIn>> held;
  std::set<FlowIn const*> retired;
  std::vector<EntityId> ids;
  for (std::uint32_t n = 0; n < 14; ++n) ids.push_back(EntityId{0x201 + 2 * n, 0x1});
  for (int step = 0; step < 3000; ++step) {
    EntityId const id = ids[random() % ids.size()];
    std::string const what = "step " + std::to_string(step);
    auto const at = open.find(id.value());
    if (at == open.end()) {
      FlowIn* const f = d->flowInOpen(id);
      expectFresh(*f, id, what);
      EXPECT_FALSE(retired.count(f)) << what << ": a FlowIn held when it closed opened again";
      f->aidIs(300 + static_cast<int>(step % 7));
      f->handlingTransactionIs(step % 2 == 0);
      open[id.value()] = f;
    } else if (random() % 4 == 0) {
      held.emplace_back(at->second);
      retired.insert(at->second);
      d->flowInDel(id);
      open.erase(at);
    } else {
      d->flowInClose(at->second);
      open.erase(at);
    }
    for (EntityId const& e : ids) {
      auto const o = open.find(e.value());
      EXPECT_EQ(d->flowIn(e).ptr(), o == open.end() ? nullptr : o->second) << what;
    }
    EXPECT_EQ(d->hasFlowIns(), !open.empty()) << what;
  }
  for (Vok::Ptr<FlowIn> const& f : held) EXPECT_EQ(f->references(), 1u);
  d->close();
}

}  // namespace
