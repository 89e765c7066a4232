// Keyed hash maps: Vok::bitReverse, the strategy objects (Vok::HashMapVTableGeneric,
// Vok::HashMapVTable), the runtime's generic map (Vok::HashMapGeneric) and the typed map
// Vok::HashMap with its iterators.
//
// A map is an intrusive chained table: each member is a counted object carrying its key and a
// counted link to the next member of its bucket. The bucket of a member is the top log2 bits of
// the bit-reversed hash of its key. Chains are kept in ascending order of that reversed hash
// (then of the key), so the iteration order is the order of the reversed hashes whatever the
// table size: doubling the table splits a chain without reordering anything, and an iterator
// can find the place of a member that left the map. The bucket array itself is laid out by
// the low bits of the key hash (bucket b sits at the mirror of b), so that a lookup needs no
// reversal.
//
// This layout departs from the framework's on the library side, for speed: the strategy object
// has seven operations (the framework's four, plus the link read and the hash kept in the
// link), each member's link field carries its key hash beside the link, and the bucket array
// is laid out by the low bits of the key hash. What is kept is every operation's result and
// the iteration order: members still come in ascending order of the bit-reversed hash, bucket
// by bucket, and the bucket numbers the iterators report are the framework's. The gain is that
// lookups, placements and growth neither hash a key again nor reverse bits.
//
// Keys whose hashes agree in their low bits (numbers that differ only in their high bits, hashed
// as themselves) share the top bits of the mirror and so one chain, however large the table.
// Once a chain grows long, or holds most of a small map's members, the runtime keeps a slot table
// of all members for lookups by key, and once such a map also grows past 64 members, an ordered
// index of all members, which takes placements from a walk along the chain to a search. Below that
// size placements and removals still walk the chain, which is short. Both stay until the map is
// emptied. A map with the slot table also defers the order: a member it takes in is found through
// the slot table at once, but is linked into its chain (and the index) only when something next
// needs the order (the start or re-find of a walk, emptying), and one it lets go before then is
// never placed at all. Until then the member's link stays null. Maps of entities keep the order at
// once: their link writes count as writes of the child.
//
// Member protocol (M):
//   HashLink<M>& vokHashLink();    the link field, written only by the map
//   K const& vokHashKey() const;   the key (members that are entities keyed by Name use their
//                                  name, the one name() gives, read in place)
// Key protocol: a specialisation of Vok::HashKeyKind<K> with static hash (before reversal),
// equal (given key first) and less, and optionally hashIsOneToOne (see below).
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include <vok/Entity.h>
#include <vok/String.h>

namespace Vok {

// The 32-bit mirror image of v: bit i moves to bit 31 - i.
constexpr std::uint32_t bitReverse(std::uint32_t v) {
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0f0f0f0fu) | ((v & 0x0f0f0f0fu) << 4);
  v = ((v >> 8) & 0x00ff00ffu) | ((v & 0x00ff00ffu) << 8);
  return (v >> 16) | (v << 16);
}

// Whether bitReverse(a) < bitReverse(b), without reversing: the lowest bit in which they differ
// is the highest one of the mirrors.
constexpr bool mirrorLess(std::uint32_t a, std::uint32_t b) {
  std::uint32_t d = a ^ b;
  return (b & d & (0u - d)) != 0;
}

// bitReverse of each byte, within the byte.
inline constexpr auto mirroredBytes = [] {
  std::array<std::uint8_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(bitReverse(i) >> 24);
  return t;
}();

// A member's link field: the counted link to the next member of its bucket, and the hash of
// the member's key (before reversal), kept by the map that holds it so that lookups, order
// and growth need not hash keys again.
template <class M>
struct HashLink {
  Ptr<M> next;
  std::uint32_t hash = 0;
};

// The strategy interface through which the generic map reaches members. Strategy objects have
// no state and are never destroyed.
class VOK_EXPORT HashMapVTableGeneric {
 public:
  virtual std::uint32_t hash(PtrInterface const* member) const = 0;
  virtual bool keyEquals(void const* key, PtrInterface const* member) const = 0;
  // other given: other's key < member's key; else key given: key < member's key; else true.
  virtual bool keyLessThan(void const* key, PtrInterface const* member,
                           PtrInterface const* other) const = 0;
  virtual void setNext(PtrInterface* member, PtrInterface* next) const = 0;
  // The member's link: how the generic map walks a chain.
  virtual PtrInterface* next(PtrInterface const* member) const = 0;
  // The key hash kept in the member's link field.
  virtual std::uint32_t linkHash(PtrInterface const* member) const = 0;
  // Stores the hash of the member's key (before reversal) in its link field and returns it.
  virtual std::uint32_t linkHashIsKeyHash(PtrInterface* member) const = 0;
  // Where the link field lies in the members: its distance in bytes from a member's start.
  virtual std::uint16_t linkPosition(PtrInterface const* member) const = 0;

 protected:
  HashMapVTableGeneric() = default;
  ~HashMapVTableGeneric() = default;
};

// Hash, equality and order of a key type. No primary definition: each key type says its kind.
template <class K, class = void>
struct HashKeyKind;

// Whether a key kind's hash is one-to-one (kinds say so with a static constexpr bool
// hashIsOneToOne), so that an equal hash is an equal key and a lookup need not read the member.
template <class Kind>
constexpr bool hashIsOneToOne = requires {
  requires Kind::hashIsOneToOne;
};

// The runtime's string rules: string hash, equality of the string data, byte order.
struct StringKeyKind {
  static std::uint32_t hash(String8 const& s) { return s.hash(); }
  static bool equal(String8 const& a, String8 const& b) {
    auto const* x = a.data().ptr();
    auto const* y = b.data().ptr();
    if (x == y) return true;
    std::uint32_t n = a.length();
    if (n != b.length()) return false;
    return n == 0 || std::memcmp(x->bytes(), y->bytes(), n) == 0;
  }
  static bool less(String8 const& a, String8 const& b) { return a < b; }
};
template <>
struct HashKeyKind<String8> : StringKeyKind {};
template <>
struct HashKeyKind<Name> : StringKeyKind {};

// How a member shows its key: its key field by default.
template <class M, class K, class = void>
struct HashMemberKey {
  static constexpr bool isEntityName = false;
  static decltype(auto) key(M const& m) { return m.vokHashKey(); }
};
// An entity keyed by Name is keyed by its own name; writing its link advances its version.
// The name is read in place: it is fixed from the entity's construction to its end, and a
// comparison needs no count step.
template <class M>
struct HashMemberKey<M, Name, std::enable_if_t<std::is_base_of_v<Entity, M>>> {
  static constexpr bool isEntityName = true;
  static Name const& key(M const& m) { return static_cast<Entity const&>(m).name_; }
};

// The strategy of the maps of member type M and key type K.
template <class M, class K>
class HashMapVTable final : public HashMapVTableGeneric {
 public:
  using Kind = HashKeyKind<K>;
  using MemberKey = HashMemberKey<M, K>;

  // The map's hash of a key: the mirror of the key's own hash.
  static std::uint32_t keyHash(K const& k) { return bitReverse(Kind::hash(k)); }
  static std::uint32_t ownHash(K const& k) { return Kind::hash(k); }
  static bool equal(K const& key, M const& m) { return Kind::equal(key, MemberKey::key(m)); }

  std::uint32_t hash(PtrInterface const* member) const override {
    return keyHash(MemberKey::key(*of(member)));
  }
  bool keyEquals(void const* key, PtrInterface const* member) const override {
    return equal(*static_cast<K const*>(key), *of(member));
  }
  bool keyLessThan(void const* key, PtrInterface const* member,
                   PtrInterface const* other) const override {
    if (other) return Kind::less(MemberKey::key(*of(other)), MemberKey::key(*of(member)));
    if (key) return Kind::less(*static_cast<K const*>(key), MemberKey::key(*of(member)));
    return true;
  }
  void setNext(PtrInterface* member, PtrInterface* next) const override {
    M* m = static_cast<M*>(member);
    m->vokHashLink().next.ptrAssign(static_cast<M*>(next));
    // Even a store of the same link counts as a write of the child's link.
    if constexpr (MemberKey::isEntityName) static_cast<Entity*>(m)->versionInc();
  }
  PtrInterface* next(PtrInterface const* member) const override {
    return linkOf(member).next.ptr();
  }
  std::uint32_t linkHash(PtrInterface const* member) const override { return linkOf(member).hash; }
  std::uint32_t linkHashIsKeyHash(PtrInterface* member) const override {
    return linkOf(member).hash = ownHash(MemberKey::key(*of(member)));
  }
  std::uint16_t linkPosition(PtrInterface const* member) const override {
    // The generic map reads links in place as a member pointer and a hash, so a member must
    // begin with its PtrInterface.
    static_assert(sizeof(Ptr<M>) == sizeof(PtrInterface*));
    static_assert(offsetof(HashLink<M>, hash) == offsetof(HashLink<PtrInterface>, hash));
    assert(static_cast<void const*>(of(member)) == static_cast<void const*>(member));
    auto at =
        reinterpret_cast<char const*>(&linkOf(member)) - reinterpret_cast<char const*>(member);
    return static_cast<std::uint16_t>(at);
  }
  // Members of a map are never const objects; only the view of them is.
  static HashLink<M>& linkOf(PtrInterface const* member) {
    return const_cast<M*>(of(member))->vokHashLink();
  }

 private:
  static M const* of(PtrInterface const* p) { return static_cast<M const*>(p); }
};

// The runtime's half of every map: membership, table size, stamp and positions.
class VOK_EXPORT HashMapGeneric {
 public:
  // A map of initialBuckets buckets (rounded up to a power of two, at most 2^31).
  explicit HashMapGeneric(std::uint32_t initialBuckets);
  // Releases every member and the bucket array.
  ~HashMapGeneric();
  HashMapGeneric(HashMapGeneric const&) = delete;
  HashMapGeneric& operator=(HashMapGeneric const&) = delete;

  // Links member in under key (a K) and takes the map's reference on it. A member already
  // held under an equal key is replaced in its place and released; the member itself again
  // changes nothing. The table grows first when it is three quarters full: it doubles, or
  // quadruples while it has fewer than 16 buckets.
  void newMemberG(PtrInterface* member, void const* key);
  // The same for a member whose link holds its key's own hash already.
  void newMemberHashedG(PtrInterface* member, void const* key);
  // Unlinks member and drops the map's reference; false, and nothing changed, when the map
  // does not hold it.
  bool deleteMember(PtrInterface* member);
  // The member after current in iteration order (the first with current null), with its
  // bucket; current need not be in the map any more. Null at the end.
  PtrInterface* findNextG(PtrInterface const* current, std::int32_t* bucket) const;
  // The head of the first non-empty bucket after *bucket, stored back in *bucket; null (and
  // -1) at the end. The occupancy bits find it without visiting the empty buckets between.
  // It is the step of a walk whose place came from findNextG or startAtHash on the map as it
  // is (same stamp): members taken in since then may not be linked yet.
  PtrInterface* findNextBucket(std::int32_t* bucket) const {
    for (auto b = static_cast<std::uint32_t>(*bucket + 1); b < bucketCount(); ++b) {
      OccupancyWord bits = occupied_[b / occupancyBits] >> (b % occupancyBits);
      if (!bits) {
        b |= occupancyBits - 1;  // on to the next word
        continue;
      }
      b += static_cast<std::uint32_t>(std::countr_zero(bits));
      if (PtrInterface* head = buckets_[cellOfBucket(b)]) {
        *bucket = static_cast<std::int32_t>(b);
        return head;
      }
    }
    return endOfBuckets(bucket);
  }

  // Calls f(member) on every member, holding none: for a pass that changes no map and runs no
  // code of the members (a flag bit's setting), so that nothing can move while it runs. False,
  // with nothing visited, while members wait to be ordered: such a caller walks instead.
  template <class F>
  bool visitUnheld(F&& f) const {
    if (waitingLive_ != 0) return false;
    if (count_ == 0) return true;
    std::uint32_t const buckets = bucketCount();
    for (std::uint32_t w = 0; w * occupancyBits < buckets; ++w) {
      for (OccupancyWord bits = occupied_[w]; bits; bits &= bits - 1) {
        auto const b = w * occupancyBits + static_cast<std::uint32_t>(std::countr_zero(bits));
        for (PtrInterface* m = buckets_[cellOfBucket(b)]; m; m = nextOf(m)) f(m);
      }
    }
    return true;
  }

  // The member after m (one it holds, in bucket *bucket) in iteration order, or after the last
  // the first, its bucket in *bucket; the first for m null. For a reader that meets the members
  // in iteration order and tries the likely one before hashing a key. Null, and no guess, while
  // members wait to be ordered.
  PtrInterface* memberAfterG(PtrInterface const* m, std::int32_t* bucket) const {
    if (waitingLive_ != 0 || count_ == 0) return nullptr;
    if (!m) {
      *bucket = -1;
    } else if (PtrInterface* n = nextOf(m)) {
      return n;
    }
    if (PtrInterface* n = findNextBucket(bucket)) return n;
    *bucket = -1;
    return findNextBucket(bucket);
  }

  // The first member in iteration order, with its bucket, as findNextG(nullptr, bucket) finds
  // it: the start of every walk, kept to the occupancy bits unless members wait to be ordered.
  PtrInterface* firstMember(std::int32_t* bucket) const;
  // The member of key (map hash h), or else the first member after where it would stand; its
  // bucket in *bucket (-1 for none).
  PtrInterface* startAtHash(void const* key, std::uint32_t h, std::int32_t* bucket) const;
  // Detaches every member (the map is empty, unindexed and restamped before any release), then
  // releases them one at a time; members that the releases insert stay in the map.
  void emptyAllBuckets();

  std::uint32_t stamp() const { return stamp_; }
  // Whether members taken in wait to be ordered (startAtHash orders them first).
  bool membersWaiting() const { return waitingLive_ != 0; }
  std::uint32_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::uint8_t log2() const { return log2_; }
  std::uint32_t bucketCount() const { return std::uint32_t{1} << log2_; }
  HashMapVTableGeneric const* strategy() const { return strategy_; }
  // The bucket of a map hash: its top log2 bits (bucket 0 when log2 is 0).
  std::uint32_t bucketOf(std::uint32_t h) const { return (h >> (31 - log2_)) >> 1; }
  // Where the head of the bucket of a key hash lies: its low log2 bits, which are the mirror of
  // the bucket's number.
  std::uint32_t cellOf(std::uint32_t keyHash) const { return keyHash & (bucketCount() - 1); }
  // The mirror is its own inverse: this is also the bucket of a cell.
  // Tables of up to 2^16 buckets mirror by two byte lookups.
  std::uint32_t cellOfBucket(std::uint32_t b) const {
    if (log2_ <= 16) {
      std::uint32_t m =
          std::uint32_t{mirroredBytes[b & 0xff]} << 8 | mirroredBytes[(b >> 8) & 0xff];
      return m >> (16 - log2_);
    }
    return bucketOf(bitReverse(b));
  }
  // Whether lookups go through the slot table (some chain grew long).
  bool indexed() const { return slots_ != nullptr; }
  // Whether the ordered index is kept as well (the map also grew past a small size).
  bool ordered() const { return order_ != nullptr; }
  std::uint16_t linkPosition() const { return linkPos_; }

 protected:
  // With the slot table kept, every member also has a slot of an open-addressed table by key hash,
  // for lookups by key.
  struct Slot {
    std::uint32_t hash;
    // Where a member not yet placed in order waits (see OrderIndex); all ones for the others.
    std::uint32_t waiting;
    PtrInterface* member;
  };
  static std::uint32_t slotHome(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
  }

  void strategyIs(HashMapVTableGeneric const* s) { strategy_ = s; }
  // Whether an indexed map may defer ordering its new members (their link writes have no other
  // effect).
  void orderDeferredIs(bool on) { deferOrder_ = on; }
  // The first member of the bucket of a key hash.
  PtrInterface* cellHead(std::uint32_t keyHash) const { return buckets_[cellOf(keyHash)]; }
  Slot const* slots() const { return slots_; }
  std::uint32_t slotMask() const { return slotMask_; }

 private:
  // Pointer-sized, so that the bits can follow the bucket heads in one allocation.
  using OccupancyWord = std::uintptr_t;
  static constexpr std::uint32_t occupancyBits = sizeof(OccupancyWord) * 8;
  static std::size_t occupancyWords(std::uint8_t log2) {
    return ((std::size_t{1} << log2) + occupancyBits - 1) / occupancyBits;
  }
  static PtrInterface* endOfBuckets(std::int32_t* bucket) {
    *bucket = -1;
    return nullptr;
  }
  // A member's link field, read in place at the link position.
  PtrInterface* nextOf(PtrInterface const* m) const {
    PtrInterface* n;
    std::memcpy(&n, reinterpret_cast<char const*>(m) + linkPos_, sizeof n);
    return n;
  }
  std::uint32_t keyHashOf(PtrInterface const* m) const {
    std::uint32_t h;
    std::memcpy(
        &h, reinterpret_cast<char const*>(m) + linkPos_ + offsetof(HashLink<PtrInterface>, hash),
        sizeof h);
    return h;
  }
  struct Place;
  class OrderIndex;
  Place locate(std::uint32_t h, void const* key, PtrInterface const* self,
               std::uint32_t* walked = nullptr) const;
  Place locateIndexed(std::uint32_t h, void const* key, PtrInterface const* self) const;
  Place place(std::uint32_t h, void const* key, PtrInterface const* self) const;
  std::uint32_t mapHash(PtrInterface const* m) const { return bitReverse(keyHashOf(m)); }
  template <bool Hashed>
  void linkIn(PtrInterface* member, void const* key);
  void headIs(std::uint32_t cell, PtrInterface* p);
  void link(std::uint32_t cell, PtrInterface* prev, PtrInterface* member, PtrInterface* at);
  void grow();
  void buildIndex();
  void slotAdd(std::uint32_t h, PtrInterface* m);
  void slotsReserve();
  void slotPut(std::uint32_t h, PtrInterface* m, std::uint32_t waiting);
  std::uint32_t slotOf(std::uint32_t h, PtrInterface const* m) const;
  void slotDel(std::uint32_t h, PtrInterface const* m);
  void slotDelAt(std::uint32_t gap);
  void dropIndex();
  bool takeWaiting(PtrInterface* member, void const* key, std::uint32_t kh);
  bool waits(Slot const& s) const;
  void dropWaiting(std::uint32_t slot);
  std::uint32_t waitingSlot(std::uint32_t j) const;
  void compactWaiting();
  bool hasWaiting() const;
  void settle();
  void settleOneByOne();
  void settleByMerge();
  void settleByWalk();

  std::uint32_t stamp_ = 0;
  HashMapVTableGeneric const* strategy_ = nullptr;
  std::uint8_t log2_ = 0;
  bool deferOrder_ = false;
  // Learnt from the first member linked in; until then no chain has a member to walk.
  std::uint16_t linkPos_ = 0;
  std::uint32_t count_ = 0;
  PtrInterface** buckets_ = nullptr;
  // One bit per bucket, by bucket number, set for every bucket that has a member, so that walks
  // step over empty buckets by a bit scan. A bucket sets its bit when it gains its first member;
  // one that loses its last keeps the bit (costing a walk one look at its head) until growth,
  // which sets the bits afresh, or until the map is emptied.
  OccupancyWord* occupied_ = nullptr;
  static PtrInterface** tableOf(std::uint8_t log2, OccupancyWord** occupied);
  OrderIndex* order_ = nullptr;
  Slot* slots_ = nullptr;
  std::uint32_t slotMask_ = 0;
  std::uint32_t slotsUsed_ = 0;
  // The members waiting for their place, with their key hashes, in the order they came. Each
  // is also in the slot table, and its slot knows where it waits. One let go while it waits
  // only leaves its slot: its entry here goes stale (the slot that names the entry is the
  // test, so the member's memory is never read), and stale entries are dropped when the list
  // would grow.
  struct Waiting {
    std::uint32_t hash;
    PtrInterface* member;
  };
  std::vector<Waiting> waiting_;
  std::uint32_t waitingLive_ = 0;
};

template <class M, class K, class V>
class VOK_EXPORT HashMap : public HashMapGeneric {
 public:
  using Strategy = HashMapVTable<M, K>;

  explicit HashMap(std::uint32_t initialBuckets = 4) : HashMapGeneric(initialBuckets) {
    strategyIs(vokVTable());
    orderDeferredIs(!Strategy::MemberKey::isEntityName);
  }

  // The strategy object of this map type, made on first use and never freed.
  Strategy const* vokVTable() const {
    static Strategy* vokVTable_ = nullptr;
    if (!vokVTable_) vokVTable_ = new Strategy();
    return vokVTable_;
  }

  // The member of key, or null; no reference taken.
  M* operator[](K const& key) const {
    // An empty map spares the key's hash, which walks every byte of a string key.
    if (empty()) return nullptr;
    return find(key, Strategy::ownHash(key));
  }
  // The same lookup for a caller that has the key's own hash h (HashKeyKind<K>::hash, before
  // reversal) already, so that handling one key need not walk a long key's bytes again.
  M* find(K const& key, std::uint32_t h) const {
    return findWhere(h, [&](M const& m) { return Strategy::equal(key, m); });
  }
  // The member of the string key whose n bytes are at text, its own hash h (stringHash of
  // them): a key read where the input holds it is looked up before a string is made of it.
  M* findText(unsigned char const* text, std::uint32_t n,
              std::uint32_t h) const requires std::is_base_of_v<String8, K> {
    return findWhere(h, [&](M const& m) {
      String8 const& k = Strategy::MemberKey::key(m);
      return k.length() == n && (n == 0 || std::memcmp(k.data()->bytes(), text, n) == 0);
    });
  }

  M* memberAfter(M const* m, std::int32_t* bucket) const {
    return static_cast<M*>(memberAfterG(m, bucket));
  }
  // The bucket of the member of a key whose own hash is h.
  std::uint32_t bucketOfOwnHash(std::uint32_t h) const { return bucketOf(bitReverse(h)); }

  // Links member in under key as newMemberG does, for a caller that has the key's own hash h
  // already: a long key's bytes are not walked again.
  void newMember(M* member, K const& key, std::uint32_t h) {
    Strategy::linkOf(member).hash = h;
    newMemberHashedG(member, &key);
  }

  // Walks the map in bucket order holding its current member; survives removal of that
  // member and any change of the table. The held reference is counted by hand, so that a step
  // over an unchanged map can skip what a counted pointer's assignment must check.
  template <class MapT, class MemberT>
  class Walker {
   public:
    // At the first member.
    explicit Walker(MapT* map) : map_(map) {
      if (!map) return;
      stamp_ = map->stamp();
      current_ = held(map->firstMember(&bucket_));
    }
    // At the member of key, or the first one after where it would stand.
    Walker(MapT* map, K const& key) : Walker(map, key, Strategy::ownHash(key)) {}
    // The same, for a caller that has the key's own hash h already (as find takes it).
    Walker(MapT* map, K const& key, std::uint32_t h) : map_(map) {
      if (!map) return;
      // A key the map holds is found on its chain, when no member waits to be ordered.
      if (!map->membersWaiting()) {
        if (MemberT* m = map->find(key, h)) {
          current_ = held(m);
          bucket_ = static_cast<std::int32_t>(map->bucketOf(bitReverse(h)));
          stamp_ = map->stamp();
          return;
        }
      }
      current_ = held(map->startAtHash(&key, bitReverse(h), &bucket_));
      stamp_ = map->stamp();
    }
    Walker(Walker const& o)
        : stamp_(o.stamp_), bucket_(o.bucket_), map_(o.map_), current_(held(o.current_)) {}
    Walker(Walker&& o) noexcept
        : stamp_(o.stamp_),
          bucket_(o.bucket_),
          map_(o.map_),
          current_(std::exchange(o.current_, nullptr)) {}
    Walker& operator=(Walker o) noexcept {
      std::swap(stamp_, o.stamp_);
      std::swap(bucket_, o.bucket_);
      std::swap(map_, o.map_);
      std::swap(current_, o.current_);
      return *this;
    }
    ~Walker() {
      if (current_) current_->referencesDec();
    }

    MemberT* ptr() const { return current_; }
    MemberT* operator->() const { return current_; }
    MemberT& operator*() const { return *current_; }
    bool atEnd() const { return !current_; }
    std::int32_t bucket() const { return bucket_; }
    std::uint32_t stamp() const { return stamp_; }

    void advance() {
      MemberT* old = current_;
      if (!old) return;
      if (stamp_ == map_->stamp()) [[likely]] {
        HashLink<M>& link = Strategy::linkOf(old);
        PtrInterface* next = link.next.ptr();
        if (!next) next = map_->findNextBucket(&bucket_);
        current_ = held(next);
        // The unchanged map still holds the old member, so this drop never ends it.
        old->referencesDecWord();
        return;
      }
      std::int32_t b = -1;
      current_ = held(map_->findNextG(old, &b));
      old->referencesDec();
      bucket_ = b;
      stamp_ = map_->stamp();
    }
    Walker& operator++() {
      advance();
      return *this;
    }

   private:
    // Takes the walker's reference on p.
    static MemberT* held(PtrInterface const* p) {
      if (p) p->referencesInc();
      return static_cast<MemberT*>(const_cast<PtrInterface*>(p));
    }

    std::uint32_t stamp_ = 0;
    std::int32_t bucket_ = -1;
    MapT* map_ = nullptr;
    MemberT* current_ = nullptr;
  };
  using IteratorConst = Walker<HashMap const, M const>;
  using Iterator = Walker<HashMap, M>;

 private:
  // The member of hash h whose key passes equal, or null.
  template <class Equal>
  M* findWhere(std::uint32_t h, Equal const& equal) const {
    if (empty()) return nullptr;
    if (slots()) [[unlikely]] {
      return slotFind(h, equal);
    }
    PtrInterface* p = cellHead(h);
    while (p) {
      HashLink<M>& link = Strategy::linkOf(p);
      if (link.hash == h && equal(*static_cast<M*>(p))) return static_cast<M*>(p);
      p = link.next.ptr();
    }
    return nullptr;
  }
  // The lookup of an indexed map, through its slot table; inline, since a call costs as much
  // as the probe.
  template <class Equal>
  M* slotFind(std::uint32_t h, Equal const& equal) const {
    Slot const* slot = slots();
    for (std::uint32_t i = slotHome(h) & slotMask();; i = (i + 1) & slotMask()) {
      PtrInterface* p = slot[i].member;
      if (!p) return nullptr;
      if (slot[i].hash == h &&
          (hashIsOneToOne<typename Strategy::Kind> || equal(*static_cast<M*>(p)))) {
        return static_cast<M*>(p);
      }
    }
  }
};

}  // namespace Vok
