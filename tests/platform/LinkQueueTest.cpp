// The index-ordered queue: appends, placement, replacement, removal, the index space and its
// wrap, and iterators positioned by index and walking while the queue changes.
#include <vok/LinkQueue.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "QueueEntry.h"

#include "support/Support.h"

using testsupport::refs;

namespace {

using queuetest::Entry;
using queuetest::Queue;
using queuetest::top;

Vok::Ptr<Entry> put(Queue& q, std::uint32_t index, int* destroyed = nullptr) {
  Vok::Ptr<Entry> e = Vok::adoptCreated(new Entry(destroyed));
  q.doMemberIs(index, e.ptr());
  return e;
}
Vok::Ptr<Entry> enq(Queue& q, int* destroyed = nullptr) { return put(q, q.next(), destroyed); }

// The indices along the chain; checks the queue's bookkeeping on the way.
std::vector<std::uint32_t> indices(Queue const& q) {
  std::vector<std::uint32_t> r;
  Entry* last = nullptr;
  for (Entry* e = q.head(); e; e = e->link()) {
    r.push_back(e->vokIndex());
    last = e;
  }
  EXPECT_EQ(q.count(), r.size());
  EXPECT_EQ(q.tail(), last);
  if (q.head()) {
    EXPECT_EQ(q.first(), q.head()->vokIndex());
  }
  return r;
}
using Idx = std::vector<std::uint32_t>;

// A queue of these indices, in this order, made by appends from the first one on and the
// removal of the indices between them; a far-apart pair is placed instead.
void build(Queue& q, Idx const& wanted) {
  q.firstIs(wanted.front());
  q.nextIs(wanted.front());
  if (static_cast<std::uint32_t>(wanted.back() - wanted.front()) < 64) {
    for (std::uint32_t i = wanted.front();; ++i) {
      enq(q);
      if (i == wanted.back()) break;
    }
    for (std::uint32_t i = wanted.front(); i != wanted.back(); ++i) {
      if (std::find(wanted.begin(), wanted.end(), i) == wanted.end()) q._memberDel(i);
    }
  } else {
    for (std::uint32_t i : wanted) put(q, i);
  }
  ASSERT_EQ(indices(q), wanted);
}

// A queue whose indices ran past the top: top - 1, top, 0, 1.
void fillWrapped(Queue& q) {
  q.firstIs(top - 1);
  q.nextIs(top - 1);
  for (int i = 0; i < 4; ++i) enq(q);
  ASSERT_EQ(indices(q), (Idx{top - 1, top, 0, 1}));
  ASSERT_TRUE(q.wrapped());
}

// ---- placement

TEST(LinkQueue, FirstAppendTakesIndexZero) {
  Queue q;
  auto e = enq(q);
  EXPECT_EQ(e->vokIndex(), 0u);
  EXPECT_EQ(q.first(), 0u);
  EXPECT_EQ(q.next(), 1u);
  EXPECT_EQ(q.count(), 1u);
  EXPECT_EQ(q.stamp(), 1u);
  EXPECT_EQ(refs(e), 2u);
}

TEST(LinkQueue, NullMemberAtNextDoesNothingElsewhereRemoves) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  std::uint32_t stamp = q.stamp();
  q.doMemberIs(q.next(), nullptr);
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(indices(q), (Idx{0, 1, 2}));
  q.doMemberIs(1, nullptr);
  EXPECT_EQ(indices(q), (Idx{0, 2}));
  EXPECT_EQ(q.stamp(), stamp + 1);
}

TEST(LinkQueue, PlacingAtAHeldIndexReplaces) {
  for (std::uint32_t at : {0u, 1u, 2u}) {
    int destroyed = 0;
    Queue q;
    for (int i = 0; i < 3; ++i) enq(q, &destroyed);
    Vok::Ptr<Entry> old;
    for (Entry* e = q.head(); e; e = e->link()) {
      if (e->vokIndex() == at) old = e;
    }
    q.firstIs(5);  // as the metadata may leave it: a replacement does not touch first
    std::uint32_t stamp = q.stamp(), next = q.next();
    auto fresh = put(q, at);
    EXPECT_EQ(q.first(), 5u);
    q.firstIs(0);
    EXPECT_EQ(indices(q), (Idx{0, 1, 2}));
    EXPECT_EQ(q.stamp(), stamp + 1);
    EXPECT_EQ(q.next(), next);
    EXPECT_EQ(old->link(), nullptr);
    EXPECT_EQ(refs(old), 1u);  // the queue let it go
    old = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(refs(fresh), 2u);
  }
}

TEST(LinkQueue, PlacingBelowTheHeadOrAboveEveryMember) {
  Queue q;
  put(q, 5);
  EXPECT_EQ(q.first(), 5u);
  EXPECT_EQ(q.next(), 6u);
  put(q, 2);  // below the head: new head
  EXPECT_EQ(indices(q), (Idx{2, 5}));
  EXPECT_EQ(q.first(), 2u);
  put(q, 9);  // above everything, not next: new tail, next follows it
  EXPECT_EQ(indices(q), (Idx{2, 5, 9}));
  EXPECT_EQ(q.next(), 10u);
  put(q, 7);  // in between
  EXPECT_EQ(indices(q), (Idx{2, 5, 7, 9}));
  q.nextIs(20);
  put(q, 12);  // next already above: it stays
  EXPECT_EQ(q.next(), 20u);
  EXPECT_EQ(indices(q), (Idx{2, 5, 7, 9, 12}));
}

TEST(LinkQueue, PlacingAQueuedMemberMovesIt) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  Entry* middle = q.head()->link();
  std::uint32_t stamp = q.stamp();
  q.doMemberIs(1, middle);  // its own index: nothing
  EXPECT_EQ(q.stamp(), stamp);
  q.doMemberIs(7, middle);
  EXPECT_EQ(indices(q), (Idx{0, 2, 7}));
  EXPECT_EQ(q.tail(), middle);
  q.doMemberIs(q.next(), q.head());  // an append of a queued member moves it too
  EXPECT_EQ(indices(q), (Idx{2, 7, 8}));
  EXPECT_EQ(refs(middle), 1u);
}

// The first word may have been rewritten to a member's index; moving that member still moves
// it and leaves the head in place.
TEST(LinkQueue, MovingTheMemberAtARewrittenFirstKeepsTheHead) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  Entry* head = q.head();
  Entry* middle = head->link();
  q.firstIs(1);
  q.doMemberIs(5, middle);
  EXPECT_EQ(q.head(), head);
  EXPECT_EQ(q.count(), 3u);
  EXPECT_EQ(q.tail(), middle);
  EXPECT_EQ(head->link()->vokIndex(), 2u);
  EXPECT_EQ(middle->vokIndex(), 5u);
}

TEST(LinkQueue, RemovingTheTailLowersNextRemovingTheLastEmpties) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  auto gone = q._memberDel(2);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->link(), nullptr);
  EXPECT_EQ(refs(gone), 1u);
  EXPECT_EQ(q.next(), 2u);
  EXPECT_EQ(enq(q)->vokIndex(), 2u);  // the freed index again

  Queue one;
  enq(one);
  one._memberDel(0);
  EXPECT_EQ(one.head(), nullptr);
  EXPECT_EQ(one.tail(), nullptr);
  EXPECT_EQ(one.first(), one.next());
  EXPECT_EQ(one.count(), 0u);
}

// A first word rewritten by the metadata names no member: removing at it removes the member of
// that index, or nothing.
TEST(LinkQueue, RemovingAtFirstRemovesTheMemberOfThatIndex) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  q.firstIs(7);
  std::uint32_t stamp = q.stamp();
  EXPECT_FALSE(q._memberDel(7));
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(q.count(), 3u);
  q.firstIs(1);
  auto gone = q._memberDel(1);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->vokIndex(), 1u);
  EXPECT_EQ(q.first(), 1u);  // the head stayed
  q.firstIs(0);
  EXPECT_EQ(indices(q), (Idx{0, 2}));
  ASSERT_TRUE(q._memberDel(0));  // the head, at its own index
  EXPECT_EQ(indices(q), (Idx{2}));
}

TEST(LinkQueue, RemovingAnAbsentIndexChangesNothing) {
  Queue q;
  EXPECT_FALSE(q._memberDel(0));  // empty, even at first
  for (int i = 0; i < 3; ++i) enq(q);
  std::uint32_t stamp = q.stamp();
  EXPECT_FALSE(q._memberDel(5));
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(indices(q), (Idx{0, 1, 2}));
}

// ---- the index space

TEST(LinkQueue, TailAtTheTopWrapsNextToZero) {
  Queue q;
  put(q, top);
  EXPECT_EQ(q.next(), 0u);
  EXPECT_EQ(enq(q)->vokIndex(), 0u);
  EXPECT_EQ(indices(q), (Idx{top, 0}));
  EXPECT_TRUE(q.wrapped());
}

TEST(LinkQueue, AFullIndexSpaceRefusesTheAppend) {
  Queue q;
  put(q, 1);
  put(q, top);  // tail at the top: next wraps to 0, and 0 + 1 is first
  std::uint32_t stamp = q.stamp();
  q.nextIs(7);  // stale: the placement corrects it from the tail before anything else
  auto e = Vok::adoptCreated(new Entry());
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      q.doMemberIs(0, e.ptr());
      ADD_FAILURE() << "no exception";
    } catch (Vok::RangeException const& x) {
      EXPECT_EQ(x.message(), "linkqueue index space full");
      EXPECT_TRUE(x.ids().has(Vok::Exception::rangeExceptionId));
    }
  }
  EXPECT_EQ(q.next(), 0u);
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(indices(q), (Idx{1, top}));
  EXPECT_EQ(refs(e), 1u);
  EXPECT_EQ(e->link(), nullptr);
}

// Placement on a queue whose indices wrapped: an index at or above the head's goes into the
// upper run, any other into the lower run, where an equal index is replaced; one between the
// tail's and the head's goes after the tail.
struct WrappedPlacement {
  char const* name;
  Idx queue;
  std::uint32_t at;
  Idx after;
  friend void PrintTo(WrappedPlacement const& c, std::ostream* os) { *os << c.name; }
};

class PlacingOnAWrappedQueue : public ::testing::TestWithParam<WrappedPlacement> {};

TEST_P(PlacingOnAWrappedQueue, KeepsTheRunsInOrder) {
  Queue q;
  Idx const& start = GetParam().queue;
  build(q, start);
  put(q, GetParam().at);
  EXPECT_EQ(indices(q), GetParam().after);
  Queue::IteratorConst head(&q, start.front());
  EXPECT_EQ(head.ptr(), q.head());
  // Appends go on after the tail.
  std::uint32_t next = q.next();
  EXPECT_EQ(enq(q)->vokIndex(), next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacingOnAWrappedQueue,
    ::testing::Values(
        WrappedPlacement{"HeldLowerIndexReplaces", {top, 0}, 0, {top, 0}},
        WrappedPlacement{"FreeLowerIndex", {top, 0, 2}, 1, {top, 0, 1, 2}},
        WrappedPlacement{"UpperRun", {top - 2, 0, 1}, top - 1, {top - 2, top - 1, 0, 1}},
        WrappedPlacement{"EndOfTheUpperRun", {top - 2, 0}, top, {top - 2, top, 0}},
        WrappedPlacement{"BetweenTailAndHead", {top, 0}, 2, {top, 0, 2}},
        WrappedPlacement{
            "FarBetweenTailAndHead", {top - 5, top, 0}, 1000, {top - 5, top, 0, 1000}}),
    [](auto const& info) { return std::string(info.param.name); });

// An append at an index a member holds (next rewritten to it, or next come round to the head)
// is refused like a full index space; nothing changes but the correction of next.
struct HeldAppend {
  char const* name;
  Idx queue;
  std::uint32_t next;
  friend void PrintTo(HeldAppend const& c, std::ostream* os) { *os << c.name; }
};

class AppendAtAHeldIndex : public ::testing::TestWithParam<HeldAppend> {};

TEST_P(AppendAtAHeldIndex, IsRefused) {
  Queue q;
  Idx const& start = GetParam().queue;
  build(q, start);
  q.nextIs(GetParam().next);
  std::uint32_t stamp = q.stamp();
  auto e = Vok::makeCounted<Entry>();
  try {
    q.doMemberIs(q.next(), e.ptr());
    ADD_FAILURE() << "no exception";
  } catch (Vok::RangeException const& x) {
    EXPECT_EQ(x.message(), "linkqueue index space full");
  }
  EXPECT_EQ(indices(q), start);
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(refs(e), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendAtAHeldIndex,
    ::testing::Values(HeldAppend{"NextWrittenToATopIndex", {top - 1, top, 0, 1}, top},
                      HeldAppend{"NextComeRoundToTheHead", {0, top}, 0}),
    [](auto const& info) { return std::string(info.param.name); });

// A move whose placement would be refused is refused before the member leaves its place.
TEST(LinkQueue, ARefusedMoveKeepsTheMember) {
  struct Case {
    Idx queue;
    std::uint32_t from, to, next;
  };
  for (Case c : {Case{{1, 5, top}, 5, 0, 0}, Case{{top - 1, top, 0, 1}, 0, top, top}}) {
    Queue q;
    build(q, c.queue);
    q.nextIs(c.next);
    Entry* m = nullptr;
    for (Entry* e = q.head(); e; e = e->link()) {
      if (e->vokIndex() == c.from) m = e;
    }
    ASSERT_NE(m, nullptr);
    std::uint32_t stamp = q.stamp();
    EXPECT_THROW(q.doMemberIs(c.to, m), Vok::RangeException);
    EXPECT_EQ(indices(q), c.queue);
    EXPECT_EQ(m->vokIndex(), c.from);
    EXPECT_EQ(q.stamp(), stamp);
    EXPECT_EQ(refs(m), 1u);  // still the queue's
  }
}

// ---- iterators

TEST(LinkQueueIterator, PositionsByIndex) {
  Queue q;
  for (std::uint32_t i : {2u, 4u, 6u}) put(q, i);
  auto at = [&](std::uint32_t i) {
    Queue::IteratorConst it(&q, i);
    return it.atEnd() ? -1 : static_cast<int>(it->vokIndex());
  };
  EXPECT_EQ(at(0), 2);  // below the head: the head
  EXPECT_EQ(at(2), 2);
  EXPECT_EQ(at(3), 4);
  EXPECT_EQ(at(6), 6);
  EXPECT_EQ(at(7), -1);  // after the tail
  Queue empty;
  EXPECT_TRUE(Queue::IteratorConst(&empty, 0u).atEnd());
}

TEST(LinkQueueIterator, PositionsByIndexOnAWrappedQueue) {
  Queue q;
  q.firstIs(top - 2);
  q.nextIs(top - 2);
  enq(q);                              // top - 2
  put(q, top);                         // skips top - 1
  for (int i = 0; i < 4; ++i) enq(q);  // 0 to 3
  q._memberDel(2);
  ASSERT_EQ(indices(q), (Idx{top - 2, top, 0, 1, 3}));
  auto at = [&](std::uint32_t i) {
    Queue::IteratorConst it(&q, i);
    return it.atEnd() ? std::int64_t{-1} : std::int64_t{it->vokIndex()};
  };
  EXPECT_EQ(at(top - 1), top);  // in the upper run
  EXPECT_EQ(at(top), top);
  EXPECT_EQ(at(2), 3);  // in the lower run
  EXPECT_EQ(at(0), 0);
  EXPECT_EQ(at(4), -1);        // after the tail
  EXPECT_EQ(at(top - 9), -1);  // below the head and above the tail
}

TEST(LinkQueueIterator, MemberStartAndBookmark) {
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q);
  Queue::IteratorConst head(&q, static_cast<Entry*>(nullptr));
  EXPECT_EQ(head.ptr(), q.head());
  EXPECT_FALSE(head.hasBookmark());  // index 0
  Queue::IteratorConst second(&q, q.head()->link());
  EXPECT_TRUE(second.hasBookmark());
  Queue::IteratorConst past(&q, 9u);
  EXPECT_FALSE(past.hasBookmark());
  for (Entry* member : {static_cast<Entry*>(nullptr), q.tail()}) {
    std::uint32_t before = member ? refs(member) : 0;
    {
      Queue::IteratorConst none(nullptr, member);
      EXPECT_TRUE(none.atEnd());
      EXPECT_EQ(none.stamp(), 0u);
    }
    EXPECT_EQ(member ? refs(member) : 0u, before);  // without a queue nothing is held
  }
}

TEST(LinkQueueIterator, AdvanceAfterRemovalOrReplacementOfItsMember) {
  Queue q;
  for (int i = 0; i < 4; ++i) enq(q);
  Queue::IteratorConst it(&q, 1u);
  auto removed = q._memberDel(1);
  EXPECT_EQ(it.ptr(), removed.ptr());  // still held
  it.advance();
  EXPECT_EQ(it->vokIndex(), 2u);
  EXPECT_EQ(it.stamp(), q.stamp());

  auto fresh = put(q, 2);  // the current member replaced by a new one of its index
  it.advance();
  EXPECT_EQ(it->vokIndex(), 3u);
  EXPECT_EQ(fresh->link(), it.ptr());
  q._memberDel(3);  // the tail, under the iterator
  it.advance();
  EXPECT_TRUE(it.atEnd());
  it.advance();  // past the end: stays there
  EXPECT_TRUE(it.atEnd());
}

TEST(LinkQueueIterator, WritableStepKeepsWhatItLeft) {
  int destroyed = 0;
  Queue q;
  for (int i = 0; i < 3; ++i) enq(q, &destroyed);
  Queue::Iterator it(&q);
  Entry* first = it.ptr();
  it.step();
  EXPECT_EQ(it.previous(), first);
  EXPECT_EQ(it->vokIndex(), 1u);
  // Remove the current member through its index; the step moves on and previous becomes the
  // predecessor of the member it reaches.
  q._memberDel(it->vokIndex());
  EXPECT_EQ(destroyed, 0);
  it.step();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(it->vokIndex(), 2u);
  EXPECT_EQ(it.previous(), first);
  it.step();
  EXPECT_TRUE(it.atEnd());
  EXPECT_EQ(it.previous(), q.tail());
}

// Deleting as the walk goes, from the head, must empty the queue however its indices lie.
class DeleteAllWalk : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      fillWrapped(q_);
    } else {
      for (int i = 0; i < 4; ++i) enq(q_);
    }
    expected_ = indices(q_);
  }
  Queue q_;
  Idx expected_;
  Idx seen_;
};

TEST_P(DeleteAllWalk, EmptiesTheQueueInQueueOrder) {
  for (Queue::Iterator it(&q_); !it.atEnd(); it.step()) {
    seen_.push_back(it->vokIndex());
    ASSERT_TRUE(q_._memberDel(it->vokIndex()));
  }
  EXPECT_EQ(seen_, expected_);
  EXPECT_TRUE(q_.empty());
}

TEST_P(DeleteAllWalk, AConstWalkSurvivesTheHeadGoingUnderIt) {
  for (Queue::IteratorConst it(&q_, static_cast<Entry*>(nullptr)); !it.atEnd(); it.advance()) {
    seen_.push_back(it->vokIndex());
    q_._memberDel(q_.first());
  }
  EXPECT_EQ(seen_, expected_);
}

INSTANTIATE_TEST_SUITE_P(Indices, DeleteAllWalk, ::testing::Bool(),
                         [](auto const& info) { return info.param ? "Wrapped" : "Plain"; });

TEST(LinkQueueIterator, WalkOfAWrappedQueueAcrossItsTop) {
  Queue q;
  fillWrapped(q);
  Idx seen;
  for (Queue::Iterator it(&q); !it.atEnd(); it.step()) {
    seen.push_back(it->vokIndex());
    if (it->vokIndex() == top) q._memberDel(top);  // the last of the upper run
  }
  EXPECT_EQ(seen, (Idx{top - 1, top, 0, 1}));
  EXPECT_EQ(indices(q), (Idx{top - 1, 0, 1}));
}

// Walks of both kinds visit each member that stays queued exactly once, whatever is placed or
// removed meanwhile.
template <class It>
Idx walkWhile(Queue& q, std::function<void(Queue&, std::uint32_t)> const& change) {
  Idx seen;
  It it = [&] {
    if constexpr (std::is_same_v<It, Queue::Iterator>) {
      return It(&q);
    } else {
      return It(&q, static_cast<Entry*>(nullptr));
    }
  }();
  while (!it.atEnd()) {
    seen.push_back(it->vokIndex());
    change(q, it->vokIndex());
    if constexpr (std::is_same_v<It, Queue::Iterator>) {
      it.step();
    } else {
      it.advance();
    }
  }
  return seen;
}

class WalksUnderChange : public ::testing::Test {
 protected:
  template <class F>
  void both(Idx const& start, F change, Idx const& expected) {
    for (bool writable : {false, true}) {
      Queue q;
      build(q, start);
      Idx seen = writable ? walkWhile<Queue::Iterator>(q, change)
                          : walkWhile<Queue::IteratorConst>(q, change);
      EXPECT_EQ(seen, expected) << (writable ? "Iterator" : "IteratorConst");
    }
  }
};

// Placing below the head of a wrapped queue while the walk stands on the top.
TEST_F(WalksUnderChange, APlacementBelowTheHeadDoesNotSendTheWalkBack) {
  both({top - 5, top - 4, top, 0, 1},
       [](Queue& q, std::uint32_t at) {
         if (at == top) put(q, top - 10);
       },
       {top - 5, top - 4, top, 0, 1, top - 10});
}

// a@top b@0: standing on b, c is placed at top - 2 and b is removed.
TEST_F(WalksUnderChange, RemovingTheCurrentMemberAfterAPlacementVisitsNoneAgain) {
  both({top, 0},
       [](Queue& q, std::uint32_t at) {
         if (at != 0) return;
         put(q, top - 2);
         q._memberDel(0);
       },
       {top, 0, top - 2});
}

// top - 1, top, 0: standing on top, top and 0 leave and 0 comes back as the head of an
// unwrapped queue, below top - 1. The walk goes on with the new 0 and ends there: top - 1 lies
// behind it.
TEST_F(WalksUnderChange, AHeadPlacedBelowAVisitedMemberDoesNotLeadBackToIt) {
  both({top - 1, top, 0},
       [](Queue& q, std::uint32_t at) {
         if (at != top) return;
         q._memberDel(top);
         q._memberDel(0);
         put(q, 0);
         ASSERT_EQ(indices(q), (Idx{0, top - 1}));
       },
       {top - 1, top, 0});
}

// 10, 20, 30: standing on 20, 10 and 20 leave and members come in after the tail, around past
// the top and on to 25: [30, top, 0, 25]. The walk goes on upward from 20, from the tail to
// the head, and ends before 10's place.
TEST_F(WalksUnderChange, AWalkGoesOnUpwardFromWhereItStoodAroundTheChain) {
  both({10, 20, 30},
       [](Queue& q, std::uint32_t at) {
         if (at != 20) return;
         q._memberDel(10);
         q._memberDel(20);
         put(q, top);
         enq(q);
         put(q, 25);
         ASSERT_EQ(indices(q), (Idx{30, top, 0, 25}));
       },
       {10, 20, 25, 30, top, 0});
}

// The head of [top, 0, 1] removed under the walk: the walk goes on with 0.
TEST_F(WalksUnderChange, TheHeadRemovedUnderTheWalk) {
  both({top, 0, 1},
       [](Queue& q, std::uint32_t at) {
         if (at == top) q._memberDel(top);
       },
       {top, 0, 1});
}

// ---- teardown

TEST(LinkQueue, DestructionReleasesMembersOneAtATime) {
  int destroyed = 0;
  Vok::Ptr<Entry> kept;
  {
    Queue q;
    for (int i = 0; i < 200000; ++i) enq(q, &destroyed);
    kept = q.head()->link();
  }
  EXPECT_EQ(destroyed, 199999);
  EXPECT_EQ(kept->link(), nullptr);
  EXPECT_EQ(refs(kept), 1u);
}

}  // namespace
