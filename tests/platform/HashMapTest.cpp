// The strategy rules, lookup, iteration order, iterators under change, growth and teardown of
// the keyed hash map, on small member types of the test's own.
#include <vok/HashMap.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

// A key hashed as itself and ordered as an unsigned number: the bucket of a key is decided by
// its low bits, read in reverse.
struct Id {
  std::uint32_t v;
};

}  // namespace

template <>
struct Vok::HashKeyKind<Id> {
  static std::uint32_t hash(Id k) { return k.v; }
  static bool equal(Id a, Id b) { return a.v == b.v; }
  static bool less(Id a, Id b) { return a.v < b.v; }
};

namespace {

// A key whose hash ignores its low byte: 256 keys per hash, ordered by the key within it.
struct Clash {
  std::uint32_t v;
};

}  // namespace

template <>
struct Vok::HashKeyKind<Clash> {
  static std::uint32_t hash(Clash k) { return k.v >> 8; }
  static bool equal(Clash a, Clash b) { return a.v == b.v; }
  static bool less(Clash a, Clash b) { return a.v < b.v; }
};

namespace {

class Item : public Vok::PtrInterface {
 public:
  explicit Item(std::uint32_t k, int* destroyed = nullptr) : key_{k}, destroyed_(destroyed) {}
  ~Item() override {
    if (destroyed_) ++*destroyed_;
  }
  Id const& vokHashKey() const { return key_; }
  Vok::HashLink<Item>& vokHashLink() { return link_; }
  std::uint32_t key() const { return key_.v; }
  Item* link() const { return link_.next.ptr(); }

 private:
  Id key_;
  Vok::HashLink<Item> link_;
  int* destroyed_;
};
using ItemMap = Vok::HashMap<Item, Id, Item>;
using ItemStrategy = Vok::HashMapVTable<Item, Id>;

Vok::Ptr<Item> add(ItemMap& map, std::uint32_t k, int* destroyed = nullptr) {
  Vok::Ptr<Item> m = Vok::adoptCreated(new Item(k, destroyed));
  Id key{k};
  map.newMemberG(m.ptr(), &key);
  return m;
}

std::vector<std::uint32_t> keysInOrder(ItemMap const& map) {
  std::vector<std::uint32_t> keys;
  for (ItemMap::IteratorConst it(&map); !it.atEnd(); it.advance()) keys.push_back(it->key());
  return keys;
}

// The iteration order of a set of keys: ascending mirror of the key hash.
std::vector<std::uint32_t> reversedOrder(std::vector<std::uint32_t> keys) {
  std::sort(keys.begin(), keys.end(), [](std::uint32_t a, std::uint32_t b) {
    return Vok::bitReverse(a) < Vok::bitReverse(b);
  });
  return keys;
}

// ---- bit reversal

struct MirrorCase {
  std::uint32_t in;
  std::uint32_t out;
};

class BitReverse : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(BitReverse, IsTheExactMirror) {
  EXPECT_EQ(Vok::bitReverse(GetParam().in), GetParam().out);
  EXPECT_EQ(Vok::bitReverse(GetParam().out), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Words, BitReverse,
                         ::testing::Values(MirrorCase{0, 0}, MirrorCase{1, 0x80000000u},
                                           MirrorCase{3, 0xc0000000u},
                                           MirrorCase{0x12345678u, 0x1e6a2c48u},
                                           MirrorCase{0xffffffffu, 0xffffffffu},
                                           MirrorCase{0x0000ffffu, 0xffff0000u}));

TEST(BitReverseAll, IsAnInvolutionMovingEachBit) {
  static_assert(Vok::bitReverse(0x80000000u) == 1u);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(Vok::bitReverse(std::uint32_t{1} << i), std::uint32_t{1} << (31 - i));
  }
  std::uint32_t x = 0x9e3779b9u;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1664525u + 1013904223u;
    ASSERT_EQ(Vok::bitReverse(Vok::bitReverse(x)), x);
  }
}

// The cell of bucket b is the mirror of b within the table's log2 bits, at every table size
// (small tables take a shorter road to it).
TEST(HashMap, CellOfBucketIsTheMirrorWithinTheTable) {
  for (std::uint32_t log2 : {0u, 1u, 3u, 8u, 9u, 16u, 17u}) {
    ItemMap map(std::uint32_t{1} << log2);
    ASSERT_EQ(map.log2(), log2);
    for (std::uint32_t b : {0u, 1u, 2u, 5u, 0x80u, 0xa5u, 0x1234u, 0xffffu, 0x1ffffu}) {
      if (b >= map.bucketCount()) continue;
      std::uint32_t mirror = log2 == 0 ? 0 : Vok::bitReverse(b) >> (32 - log2);
      EXPECT_EQ(map.cellOfBucket(b), mirror) << "log2 " << log2 << " bucket " << b;
    }
  }
}

TEST(MirrorLess, OrdersAsTheMirrorsDo) {
  struct Pair {
    std::uint32_t a, b;
  };
  // Equal words, words differing in the top or bottom bit only, and low bits against high ones.
  for (Pair p : {Pair{0, 0}, Pair{1, 0}, Pair{0, 1}, Pair{0x80000000u, 0}, Pair{2, 1},
                 Pair{0xffffffffu, 0x7fffffffu}, Pair{0x00010000u, 0x00008000u}, Pair{6, 5}}) {
    EXPECT_EQ(Vok::mirrorLess(p.a, p.b), Vok::bitReverse(p.a) < Vok::bitReverse(p.b))
        << p.a << " " << p.b;
    EXPECT_EQ(Vok::mirrorLess(p.b, p.a), Vok::bitReverse(p.b) < Vok::bitReverse(p.a))
        << p.a << " " << p.b;
  }
  std::uint32_t x = 12345u, y = 0x9e3779b9u;
  for (int i = 0; i < 2000; ++i) {
    x = x * 1664525u + 1013904223u;
    y = y * 22695477u + 1u;
    std::uint32_t b = i % 2 ? y : x ^ (std::uint32_t{1} << (i % 32));  // also near neighbours
    ASSERT_EQ(Vok::mirrorLess(x, b), Vok::bitReverse(x) < Vok::bitReverse(b)) << x << " " << b;
  }
}

// ---- strategy rules

TEST(HashMapStrategy, HashIsTheMirrorOfTheKeyHash) {
  ItemStrategy s;
  Item one(1), six(6);
  EXPECT_EQ(s.hash(&one), 0x80000000u);
  EXPECT_EQ(s.hash(&six), 0x60000000u);
  Id k{6};
  EXPECT_TRUE(s.keyEquals(&k, &six));
  EXPECT_FALSE(s.keyEquals(&k, &one));
}

TEST(HashMapStrategy, KeyLessThanHasThreeCases) {
  ItemStrategy s;
  Item m(5), low(2), high(9);
  Id k3{3}, k7{7};
  // other given: other's key against member's key, key unread.
  EXPECT_TRUE(s.keyLessThan(&k7, &m, &low));
  EXPECT_FALSE(s.keyLessThan(&k3, &m, &high));
  EXPECT_FALSE(s.keyLessThan(nullptr, &m, &m));
  // no other: the key against member's key.
  EXPECT_TRUE(s.keyLessThan(&k3, &m, nullptr));
  EXPECT_FALSE(s.keyLessThan(&k7, &m, nullptr));
  // neither.
  EXPECT_TRUE(s.keyLessThan(nullptr, &m, nullptr));
}

TEST(HashMapStrategy, SetNextCountsLikeAnAssignment) {
  ItemStrategy s;
  Vok::Ptr<Item> a = Vok::adoptCreated(new Item(1));
  Vok::Ptr<Item> b = Vok::adoptCreated(new Item(2));
  s.setNext(a.ptr(), b.ptr());
  EXPECT_EQ(a->link(), b.ptr());
  EXPECT_EQ(refs(b), 2u);
  s.setNext(a.ptr(), b.ptr());  // the present link: no count changes
  EXPECT_EQ(refs(b), 2u);
  s.setNext(a.ptr(), nullptr);  // drops exactly one on the old link
  EXPECT_EQ(refs(b), 1u);
  EXPECT_EQ(a->link(), nullptr);
}

// An entity keyed by its name, as the children of a collection are.
class Child : public Vok::Entity {
 public:
  explicit Child(char const* name) : Vok::Entity(Vok::Name(name)) {}
  Vok::HashLink<Child>& vokHashLink() { return next_; }
  Child* link() const { return next_.next.ptr(); }

 private:
  Vok::HashLink<Child> next_;
};
using ChildMap = Vok::HashMap<Child, Vok::Name, Child>;

Vok::Ptr<Child> addChild(ChildMap& map, char const* name) {
  Vok::Ptr<Child> c = Vok::adoptCreated(new Child(name));
  Vok::Name key = c->name();
  map.newMemberG(c.ptr(), &key);
  return c;
}

TEST(HashMapStrategy, ChildLinkStoreAdvancesTheChildVersionEveryTime) {
  Vok::HashMapVTable<Child, Vok::Name> s;
  Vok::Ptr<Child> a = Vok::adoptCreated(new Child("a"));
  Vok::Ptr<Child> b = Vok::adoptCreated(new Child("b"));
  s.setNext(a.ptr(), b.ptr());
  EXPECT_EQ(a->version(), 1u);
  s.setNext(a.ptr(), b.ptr());  // same link: no count change, still a write
  EXPECT_EQ(a->version(), 2u);
  EXPECT_EQ(refs(b), 2u);
  EXPECT_EQ(b->version(), 0u);
  s.setNext(a.ptr(), nullptr);
  EXPECT_EQ(a->version(), 3u);
  EXPECT_EQ(refs(b), 1u);
}

TEST(HashMapStrategy, ChildIsKeyedByItsName) {
  Vok::HashMapVTable<Child, Vok::Name> s;
  Child a("alpha");
  Vok::Name alpha("alpha"), beta("beta"), al("al");
  EXPECT_EQ(s.hash(&a), Vok::bitReverse(alpha.hash()));
  EXPECT_TRUE(s.keyEquals(&alpha, &a));
  EXPECT_FALSE(s.keyEquals(&beta, &a));
  EXPECT_FALSE(s.keyLessThan(&beta, &a, nullptr));
  EXPECT_TRUE(s.keyLessThan(&al, &a, nullptr));
}

TEST(HashMapStrategy, OneStrategyObjectPerMapType) {
  ItemMap a, b;
  EXPECT_EQ(a.strategy(), a.vokVTable());
  EXPECT_EQ(a.strategy(), b.strategy());
  ChildMap c;
  EXPECT_NE(static_cast<void const*>(c.strategy()), static_cast<void const*>(a.strategy()));
}

// ---- lookup and order

TEST(HashMap, EmptyMapFindsNothingAndIteratesNothing) {
  ItemMap map;
  EXPECT_EQ(map.bucketCount(), 4u);
  EXPECT_EQ(map[Id{0}], nullptr);
  EXPECT_EQ(map[Id{7}], nullptr);
  ItemMap::IteratorConst it(&map);
  EXPECT_TRUE(it.atEnd());
  EXPECT_EQ(it.bucket(), -1);
  ItemMap::IteratorConst none(static_cast<ItemMap const*>(nullptr));
  EXPECT_TRUE(none.atEnd());
  EXPECT_EQ(none.bucket(), -1);
  EXPECT_EQ(none.stamp(), 0u);
}

TEST(HashMap, IterationRunsInBucketOrder) {
  // 1, 2 and 3 mirror to 0x80000000, 0x40000000 and 0xc0000000: buckets 2, 1 and 3 of four.
  ItemMap map;
  for (std::uint32_t k : {1u, 2u, 3u}) add(map, k);
  ASSERT_EQ(map.bucketCount(), 4u);
  std::vector<std::uint32_t> keys;
  std::vector<std::int32_t> buckets;
  for (ItemMap::Iterator it(&map); !it.atEnd(); ++it) {
    keys.push_back(it->key());
    buckets.push_back(it.bucket());
  }
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{2, 1, 3}));
  EXPECT_EQ(buckets, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(HashMap, KeysSharingABucketAreFoundByEquality) {
  ItemMap map;
  // 4, 8 and 12 all have low bits 00: one chain, bucket 0.
  auto a = add(map, 4), b = add(map, 8), c = add(map, 12);
  EXPECT_EQ(map.bucketOf(Vok::bitReverse(4)), 0u);
  EXPECT_EQ(map[Id{4}], a.ptr());
  EXPECT_EQ(map[Id{8}], b.ptr());
  EXPECT_EQ(map[Id{12}], c.ptr());
  EXPECT_EQ(map[Id{16}], nullptr);  // same bucket, whole chain walked
  EXPECT_EQ(keysInOrder(map), reversedOrder({4, 8, 12}));
}

TEST(HashMap, OneBucketTakesEveryHashToBucketZero) {
  ItemMap map(1);
  ASSERT_EQ(map.log2(), 0u);
  EXPECT_EQ(map.bucketOf(0xffffffffu), 0u);
  auto m = add(map, 1);  // mirrors to 0x80000000
  EXPECT_EQ(map[Id{1}], m.ptr());
  ItemMap::IteratorConst it(&map);
  EXPECT_EQ(it.ptr(), m.ptr());
  EXPECT_EQ(it.bucket(), 0);
  it.advance();
  EXPECT_TRUE(it.atEnd());
}

// Key families: low bits varying spread over buckets at once; high bits varying share the
// top bits of the mirror, so they pile into few chains until they are many.
class HashMapFamilies : public ::testing::TestWithParam<int> {};

TEST_P(HashMapFamilies, GrowthKeepsEveryKeyAndTheOrder) {
  int shift = GetParam();
  ItemMap map;
  std::vector<std::uint32_t> keys;
  std::uint32_t stamp = map.stamp();
  for (std::uint32_t i = 0; i < 300; ++i) {
    keys.push_back((i * 7u + 1u) << shift);
    add(map, keys.back());
  }
  EXPECT_NE(map.stamp(), stamp);
  EXPECT_EQ(map.count(), 300u);
  EXPECT_GE(map.bucketCount(), 300u);
  for (std::uint32_t k : keys) {
    Item* m = map[Id{k}];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->key(), k);
  }
  EXPECT_EQ(map[Id{0xdeadbeefu}], nullptr);
  EXPECT_EQ(keysInOrder(map), reversedOrder(keys));
}

INSTANTIATE_TEST_SUITE_P(Shifts, HashMapFamilies, ::testing::Values(0, 12, 20),
                         [](auto const& info) { return "Shift" + std::to_string(info.param); });

// A visit that holds nothing sees each member once, whatever the table's size, after growth
// and after removals that leave emptied buckets marked occupied, and takes no reference.
TEST(HashMap, AnUnheldVisitSeesEveryMemberOnce) {
  struct Case {
    char const* what;
    std::uint32_t count;
    std::uint32_t shift;
    // Every removeEvery-th key goes again (0: none).
    std::uint32_t removeEvery;
  };
  Case const cases[] = {{"empty", 0, 0, 0},
                        {"one", 1, 0, 0},
                        {"a few in one table word", 7, 0, 0},
                        {"past one table word", 300, 0, 0},
                        {"piled into few chains", 300, 20, 0},
                        {"thinned out", 300, 0, 2},
                        {"all removed", 64, 0, 1}};
  for (Case const& c : cases) {
    ItemMap map;
    std::vector<Vok::Ptr<Item>> held;
    std::vector<std::uint32_t> keys;
    for (std::uint32_t i = 0; i < c.count; ++i) {
      std::uint32_t const k = (i * 7u + 1u) << c.shift;
      held.push_back(add(map, k));
      if (c.removeEvery != 0 && i % c.removeEvery == 0) {
        ASSERT_TRUE(map.deleteMember(held.back().ptr())) << c.what;
        held.pop_back();
      } else {
        keys.push_back(k);
      }
    }
    std::uint32_t const stamp = map.stamp();
    std::vector<std::uint32_t> seen;
    auto const visit = [&] {
      return map.visitUnheld([&](Vok::PtrInterface const* m) {
        auto const* item = static_cast<Item const*>(m);
        seen.push_back(item->key());
        EXPECT_EQ(refs(item), 2u) << c.what;
      });
    };
    // Members that wait to be ordered are not in the chains yet: the visit declines, and a
    // walk places them.
    if (map.membersWaiting()) {
      ASSERT_FALSE(visit()) << c.what;
      ASSERT_TRUE(seen.empty()) << c.what;
      keysInOrder(map);
    }
    ASSERT_TRUE(visit()) << c.what;
    std::sort(seen.begin(), seen.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(seen, keys) << c.what;
    EXPECT_EQ(map.stamp(), stamp) << c.what;
  }
}

// ---- membership changes

TEST(HashMap, InsertingAHeldKeyReplacesTheMember) {
  int destroyed = 0;
  ItemMap map;
  add(map, 1, &destroyed);
  add(map, 5, &destroyed);
  add(map, 9, &destroyed);
  std::uint32_t stamp = map.stamp();
  auto fresh = add(map, 5, &destroyed);
  EXPECT_EQ(destroyed, 1);  // the old member, released by the map
  EXPECT_EQ(map.count(), 3u);
  EXPECT_NE(map.stamp(), stamp);
  EXPECT_EQ(map[Id{5}], fresh.ptr());
  EXPECT_EQ(keysInOrder(map), reversedOrder({1, 5, 9}));

  // The very member again changes nothing.
  stamp = map.stamp();
  Id k{5};
  map.newMemberG(fresh.ptr(), &k);
  EXPECT_EQ(map.stamp(), stamp);
  EXPECT_EQ(map.count(), 3u);
  EXPECT_EQ(refs(fresh), 2u);
}

TEST(HashMap, DeletingAnAbsentMemberChangesNothing) {
  ItemMap map, other;
  auto a = add(map, 1);
  auto stranger = add(other, 1);
  auto loose = Vok::adoptCreated(new Item(2));
  std::uint32_t stamp = map.stamp();
  EXPECT_FALSE(map.deleteMember(stranger.ptr()));  // equal key, another member
  EXPECT_FALSE(map.deleteMember(loose.ptr()));
  EXPECT_FALSE(map.deleteMember(nullptr));
  EXPECT_EQ(map.stamp(), stamp);
  EXPECT_EQ(map.count(), 1u);
  EXPECT_EQ(map[Id{1}], a.ptr());
  EXPECT_EQ(refs(stranger), 2u);
  EXPECT_EQ(refs(loose), 1u);

  // A map that never held a member has no links to read, even the loose member's.
  ItemMap never;
  std::int32_t bucket = 7;
  EXPECT_FALSE(never.deleteMember(loose.ptr()));
  EXPECT_EQ(never.findNextG(loose.ptr(), &bucket), nullptr);
  EXPECT_EQ(bucket, -1);
}

TEST(HashMap, LearnsWhereTheLinkLiesFromItsFirstMember) {
  ItemMap map;
  EXPECT_EQ(map.linkPosition(), 0u);
  auto m = add(map, 3);
  auto at =
      reinterpret_cast<char const*>(&m->vokHashLink()) - reinterpret_cast<char const*>(m.ptr());
  EXPECT_EQ(map.linkPosition(), at);
  EXPECT_EQ(map.strategy()->linkPosition(m.ptr()), at);
}

TEST(HashMap, DeletingUnlinksFromHeadMiddleAndTail) {
  for (std::uint32_t gone : {4u, 8u, 12u}) {
    ItemMap map;
    auto a = add(map, 4), b = add(map, 8), c = add(map, 12);
    Item* victim = map[Id{gone}];
    EXPECT_TRUE(map.deleteMember(victim));
    EXPECT_EQ(victim->link(), nullptr);
    EXPECT_EQ(refs(victim), 1u);
    EXPECT_EQ(map.count(), 2u);
    EXPECT_EQ(map[Id{gone}], nullptr);
    std::vector<std::uint32_t> rest;
    for (std::uint32_t k : {4u, 8u, 12u}) {
      if (k != gone) rest.push_back(k);
    }
    EXPECT_EQ(keysInOrder(map), reversedOrder(rest));
  }
}

// ---- iterators under change

TEST(HashMap, IteratorSurvivesRemovalOfItsMember) {
  int destroyed = 0;
  ItemMap map;
  for (std::uint32_t k = 1; k <= 6; ++k) add(map, k, &destroyed);
  std::vector<std::uint32_t> seen;
  for (ItemMap::Iterator it(&map); !it.atEnd(); it.advance()) {
    seen.push_back(it->key());
    Item* m = it.ptr();
    std::uint32_t stamp = it.stamp();
    ASSERT_TRUE(map.deleteMember(m));
    EXPECT_EQ(destroyed, static_cast<int>(seen.size()) - 1);  // held by the iterator
    EXPECT_EQ(it.ptr(), m);
    EXPECT_EQ(it.stamp(), stamp);
  }
  EXPECT_EQ(destroyed, 6);
  EXPECT_EQ(seen, reversedOrder({1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(map.empty());
}

// The map's reference plus one per iterator standing on a member, through steps, copies,
// moves, assignment and the end.
TEST(HashMap, IteratorsHoldOneReferenceEachOnTheirMember) {
  ItemMap map;
  std::vector<Vok::Ptr<Item>> held;
  for (std::uint32_t k : {1u, 2u, 3u}) held.push_back(add(map, k));  // order 2, 1, 3
  Item* one = held[0].ptr();
  Item* two = held[1].ptr();
  Item* three = held[2].ptr();
  auto counts = [&] { return std::vector<std::uint32_t>{refs(one), refs(two), refs(three)}; };
  using Counts = std::vector<std::uint32_t>;
  {
    ItemMap::Iterator it(&map);
    EXPECT_EQ(counts(), (Counts{2, 3, 2}));
    ItemMap::Iterator copy(it);
    EXPECT_EQ(counts(), (Counts{2, 4, 2}));
    it.advance();
    EXPECT_EQ(counts(), (Counts{3, 3, 2}));
    ItemMap::Iterator moved(std::move(copy));
    EXPECT_EQ(counts(), (Counts{3, 3, 2}));
    moved = it;
    EXPECT_EQ(counts(), (Counts{4, 2, 2}));
    ItemMap::Iterator& same = moved;
    moved = same;
    EXPECT_EQ(counts(), (Counts{4, 2, 2}));
    it.advance();
    it.advance();
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(counts(), (Counts{3, 2, 2}));
    ItemMap::IteratorConst from(&map, Id{3});
    EXPECT_EQ(counts(), (Counts{3, 2, 3}));
  }
  EXPECT_EQ(counts(), (Counts{2, 2, 2}));
  // A step after a change drops the removed member's last reference, after finding its place.
  int destroyed = 0;
  add(map, 5, &destroyed);  // order 2, 1, 5, 3
  ItemMap::Iterator it(&map, Id{5});
  map.deleteMember(it.ptr());
  EXPECT_EQ(destroyed, 0);
  it.advance();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(it->key(), 3u);
  EXPECT_EQ(counts(), (Counts{2, 2, 3}));
}

TEST(HashMap, IteratorAfterRemovalOfItsNeighbourRecordsTheNewStamp) {
  ItemMap map;
  for (std::uint32_t k : {1u, 2u, 3u}) add(map, k);  // order 2, 1, 3
  ItemMap::Iterator it(&map);
  ASSERT_EQ(it->key(), 2u);
  map.deleteMember(map[Id{1}]);
  it.advance();
  EXPECT_EQ(it->key(), 3u);
  EXPECT_EQ(it.stamp(), map.stamp());
  EXPECT_EQ(it.bucket(), 3);
  it.advance();
  EXPECT_TRUE(it.atEnd());
}

TEST(HashMap, IteratorSurvivesGrowth) {
  ItemMap map;
  std::vector<std::uint32_t> original{1, 2, 3};
  for (std::uint32_t k : original) add(map, k);
  std::vector<std::uint32_t> seen;
  for (ItemMap::Iterator it(&map); !it.atEnd(); it.advance()) {
    seen.push_back(it->key());
    if (seen.size() == 1) {
      std::uint8_t log2 = map.log2();
      for (std::uint32_t k = 100; k < 200; ++k) add(map, k);
      ASSERT_GT(map.log2(), log2);
    }
  }
  // Every member present throughout is seen once, and the walk stays in map order.
  for (std::uint32_t k : original) EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 1);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](std::uint32_t a, std::uint32_t b) {
    return Vok::bitReverse(a) < Vok::bitReverse(b);
  }));
}

TEST(HashMap, WalksReachMembersInTheTopBucketsAfterGrowthAndRemovals) {
  ItemMap map;
  // 7 mirrors to the top bucket of four, and of eight.
  auto top = add(map, 7);
  add(map, 1);
  map.deleteMember(top.ptr());
  EXPECT_EQ(keysInOrder(map), (std::vector<std::uint32_t>{1}));
  add(map, 7);
  for (std::uint32_t k : {8u, 16u, 32u, 64u}) add(map, k);  // low buckets only, and growth
  ASSERT_GT(map.bucketCount(), 4u);
  EXPECT_EQ(keysInOrder(map), reversedOrder({1, 7, 8, 16, 32, 64}));
  add(map, 0xffffffffu);  // the very last bucket
  auto keys = keysInOrder(map);
  EXPECT_EQ(keys, reversedOrder({1, 7, 8, 16, 32, 64, 0xffffffffu}));
  ItemMap::IteratorConst from(&map, Id{7});
  ASSERT_FALSE(from.atEnd());
  from.advance();
  EXPECT_EQ(from->key(), 0xffffffffu);
  from.advance();
  EXPECT_TRUE(from.atEnd());
}

// Buckets that gain and lose members in every order, across growth and emptying: a walk and a
// walk from each key see exactly the members held, in map order.
TEST(HashMap, WalksFollowEveryBucketThatGainsOrLosesMembers) {
  ItemMap map;
  std::vector<std::uint32_t> held;
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 3; ++round) {
    for (int step = 0; step < 400; ++step) {
      std::uint32_t k = (next() >> 8) % 300;
      k = round == 1 ? k << 24 : k;  // the middle round piles keys into few buckets
      auto at = std::find(held.begin(), held.end(), k);
      if (at == held.end()) {
        add(map, k);
        held.push_back(k);
      } else {
        ASSERT_TRUE(map.deleteMember(map[Id{k}]));
        held.erase(at);
      }
      ASSERT_EQ(keysInOrder(map), reversedOrder(held)) << "round " << round << " step " << step;
    }
    auto order = reversedOrder(held);
    for (std::size_t i = 0; i < order.size(); ++i) {
      ItemMap::IteratorConst from(&map, Id{order[i]});
      ASSERT_FALSE(from.atEnd());
      from.advance();
      if (i + 1 < order.size()) {
        ASSERT_FALSE(from.atEnd());
        EXPECT_EQ(from->key(), order[i + 1]);
      } else {
        EXPECT_TRUE(from.atEnd());
      }
    }
    map.emptyAllBuckets();
    held.clear();
    EXPECT_TRUE(keysInOrder(map).empty());
    EXPECT_TRUE(ItemMap::IteratorConst(&map).atEnd());
  }
}

TEST(HashMap, IteratorFromAKey) {
  ItemMap map;
  for (std::uint32_t k : {1u, 2u, 3u}) add(map, k);  // order 2, 1, 3
  ItemMap::IteratorConst at(&map, Id{1});
  EXPECT_EQ(at->key(), 1u);
  EXPECT_EQ(at.bucket(), 2);
  EXPECT_EQ(at.stamp(), map.stamp());
  at.advance();
  EXPECT_EQ(at->key(), 3u);
  // An absent key starts at the member after its place: 5 mirrors to 0xa0000000.
  ItemMap::IteratorConst after(&map, Id{5});
  EXPECT_EQ(after->key(), 3u);
  ItemMap::IteratorConst past(&map, Id{7});  // 0xe0000000, after everything
  EXPECT_TRUE(past.atEnd());
  EXPECT_EQ(past.bucket(), -1);
}

// ---- the same behaviour with keys spread over the buckets and with keys piled into one chain
// (numbers that differ only in their high bits), which the map then also indexes

enum class Layout { spread, piled };

class HashMapLayouts : public ::testing::TestWithParam<Layout> {
 protected:
  std::uint32_t key(std::uint32_t i) const { return GetParam() == Layout::piled ? i << 20 : i; }
  std::vector<std::uint32_t> keys(std::uint32_t n) const {
    std::vector<std::uint32_t> r;
    for (std::uint32_t i = 1; i <= n; ++i) r.push_back(key(i));
    return r;
  }
  // 200 keys, inserted in a scrambled order.
  void fill(std::uint32_t n = 200) {
    all_ = keys(n);
    std::vector<std::uint32_t> scrambled = all_;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
      std::swap(scrambled[i], scrambled[(i * 7919) % scrambled.size()]);
    }
    for (std::uint32_t k : scrambled) add(map_, k, &destroyed_);
    ASSERT_EQ(map_.indexed(), GetParam() == Layout::piled);
  }
  int destroyed_ = 0;
  ItemMap map_;
  std::vector<std::uint32_t> all_;
};

TEST_P(HashMapLayouts, FindsEveryKeyAndIteratesInMirrorOrder) {
  fill();
  for (std::uint32_t k : all_) {
    Item* m = map_[Id{k}];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->key(), k);
  }
  EXPECT_EQ(map_[Id{key(500)}], nullptr);
  EXPECT_EQ(map_[Id{key(0)}], nullptr);
  EXPECT_EQ(keysInOrder(map_), reversedOrder(all_));
}

TEST_P(HashMapLayouts, ReplacesAndDeletesWithoutBreakingChains) {
  fill();
  auto fresh = add(map_, key(77));
  EXPECT_EQ(destroyed_, 1);
  EXPECT_EQ(map_.count(), 200u);
  EXPECT_EQ(map_[Id{key(77)}], fresh.ptr());
  ItemMap other;
  auto stranger = add(other, key(5));
  EXPECT_FALSE(map_.deleteMember(stranger.ptr()));
  for (std::uint32_t i = 1; i <= 200; i += 3) ASSERT_TRUE(map_.deleteMember(map_[Id{key(i)}]));
  std::vector<std::uint32_t> rest;
  for (std::uint32_t i = 1; i <= 200; ++i) {
    if (i % 3 != 1) rest.push_back(key(i));
  }
  EXPECT_EQ(keysInOrder(map_), reversedOrder(rest));
  for (std::uint32_t k : rest) EXPECT_NE(map_[Id{k}], nullptr);
}

// A reader that meets the members in iteration order guesses each next one: from the first,
// member by member with its bucket, and after the last the first again; no guess while members
// wait for their place.
TEST_P(HashMapLayouts, TheMemberAfterEachIsTheNextOfAWalkThenTheFirst) {
  fill(40);
  std::int32_t bucket = 5;
  if (map_.membersWaiting()) {
    EXPECT_EQ(map_.memberAfter(nullptr, &bucket), nullptr);
  }
  std::vector<std::pair<std::uint32_t, std::int32_t>> walked;
  for (ItemMap::IteratorConst it(&map_); !it.atEnd(); it.advance()) {
    walked.emplace_back(it->key(), it.bucket());
  }
  ASSERT_FALSE(map_.membersWaiting());
  Item const* m = nullptr;
  for (std::size_t i = 0; i <= walked.size(); ++i) {
    SCOPED_TRACE(i);
    m = map_.memberAfter(m, &bucket);
    ASSERT_NE(m, nullptr);
    auto const& [k, b] = walked[i % walked.size()];
    EXPECT_EQ(m->key(), k);
    EXPECT_EQ(bucket, b);
  }
  ItemMap empty;
  EXPECT_EQ(empty.memberAfter(nullptr, &bucket), nullptr);
}

TEST_P(HashMapLayouts, AWalkThatDeletesAsItGoesSeesEachMemberOnce) {
  fill();
  std::vector<std::uint32_t> seen;
  for (ItemMap::Iterator it(&map_); !it.atEnd(); it.advance()) {
    seen.push_back(it->key());
    ASSERT_TRUE(map_.deleteMember(it.ptr()));
  }
  EXPECT_EQ(seen, reversedOrder(all_));
  EXPECT_TRUE(map_.empty());
  EXPECT_EQ(destroyed_, 200);
}

TEST_P(HashMapLayouts, AWalkSurvivesRemovalOfWhatFollowsAndGrowth) {
  fill(40);
  std::vector<std::uint32_t> order = reversedOrder(all_);
  std::vector<std::uint32_t> seen;
  for (ItemMap::Iterator it(&map_); !it.atEnd(); it.advance()) {
    seen.push_back(it->key());
    if (seen.size() == 5) {
      map_.deleteMember(map_[Id{order[5]}]);  // the next one goes
      for (std::uint32_t i = 1000; i < 1100; ++i) add(map_, key(i));
    }
  }
  for (std::uint32_t k : order) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), k), k == order[5] ? 0 : 1) << k;
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](std::uint32_t a, std::uint32_t b) {
    return Vok::bitReverse(a) < Vok::bitReverse(b);
  }));
}

TEST_P(HashMapLayouts, IteratorFromAKey) {
  fill();
  std::vector<std::uint32_t> order = reversedOrder(all_);
  ItemMap::IteratorConst at(&map_, Id{order[10]});
  ASSERT_FALSE(at.atEnd());
  EXPECT_EQ(at->key(), order[10]);
  EXPECT_EQ(at.bucket(), static_cast<std::int32_t>(map_.bucketOf(Vok::bitReverse(order[10]))));
  at.advance();
  EXPECT_EQ(at->key(), order[11]);
  // An absent key stands between its neighbours in mirror order.
  Item* gone = map_[Id{order[20]}];
  map_.deleteMember(gone);
  ItemMap::IteratorConst after(&map_, Id{order[20]});
  EXPECT_EQ(after->key(), order[21]);
}

TEST_P(HashMapLayouts, EmptyingDropsEverythingAndTheMapGoesOn) {
  fill();
  map_.emptyAllBuckets();
  EXPECT_EQ(destroyed_, 200);
  EXPECT_FALSE(map_.indexed());
  EXPECT_TRUE(ItemMap::IteratorConst(&map_).atEnd());
  add(map_, key(9));
  EXPECT_NE(map_[Id{key(9)}], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, HashMapLayouts, ::testing::Values(Layout::spread, Layout::piled),
                         [](auto const& info) {
                           return info.param == Layout::piled ? "Piled" : "Spread";
                         });

// ---- keys of equal hash

class ClashItem : public Vok::PtrInterface {
 public:
  explicit ClashItem(std::uint32_t v) : key_{v} {}
  Clash const& vokHashKey() const { return key_; }
  Vok::HashLink<ClashItem>& vokHashLink() { return link_; }
  std::uint32_t key() const { return key_.v; }

 private:
  Clash key_;
  Vok::HashLink<ClashItem> link_;
};
using ClashMap = Vok::HashMap<ClashItem, Clash, ClashItem>;

// Few keys of one hash stay a plain chain; many are indexed.
class HashMapCollisions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(HashMapCollisions, EqualHashesOrderByKeyAndStayDistinct) {
  std::uint32_t n = GetParam();
  ClashMap map;
  std::vector<std::uint32_t> keys;
  for (std::uint32_t i = 0; i < n; ++i) keys.push_back((i % 3) * 256 + (i * 37) % 200);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::uint32_t> scrambled = keys;
  std::reverse(scrambled.begin(), scrambled.end());
  for (std::uint32_t k : scrambled) {
    auto m = Vok::adoptCreated(new ClashItem(k));
    Clash key{k};
    map.newMemberG(m.ptr(), &key);
  }
  EXPECT_EQ(map.indexed(), n > 50);
  // A held key again replaces, with its equal-hash neighbours untouched.
  auto again = Vok::adoptCreated(new ClashItem(keys[keys.size() / 2]));
  Clash k2{keys[keys.size() / 2]};
  map.newMemberG(again.ptr(), &k2);
  EXPECT_EQ(map.count(), keys.size());
  EXPECT_EQ(map[k2], again.ptr());

  auto mirror = [](std::uint32_t v) { return Vok::bitReverse(v >> 8); };
  std::vector<std::uint32_t> expected = keys;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return mirror(a) < mirror(b); });
  std::vector<std::uint32_t> seen;
  for (ClashMap::Iterator it(&map); !it.atEnd(); it.advance()) {
    seen.push_back(it->key());
    if (seen.size() % 2) {
      ASSERT_TRUE(map.deleteMember(it.ptr()));
    }
  }
  EXPECT_EQ(seen, expected);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(map[Clash{expected[i]}] != nullptr, i % 2 == 1) << expected[i];
  }
  // From a removed key, the walk resumes at its equal-hash successor.
  ClashMap::IteratorConst from(&map, Clash{expected[2]});
  ASSERT_FALSE(from.atEnd());
  EXPECT_EQ(from->key(), expected[3]);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HashMapCollisions, ::testing::Values(6u, 600u),
                         [](auto const& info) { return "Keys" + std::to_string(info.param); });

// ---- teardown

TEST(HashMap, TeardownReleasesMembersAndClearsLinks) {
  int destroyed = 0;
  Vok::Ptr<Item> kept;
  {
    ItemMap map;
    // 4 and 20 agree in their low four bits: one chain up to sixteen buckets.
    for (std::uint32_t k : {4u, 20u, 12u, 1u}) add(map, k, &destroyed);
    kept = map[Id{4}];
    ASSERT_NE(kept->link(), nullptr);
  }
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(refs(kept), 1u);
  EXPECT_EQ(kept->link(), nullptr);
}

TEST(HashMap, EmptyAllBucketsLeavesAUsableMap) {
  int destroyed = 0;
  ItemMap map;
  for (std::uint32_t k = 0; k < 20; ++k) add(map, k, &destroyed);
  std::uint32_t stamp = map.stamp();
  map.emptyAllBuckets();
  EXPECT_EQ(destroyed, 20);
  EXPECT_TRUE(map.empty());
  EXPECT_NE(map.stamp(), stamp);
  EXPECT_TRUE(ItemMap::IteratorConst(&map).atEnd());
  add(map, 3);
  EXPECT_NE(map[Id{3}], nullptr);
}

// A member whose release inserts members into the map that held it: twelve keys that differ
// only in their high bits, so they share one chain, make the map keep its index and grow it.
class Inserter : public Item {
 public:
  static constexpr int inserted = 12;
  Inserter(ItemMap* map, std::uint32_t k, int* destroyed)
      : Item(k, destroyed), map_(map), destroyed_(destroyed) {}
  ~Inserter() override {
    for (std::uint32_t i = 1; i <= inserted; ++i) add(*map_, 5 | i << 20, destroyed_);
  }

 private:
  ItemMap* map_;
  int* destroyed_;
};

// Two members in the upper half of a grown table, and one that inserts when released.
void fillReentrant(ItemMap& map, int* destroyed) {
  for (std::uint32_t k : {1u, 3u, 7u}) add(map, k, destroyed);
  auto m = Vok::adoptCreated(new Inserter(&map, 2, destroyed));
  Id key{2};
  map.newMemberG(m.ptr(), &key);
}

// The erase-all detaches every member before it releases any, so the insertions see an empty
// map, stay in it, and are found afterwards; nothing of the old members is left behind.
TEST(HashMap, EmptyAllBucketsWhileAReleaseInserts) {
  int destroyed = 0;
  ItemMap map;
  fillReentrant(map, &destroyed);
  std::uint32_t stamp = map.stamp();
  map.emptyAllBuckets();
  EXPECT_EQ(destroyed, 4);
  EXPECT_NE(map.stamp(), stamp);
  EXPECT_EQ(map.count(), std::uint32_t{Inserter::inserted});
  EXPECT_TRUE(map.indexed());
  for (std::uint32_t k : {1u, 2u, 3u, 7u}) EXPECT_EQ(map[Id{k}], nullptr) << k;
  std::vector<std::uint32_t> expected;
  for (std::uint32_t i = 1; i <= 12; ++i) {
    EXPECT_NE(map[Id{5 | i << 20}], nullptr) << i;
    expected.push_back(5 | i << 20);
  }
  std::vector<std::uint32_t> seen = keysInOrder(map);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, expected);
}

// The destructor empties what its releases insert too, and frees the index they built.
TEST(HashMap, DestructionWhileAReleaseInserts) {
  int destroyed = 0;
  {
    ItemMap map;
    fillReentrant(map, &destroyed);
  }
  EXPECT_EQ(destroyed, 4 + Inserter::inserted);
}

// ---- string and child keys

TEST(HashMap, ChildrenAreFoundByNameAndTheirLinksCountAsWrites) {
  ChildMap map;
  auto a = addChild(map, "a");
  EXPECT_EQ(a->version(), 1u);  // its link, written once on the way in
  auto b = addChild(map, "b");
  auto c = addChild(map, "c");
  EXPECT_EQ(map[Vok::Name("b")], b.ptr());
  EXPECT_EQ(map[Vok::Name("zz")], nullptr);
  std::uint32_t before = b->version();
  ASSERT_TRUE(map.deleteMember(b.ptr()));
  EXPECT_GT(b->version(), before);
  EXPECT_EQ(b->link(), nullptr);
  EXPECT_EQ(map[Vok::Name("b")], nullptr);
  EXPECT_EQ(map.count(), 2u);
}

}  // namespace
