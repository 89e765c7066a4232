// The key kinds: hash, equality and order of each, and one typed suite that runs a map of
// every kind through insertion, lookup, ordered iteration and removal.
#include "collections/KeyKinds.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Stand-ins of the entity model's key types: a slot number behind value(), enumerations.
template <class N>
class NumberId {
 public:
  constexpr explicit NumberId(N v = 0) : v_(v) {}
  constexpr N value() const { return v_; }

 private:
  N v_;
};
using SlotId = NumberId<std::uint8_t>;
// A number wider than a hash, for the kinds that must not take an equal hash for an equal key.
using WideId = NumberId<std::uint64_t>;
enum class KeyKindEnum : std::int32_t { rsa, dsa, ed25519, negative = INT32_MIN };
enum UnsignedEnum : std::uint32_t { zero = 0, topBit = 0x80000000u };

}  // namespace

template <>
struct Vok::HashKeyKind<SlotId> : Dovrin::SlotKeyKind<SlotId> {};
template <>
struct Vok::HashKeyKind<WideId> : Dovrin::SlotKeyKind<WideId> {};

namespace {

template <class K>
class Node : public Vok::PtrInterface {
 public:
  explicit Node(K k) : key_(std::move(k)) {}
  K const& vokHashKey() const { return key_; }
  Vok::HashLink<Node>& vokHashLink() { return link_; }

 private:
  K key_;
  Vok::HashLink<Node> link_;
};
template <class K>
using NodeMap = Vok::HashMap<Node<K>, K, bool>;
template <class K>
using Strategy = Vok::HashMapVTable<Node<K>, K>;

template <class K>
Vok::Ptr<Node<K>> add(NodeMap<K>& map, K const& k) {
  auto n = Vok::adoptCreated(new Node<K>(k));
  map.newMemberG(n.ptr(), &k);
  return n;
}

// keyLessThan(key, member, null): whether the key orders before the member's key.
template <class K>
bool before(K const& key, K const& memberKey) {
  Node<K> m(memberKey);
  return Strategy<K>().keyLessThan(&key, &m, nullptr);
}

// ---- the rules of each kind

TEST(SlotKeys, HashToTheirMirroredByteAndLandInReversedBuckets) {
  Strategy<SlotId> s;
  Node<SlotId> one(SlotId(1)), two(SlotId(2)), three(SlotId(3));
  EXPECT_EQ(s.hash(&one), 0x80000000u);
  EXPECT_EQ(s.hash(&two), 0x40000000u);
  EXPECT_EQ(s.hash(&three), 0xc0000000u);

  NodeMap<SlotId> map;
  for (std::uint8_t v : {1, 2, 3}) add(map, SlotId(v));
  ASSERT_EQ(map.bucketCount(), 4u);
  std::vector<int> order, buckets;
  for (NodeMap<SlotId>::Iterator it(&map); !it.atEnd(); it.advance()) {
    order.push_back(it->vokHashKey().value());
    buckets.push_back(it.bucket());
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(buckets, (std::vector<int>{1, 2, 3}));
}

// A lookup through the slot table takes an equal hash for an equal key only where the hash is
// the whole number: here keys pile into one chain (their low 20 bits are clear) and pairs of
// them differ only above bit 31, so that their hashes agree.
TEST(SlotKeys, OnlyNumbersThatAreTheirWholeHashTakeAnEqualHashForAnEqualKey) {
  static_assert(Vok::hashIsOneToOne<Vok::HashKeyKind<SlotId>>);
  static_assert(Vok::hashIsOneToOne<Vok::HashKeyKind<KeyKindEnum>>);
  static_assert(!Vok::hashIsOneToOne<Vok::HashKeyKind<WideId>>);
  static_assert(!Vok::hashIsOneToOne<Vok::HashKeyKind<Quelm::IpAddr>>);
  static_assert(!Vok::hashIsOneToOne<Vok::HashKeyKind<Vok::Name>>);

  NodeMap<WideId> map;
  std::vector<std::uint64_t> keys;
  for (std::uint64_t i = 1; i <= 40; ++i) {
    keys.push_back(i << 20);
    keys.push_back(i << 20 | std::uint64_t{1} << 40);
  }
  for (std::uint64_t k : keys) add(map, WideId(k));
  ASSERT_TRUE(map.indexed());
  for (std::uint64_t k : keys) {
    auto* m = map[WideId(k)];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vokHashKey().value(), k);
  }
  EXPECT_EQ(map[WideId(std::uint64_t{7} << 20 | std::uint64_t{1} << 41)], nullptr);
}

TEST(SlotKeys, OrderIsUnsigned) {
  EXPECT_FALSE(before(SlotId(200), SlotId(3)));
  EXPECT_TRUE(before(SlotId(3), SlotId(200)));
  EXPECT_FALSE(before(SlotId(3), SlotId(3)));
}

TEST(EnumKeys, HashAsTheirValueAndOrderSigned) {
  Node<KeyKindEnum> ed(KeyKindEnum::ed25519);
  EXPECT_EQ(Strategy<KeyKindEnum>().hash(&ed), Vok::bitReverse(2));
  // A value with the top bit set orders before 0, whatever the underlying type.
  EXPECT_TRUE(before(KeyKindEnum::negative, KeyKindEnum::rsa));
  EXPECT_FALSE(before(KeyKindEnum::rsa, KeyKindEnum::negative));
  EXPECT_TRUE(before(topBit, zero));
  EXPECT_TRUE(before(KeyKindEnum::rsa, KeyKindEnum::dsa));
}

TEST(AddressKeys, UseTheirOwnHashEqualityAndOrder) {
  Quelm::IpAddr a(0x0a000001u), b(0x0a000002u);
  Node<Quelm::IpAddr> na(a);
  EXPECT_EQ(Strategy<Quelm::IpAddr>().hash(&na), Vok::bitReverse(a.hash()));
  EXPECT_TRUE(before(a, b));
  EXPECT_FALSE(before(b, a));

  Quelm::Ip6Addr x(1, 2, 3, 4), y(1, 2, 3, 5), z(0, 9, 9, 9);
  Node<Quelm::Ip6Addr> nx(x);
  Strategy<Quelm::Ip6Addr> s;
  EXPECT_EQ(s.hash(&nx), Vok::bitReverse(x.hash()));
  EXPECT_TRUE(s.keyEquals(&x, &nx));
  EXPECT_FALSE(s.keyEquals(&y, &nx));
  EXPECT_TRUE(before(x, y));
  EXPECT_TRUE(before(z, x));
}

TEST(StringKeys, EqualTextsAreEqualKeysOrderedByBytes) {
  Vok::String8 host("host-a"), same(std::string_view("host-a")), other("host-b");
  Node<Vok::String8> n(host);
  Strategy<Vok::String8> s;
  EXPECT_EQ(s.hash(&n), Vok::bitReverse(same.hash()));
  EXPECT_TRUE(s.keyEquals(&same, &n));
  EXPECT_FALSE(s.keyEquals(&other, &n));
  Vok::String8 empty;
  EXPECT_FALSE(s.keyEquals(&empty, &n));
  EXPECT_TRUE(before(host, other));
  EXPECT_TRUE(before(Vok::String8("host"), host));
}

TEST(VrfNameKeys, BytesAfterANulTakePartInEqualityButNotInOrder) {
  L3::VrfName a(Vok::String8(std::string_view("red\0a", 5)));
  L3::VrfName b(Vok::String8(std::string_view("red\0b", 5)));
  Strategy<L3::VrfName> s;
  Node<L3::VrfName> nb(b);
  EXPECT_FALSE(s.keyEquals(&a, &nb));
  EXPECT_FALSE(before(a, b));
  EXPECT_FALSE(before(b, a));
  EXPECT_TRUE(before(L3::VrfName("blue"), L3::VrfName("red")));

  // Both live in one map as different keys.
  NodeMap<L3::VrfName> map;
  add(map, a);
  add(map, b);
  EXPECT_EQ(map.count(), 2u);
  EXPECT_NE(map[a], map[b]);
}

// ---- one suite over every kind

template <class K>
struct Samples;
template <>
struct Samples<SlotId> {
  static std::vector<SlotId> keys() { return {SlotId(1), SlotId(2), SlotId(3), SlotId(200)}; }
  static SlotId absent() { return SlotId(4); }
};
template <>
struct Samples<KeyKindEnum> {
  static std::vector<KeyKindEnum> keys() {
    return {KeyKindEnum::rsa, KeyKindEnum::dsa, KeyKindEnum::ed25519, KeyKindEnum::negative};
  }
  static KeyKindEnum absent() { return static_cast<KeyKindEnum>(7); }
};
template <>
struct Samples<Quelm::IpAddr> {
  static std::vector<Quelm::IpAddr> keys() {
    return {Quelm::IpAddr(0x0a000001u), Quelm::IpAddr(0x0a000002u), Quelm::IpAddr(0xc0a80001u),
            Quelm::IpAddr(0)};
  }
  static Quelm::IpAddr absent() { return Quelm::IpAddr(0x7f000001u); }
};
template <>
struct Samples<Quelm::Ip6Addr> {
  static std::vector<Quelm::Ip6Addr> keys() {
    return {Quelm::Ip6Addr(0x20010db8u, 0, 0, 1), Quelm::Ip6Addr(0x20010db8u, 0, 0, 2),
            Quelm::Ip6Addr(0xfe800000u, 0, 0, 1), Quelm::Ip6Addr()};
  }
  static Quelm::Ip6Addr absent() { return Quelm::Ip6Addr(0x20010db8u, 0, 1, 1); }
};
template <>
struct Samples<Vok::String8> {
  static std::vector<Vok::String8> keys() { return {"alpha", "beta", "gamma", ""}; }
  static Vok::String8 absent() { return "delta"; }
};
template <>
struct Samples<Vok::Name> {
  static std::vector<Vok::Name> keys() { return {"eth0", "eth1", "mgmt", "lo"}; }
  static Vok::Name absent() { return "eth2"; }
};
template <>
struct Samples<L3::VrfName> {
  static std::vector<L3::VrfName> keys() { return {"default", "red", "blue", "green"}; }
  static L3::VrfName absent() { return "black"; }
};

template <class K>
class EveryKeyKind : public ::testing::Test {};
using Kinds = ::testing::Types<SlotId, KeyKindEnum, Quelm::IpAddr, Quelm::Ip6Addr, Vok::String8,
                               Vok::Name, L3::VrfName>;
TYPED_TEST_SUITE(EveryKeyKind, Kinds);

TYPED_TEST(EveryKeyKind, InsertFindIterateInMirrorOrderAndDelete) {
  using K = TypeParam;
  using Kind = Vok::HashKeyKind<K>;
  NodeMap<K> map;
  std::vector<K> keys = Samples<K>::keys();
  for (K const& k : keys) add(map, k);
  EXPECT_EQ(map.count(), keys.size());
  for (K const& k : keys) {
    auto* m = map[k];
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Kind::equal(k, m->vokHashKey()));
  }
  EXPECT_EQ(map[Samples<K>::absent()], nullptr);

  std::vector<std::uint32_t> hashes;
  for (typename NodeMap<K>::IteratorConst it(&map); !it.atEnd(); it.advance()) {
    hashes.push_back(Vok::bitReverse(Kind::hash(it->vokHashKey())));
  }
  EXPECT_EQ(hashes.size(), keys.size());
  EXPECT_TRUE(std::is_sorted(hashes.begin(), hashes.end()));

  // A second insertion of a held key replaces, never duplicates.
  add(map, keys.front());
  EXPECT_EQ(map.count(), keys.size());

  for (K const& k : keys) EXPECT_TRUE(map.deleteMember(map[k]));
  EXPECT_TRUE(map.empty());
}

}  // namespace
