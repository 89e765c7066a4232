// A map whose keys pile into one chain takes members in before it orders them: lookups,
// counts, stamps and every walk (and a visit that holds nothing) must still see exactly the map of
// an eager one. Random insertions, replacements and removals against a model, with walks in between
// at different rates (so that waiting members are placed one at a time or by a merge), iterators
// that stand through changes, and teardown in iteration order.
#include <vok/HashMap.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

// Sixteen keys to a hash, and every hash with its low 20 bits clear: one chain up to a million
// buckets, and runs of equal hashes ordered by the key.
struct Pile {
  std::uint32_t v;
};

}  // namespace

template <>
struct Vok::HashKeyKind<Pile> {
  static std::uint32_t hash(Pile k) { return (k.v >> 4) << 20; }
  static bool equal(Pile a, Pile b) { return a.v == b.v; }
  static bool less(Pile a, Pile b) { return a.v < b.v; }
};

namespace {

class PileItem : public Vok::PtrInterface {
 public:
  PileItem(std::uint32_t v, std::vector<std::uint32_t>* released) : key_{v}, released_(released) {}
  ~PileItem() override { released_->push_back(key_.v); }
  Pile const& vokHashKey() const { return key_; }
  Vok::HashLink<PileItem>& vokHashLink() { return link_; }
  std::uint32_t key() const { return key_.v; }

 private:
  Pile key_;
  Vok::HashLink<PileItem> link_;
  std::vector<std::uint32_t>* released_;
};
using PileMap = Vok::HashMap<PileItem, Pile, PileItem>;

// The iteration order, written out: ascending mirror of the hash, then the key.
bool inOrder(std::uint32_t a, std::uint32_t b) {
  std::uint32_t ha = Vok::bitReverse(Vok::HashKeyKind<Pile>::hash(Pile{a}));
  std::uint32_t hb = Vok::bitReverse(Vok::HashKeyKind<Pile>::hash(Pile{b}));
  return ha != hb ? ha < hb : a < b;
}

class DeferredOrder : public ::testing::Test {
 protected:
  std::uint32_t next() { return seed_ = seed_ * 1103515245u + 12345u; }
  std::uint32_t randomKey() { return (next() >> 8) % keyRange_; }

  Vok::Ptr<PileItem> add(std::uint32_t v) {
    Vok::Ptr<PileItem> m = Vok::adoptCreated(new PileItem(v, &released_));
    Pile key{v};
    map_.newMemberG(m.ptr(), &key);
    return m;
  }
  std::vector<std::uint32_t> expected() const {
    std::vector<std::uint32_t> keys;
    for (auto const& [k, m] : held_) keys.push_back(k);
    std::sort(keys.begin(), keys.end(), inOrder);
    return keys;
  }
  // The first held key after v in order, or none.
  bool after(std::uint32_t v, std::uint32_t* r) const {
    bool found = false;
    for (auto const& [k, m] : held_) {
      if (inOrder(v, k) && (!found || inOrder(k, *r))) {
        *r = k;
        found = true;
      }
    }
    return found;
  }

  // One random change; its effect on count, stamp, lookups and references is checked at once.
  void change() {
    std::uint32_t k = randomKey();
    std::uint32_t stamp = map_.stamp();
    auto at = held_.find(k);
    std::uint32_t dice = next() >> 28;
    if (at != held_.end() && dice < 6) {
      PileItem* m = at->second.ptr();
      ASSERT_EQ(map_[Pile{k}], m);
      ASSERT_TRUE(map_.deleteMember(m));
      ASSERT_EQ(refs(m), m == standing_ ? 2u : 1u);  // the model's, and a standing walk's
      held_.erase(at);
      ASSERT_EQ(map_[Pile{k}], nullptr);
    } else if (dice < 7) {
      // A member of another map under a held or an absent key is no member of this one.
      Vok::Ptr<PileItem> stranger = Vok::adoptCreated(new PileItem(k, &released_));
      ASSERT_FALSE(map_.deleteMember(stranger.ptr()));
      ASSERT_EQ(map_.stamp(), stamp);
      return;
    } else {
      // New or replacing: either way the map holds the new member under k.
      std::size_t releasedBefore = released_.size();
      Vok::Ptr<PileItem> m = add(k);
      if (at != held_.end()) {
        bool walkHoldsIt = at->second.ptr() == standing_;
        at->second = Vok::Ptr<PileItem>();  // the model lets go of the old one too
        ASSERT_EQ(released_.size(), releasedBefore + (walkHoldsIt ? 0 : 1));
        if (!walkHoldsIt) {
          ASSERT_EQ(released_.back(), k);
        }
      }
      ASSERT_EQ(map_[Pile{k}], m.ptr());
      held_[k] = std::move(m);
      ASSERT_EQ(refs(held_[k]), 2u);
    }
    ASSERT_NE(map_.stamp(), stamp);
    ASSERT_EQ(map_.count(), held_.size());
  }

  // A visit that holds nothing sees every member once, or, while members wait, declines and
  // sees none.
  void checkVisit() {
    std::vector<std::uint32_t> visited;
    bool const waiting = map_.membersWaiting();
    bool const done = map_.visitUnheld([&](Vok::PtrInterface const* m) {
      auto const* item = static_cast<PileItem const*>(m);
      visited.push_back(item->key());
      // The model's and the map's: the visit holds none.
      ASSERT_EQ(refs(item), item == standing_ ? 3u : 2u);
    });
    ASSERT_EQ(done, !waiting);
    if (!done) {
      ASSERT_TRUE(visited.empty());
      return;
    }
    std::vector<std::uint32_t> keys;
    for (auto const& [k, m] : held_) keys.push_back(k);
    std::sort(visited.begin(), visited.end());
    ASSERT_EQ(visited, keys);
  }

  void checkWalks() {
    ASSERT_NO_FATAL_FAILURE(checkVisit());
    std::vector<std::uint32_t> order = expected();
    std::vector<std::uint32_t> seen;
    for (PileMap::IteratorConst it(&map_); !it.atEnd(); it.advance()) {
      seen.push_back(it->key());
      std::uint32_t h = Vok::bitReverse(Vok::HashKeyKind<Pile>::hash(Pile{it->key()}));
      ASSERT_EQ(it.bucket(), static_cast<std::int32_t>(map_.bucketOf(h)));
      // The model, the map and the walk, and a standing walk's.
      ASSERT_EQ(refs(it.ptr()), it.ptr() == standing_ ? 4u : 3u);
    }
    ASSERT_EQ(seen, order);
    // The walk placed every waiting member.
    ASSERT_NO_FATAL_FAILURE(checkVisit());
    // A walk from an absent key starts after its place.
    std::uint32_t k = randomKey();
    if (held_.count(k) == 0) {
      std::uint32_t r = 0;
      bool some = after(k, &r);
      PileMap::IteratorConst from(&map_, Pile{k});
      ASSERT_EQ(from.atEnd(), !some);
      if (some) {
        ASSERT_EQ(from->key(), r);
      }
    }
  }

  // Stands a walk on the first member at or after a random key; false when there is none.
  bool stand(PileMap::Iterator* it, std::uint32_t* here) {
    *it = PileMap::Iterator(&map_, Pile{randomKey()});
    if (it->atEnd()) return false;
    *here = (*it)->key();
    standing_ = it->ptr();
    return true;
  }
  // Steps the standing walk and checks that it resumed after its place.
  void resume(PileMap::Iterator* it, std::uint32_t here) {
    std::uint32_t r = 0;
    bool some = after(here, &r);
    it->advance();
    ASSERT_EQ(it->atEnd(), !some);
    if (some) {
      ASSERT_EQ((*it)->key(), r);
    }
    *it = PileMap::Iterator(nullptr);
    standing_ = nullptr;
  }

  PileItem const* standing_ = nullptr;
  std::uint32_t keyRange_ = 2048;
  std::uint32_t seed_ = 4242;
  std::vector<std::uint32_t> released_;
  PileMap map_;
  std::map<std::uint32_t, Vok::Ptr<PileItem>> held_;
};

TEST_F(DeferredOrder, EveryResultIsTheEagerMapsWhateverTheWalkRate) {
  // Walks after every change, after a few (one-by-one placing) and after many (merges).
  for (std::uint32_t every : {1u, 5u, 40u, 700u, 3u, 1500u}) {
    for (int step = 0; step < 1500; ++step) {
      ASSERT_NO_FATAL_FAILURE(change());
      if (step % every == every - 1) {
        ASSERT_NO_FATAL_FAILURE(checkWalks()) << every << " " << step;
      }
    }
    ASSERT_NO_FATAL_FAILURE(checkWalks());
    ASSERT_TRUE(map_.indexed());
  }
}

// An iterator that stands on a member while changes pile up resumes after its place, whether
// its member is still held or not.
TEST_F(DeferredOrder, AStandingIteratorResumesAfterItsPlace) {
  for (int i = 0; i < 400; ++i) ASSERT_NO_FATAL_FAILURE(change());
  for (int round = 0; round < 60; ++round) {
    std::uint32_t start = randomKey();
    PileMap::Iterator it(&map_, Pile{start});
    if (it.atEnd()) continue;
    std::uint32_t here = it->key();
    standing_ = it.ptr();
    int changes = round % 3 == 0 ? 1 : round % 3 == 1 ? 20 : 300;
    for (int i = 0; i < changes; ++i) ASSERT_NO_FATAL_FAILURE(change());
    if (round % 4 == 0 && held_.count(here)) {
      ASSERT_TRUE(map_.deleteMember(it.ptr()));
      held_.erase(here);
    }
    std::uint32_t r = 0;
    bool some = after(here, &r);
    it.advance();
    ASSERT_EQ(it.atEnd(), !some) << round;
    if (some) {
      ASSERT_EQ(it->key(), r) << round;
    }
    ASSERT_EQ(it.stamp(), map_.stamp());
  }
}

// Emptying and destruction release members one at a time in iteration order, waiting ones
// included, and the map goes on afterwards.
TEST_F(DeferredOrder, TeardownReleasesInIterationOrder) {
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) ASSERT_NO_FATAL_FAILURE(change());
    if (round == 0) checkWalks();  // some placed, the rest waiting
    for (int i = 0; i < 50; ++i) ASSERT_NO_FATAL_FAILURE(change());
    std::vector<std::uint32_t> order = expected();
    std::vector<PileItem*> members;
    for (auto const& [k, m] : held_) members.push_back(m.ptr());
    held_.clear();  // the map's references are now the last ones
    released_.clear();
    map_.emptyAllBuckets();
    EXPECT_EQ(released_, order);
    EXPECT_EQ(map_.count(), 0u);
    EXPECT_TRUE(PileMap::IteratorConst(&map_).atEnd());
  }
  for (int i = 0; i < 300; ++i) ASSERT_NO_FATAL_FAILURE(change());
  std::vector<std::uint32_t> order = expected();
  held_.clear();
  released_.clear();
  // Destruction of a map, on its own.
  std::vector<std::uint32_t> keys{5, 900, 17, 1000, 33, 48, 64, 80, 96, 112, 128, 144};
  std::vector<std::uint32_t> log;
  {
    PileMap gone;
    for (std::uint32_t v : keys) {
      Vok::Ptr<PileItem> m = Vok::adoptCreated(new PileItem(v, &log));
      Pile key{v};
      gone.newMemberG(m.ptr(), &key);
    }
    ASSERT_TRUE(gone.indexed());
  }
  std::sort(keys.begin(), keys.end(), inOrder);
  EXPECT_EQ(log, keys);
  map_.emptyAllBuckets();
  EXPECT_EQ(released_, order);
}

// A waiting member replaced before it was placed is released at once, and its successor stands
// in its place; one let go before it was placed is released at once too.
TEST_F(DeferredOrder, WaitingMembersReplacedOrRemovedLeaveNoTrace) {
  std::vector<std::uint32_t> keys;
  for (std::uint32_t v = 0; v < 200; ++v) keys.push_back(v * 7 % 2048);
  for (std::uint32_t v : keys) held_[v] = add(v);
  ASSERT_TRUE(map_.indexed());
  checkWalks();
  for (std::uint32_t v = 2000; v < 2040; ++v) held_[v] = add(v);  // waiting
  released_.clear();
  held_[2001] = add(2001);
  EXPECT_EQ(released_, (std::vector<std::uint32_t>{2001}));
  PileItem* gone = held_[2002].ptr();
  ASSERT_TRUE(map_.deleteMember(gone));
  EXPECT_FALSE(map_.deleteMember(gone));
  held_.erase(2002);
  EXPECT_EQ(released_.size(), 2u);
  EXPECT_EQ(map_.count(), held_.size());
  checkWalks();
}

// A map whose chain grew long keeps its slot table alone up to 64 members, and the ordered
// index as well past that, until it is emptied. Neither crossing shows: growing past the size,
// shrinking back under it, walks at any rate and walks that stand across the crossing all see
// the map of an eager one.
TEST_F(DeferredOrder, SmallMapsTakeTheIndexOnlyPastTheirSize) {
  keyRange_ = 110;  // about 66 held at the balance of random changes
  for (int round = 0; round < 6; ++round) {
    std::uint32_t const every = round % 2 ? 7 : 1000;
    std::uint32_t peak = 0;
    for (int step = 0; peak < 60; ++step) {
      ASSERT_NO_FATAL_FAILURE(change());
      peak = std::max<std::uint32_t>(peak, map_.count());
      if (step % every == every - 1) {
        ASSERT_NO_FATAL_FAILURE(checkWalks());
      }
    }
    ASSERT_TRUE(map_.indexed());
    ASSERT_FALSE(map_.ordered());
    PileMap::Iterator it(nullptr);
    std::uint32_t here = 0;
    bool standing = stand(&it, &here);
    for (int step = 0; peak <= 64 || step < 40; ++step) {
      ASSERT_NO_FATAL_FAILURE(change());
      peak = std::max<std::uint32_t>(peak, map_.count());
      ASSERT_EQ(map_.ordered(), peak > 64) << round << " " << step;
      if (step % every == every - 1) {
        ASSERT_NO_FATAL_FAILURE(checkWalks());
      }
    }
    if (standing && round % 3 == 0 && held_.count(here) && held_[here].ptr() == it.ptr()) {
      ASSERT_TRUE(map_.deleteMember(it.ptr()));
      held_.erase(here);
    }
    if (standing) {
      ASSERT_NO_FATAL_FAILURE(resume(&it, here)) << round;
    }
    // Back under the size, and to a handful: the index stays, and so does every result.
    standing = stand(&it, &here);
    while (held_.size() > 5) {
      std::uint32_t k = held_.begin()->first;
      if (standing && k == here) k = std::prev(held_.end())->first;
      ASSERT_TRUE(map_.deleteMember(held_[k].ptr()));
      held_.erase(k);
      if (held_.size() % 9 == 0) {
        ASSERT_NO_FATAL_FAILURE(checkWalks());
      }
    }
    ASSERT_TRUE(map_.ordered());
    ASSERT_EQ(map_.count(), held_.size());
    if (standing) {
      ASSERT_NO_FATAL_FAILURE(resume(&it, here));
    }
    ASSERT_NO_FATAL_FAILURE(checkWalks());
    // Emptied, the map starts over without either.
    std::vector<std::uint32_t> order = expected();
    held_.clear();
    released_.clear();
    map_.emptyAllBuckets();
    EXPECT_EQ(released_, order);
    EXPECT_FALSE(map_.indexed());
    EXPECT_FALSE(map_.ordered());
  }
}

// Members a small map took in while it had only its slot table are placed with the rest when
// it takes the index: added in an order that leaves most of them waiting at the crossing, and
// some replaced or let go before it.
TEST_F(DeferredOrder, MembersWaitingAtTheCrossingArePlaced) {
  for (std::uint32_t v = 0; v < 64; ++v) held_[v * 13 % 2048] = add(v * 13 % 2048);
  ASSERT_FALSE(map_.ordered());
  released_.clear();
  held_[650] = add(650);  // replaces a waiting member
  held_[13] = add(13);    // and one placed before the map took its slot table
  ASSERT_EQ(released_, (std::vector<std::uint32_t>{650, 13}));
  for (std::uint32_t k : {663u, 26u}) {
    ASSERT_TRUE(map_.deleteMember(held_[k].ptr()));
    held_.erase(k);
  }
  held_[663] = add(663);
  for (std::uint32_t v = 3000; v < 3005; ++v) held_[v % 2048] = add(v % 2048);
  ASSERT_TRUE(map_.ordered());
  EXPECT_EQ(map_.count(), held_.size());
  for (auto const& [k, m] : held_) ASSERT_EQ(map_[Pile{k}], m.ptr()) << k;
  checkWalks();
}

}  // namespace
