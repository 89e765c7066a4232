// The generic hash map: placement in ordered chains, removal, growth, iterator positions and
// the ordered index of maps whose keys pile into one chain, with the members such a map has
// taken in but not yet placed.
//
// Every bucket head and every link holds one reference (and the waiting list one for each
// member that waits), so each member has exactly one from the map. Chains are ordered by the
// members' map hash, then by key; growth only cuts chains.
#include <vok/HashMap.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Vok {

namespace {
constexpr std::uint8_t maxLog2 = 31;
// A placement that walks further than longChain along one chain makes the map keep its slot
// table; so does one that walks further than shortWalk along a chain that holds most of the
// members, which is how piled keys show in a small map.
constexpr std::uint32_t longChain = 8;
constexpr std::uint32_t shortWalk = 3;
// A map with the slot table keeps the ordered index too once it holds more members than this:
// below it a walk along the chain costs less than the index's upkeep.
constexpr std::uint32_t smallMap = 64;
// The waiting place in the slot of a member that has its place in order.
constexpr std::uint32_t notWaiting = ~std::uint32_t{0};

// The first of the n ascending values at a that is not below h. No branch depends on the
// values: a search for random keys would mispredict about every other one.
std::size_t lowerBoundOf(std::uint32_t const* a, std::size_t n, std::uint32_t h) {
  if (n == 0) return 0;
  std::uint32_t const* base = a;
  while (n > 1) {
    std::size_t half = n / 2;
    base = base[half] < h ? base + half : base;
    n -= half;
  }
  return static_cast<std::size_t>(base - a) + (*base < h);
}
}  // namespace

// Every member in iteration order (map hash, then key), as (hash, member) pairs in blocks of
// bounded size, so that an insertion or a removal moves at most one block's entries. A
// position is a block and an offset in it; the end is one past the last block.
class HashMapGeneric::OrderIndex {
 public:
  struct Pos {
    std::size_t block = 0;
    std::uint32_t i = 0;
  };
  static constexpr std::uint32_t blockSize = 128;

  Pos end() const { return {blocks_.size(), 0}; }
  bool valid(Pos p) const { return p.block < blocks_.size(); }
  std::uint32_t hashAt(Pos p) const { return blocks_[p.block]->hash[p.i]; }
  PtrInterface* memberAt(Pos p) const { return blocks_[p.block]->member[p.i]; }
  void memberIs(Pos p, PtrInterface* m) { blocks_[p.block]->member[p.i] = m; }
  Pos next(Pos p) const {
    return p.i + 1 < blocks_[p.block]->count ? Pos{p.block, p.i + 1} : Pos{p.block + 1, 0};
  }
  // The position before p; false at the first one.
  bool prev(Pos p, Pos* r) const {
    if (p.i > 0) {
      *r = {p.block, p.i - 1};
    } else if (p.block > 0) {
      *r = {p.block - 1, blocks_[p.block - 1]->count - 1};
    } else {
      return false;
    }
    return true;
  }

  // The first entry whose hash is not below h.
  Pos lowerBound(std::uint32_t h) const {
    std::size_t b = lowerBoundOf(last_.data(), last_.size(), h);
    if (b == blocks_.size()) return end();
    Block const& k = *blocks_[b];
    return {b, static_cast<std::uint32_t>(lowerBoundOf(k.hash, k.count, h))};
  }

  // Puts (h, m) before p.
  void insert(Pos p, std::uint32_t h, PtrInterface* m) {
    if (blocks_.empty()) {
      addBlock(0);
      p = {0, 0};
    } else if (!valid(p)) {
      p = {blocks_.size() - 1, blocks_.back()->count};
    }
    if (blocks_[p.block]->count == blockSize) {
      std::uint32_t half = split(p.block);
      if (p.i > half) p = {p.block + 1, p.i - half};
    }
    Block& k = *blocks_[p.block];
    std::copy_backward(k.hash + p.i, k.hash + k.count, k.hash + k.count + 1);
    std::copy_backward(k.member + p.i, k.member + k.count, k.member + k.count + 1);
    k.hash[p.i] = h;
    k.member[p.i] = m;
    ++k.count;
    last_[p.block] = k.hash[k.count - 1];
  }

  // Puts (h, m) after the last entry. Blocks are left a quarter free, so that the insertions
  // after a bulk build do not split each block at once.
  void append(std::uint32_t h, PtrInterface* m) {
    if (blocks_.empty() || blocks_.back()->count == blockSize - blockSize / 4) {
      addBlock(blocks_.size());
    }
    Block& k = *blocks_.back();
    k.hash[k.count] = h;
    k.member[k.count] = m;
    ++k.count;
    last_.back() = h;
  }

  void erase(Pos p) {
    Block& k = *blocks_[p.block];
    std::copy(k.hash + p.i + 1, k.hash + k.count, k.hash + p.i);
    std::copy(k.member + p.i + 1, k.member + k.count, k.member + p.i);
    if (--k.count) {
      last_[p.block] = k.hash[k.count - 1];
      return;
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block));
    last_.erase(last_.begin() + static_cast<std::ptrdiff_t>(p.block));
  }

 private:
  struct Block {
    std::uint32_t count = 0;
    std::uint32_t hash[blockSize];
    PtrInterface* member[blockSize];
  };

  void addBlock(std::size_t at) {
    last_.insert(last_.begin() + static_cast<std::ptrdiff_t>(at), 0);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<Block>());
  }
  // Moves the upper half of a full block into a new block after it; returns the half kept.
  std::uint32_t split(std::size_t b) {
    addBlock(b + 1);
    Block& from = *blocks_[b];
    Block& to = *blocks_[b + 1];
    std::uint32_t half = from.count / 2;
    to.count = from.count - half;
    std::copy(from.hash + half, from.hash + from.count, to.hash);
    std::copy(from.member + half, from.member + from.count, to.member);
    from.count = half;
    last_[b] = from.hash[half - 1];
    last_[b + 1] = to.hash[to.count - 1];
    return half;
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<std::uint32_t> last_;
};

// Where a key stands in a chain: at the member holding it (equal), else before `at`. With the
// index kept, `pos` is the same place in the index.
struct HashMapGeneric::Place {
  PtrInterface* prev = nullptr;
  PtrInterface* at = nullptr;
  bool equal = false;
  OrderIndex::Pos pos;
};

inline bool HashMapGeneric::hasWaiting() const { return waitingLive_ != 0; }

inline bool HashMapGeneric::waits(Slot const& s) const { return s.waiting != notWaiting; }

// Frees the slot of a waiting member; the caller drops the reference.
inline void HashMapGeneric::dropWaiting(std::uint32_t slot) {
  slotDelAt(slot);
  if (--waitingLive_ == 0) waiting_.clear();
}

HashMapGeneric::HashMapGeneric(std::uint32_t initialBuckets) {
  while (log2_ < maxLog2 && (std::uint32_t{1} << log2_) < initialBuckets) ++log2_;
  buckets_ = tableOf(log2_, &occupied_);
}

// The empty bucket heads of a table of 2^log2 buckets, and its occupancy bits after them.
PtrInterface** HashMapGeneric::tableOf(std::uint8_t log2, OccupancyWord** occupied) {
  std::size_t n = std::size_t{1} << log2;
  std::size_t words = occupancyWords(log2);
  std::size_t bytes = n * sizeof(PtrInterface*) + words * sizeof(OccupancyWord);
  // Null heads and clear bits are all zero bytes on every platform of the device.
  auto* heads = static_cast<PtrInterface**>(std::memset(::operator new(bytes), 0, bytes));
  *occupied = reinterpret_cast<OccupancyWord*>(heads + n);
  return heads;
}

// What the releases insert meanwhile goes too, and so does an index they built.
HashMapGeneric::~HashMapGeneric() {
  if (!buckets_) return;
  do {
    emptyAllBuckets();
  } while (count_ != 0);
  dropIndex();
  occupied_ = nullptr;
  ::operator delete(std::exchange(buckets_, nullptr));
}

// The place of a key (key hash kh), or with self given of that member, whether or not it is
// still held, in its bucket's chain: members of a lower map hash, and of the same hash and a
// key not above it, come before it. The walk reads the links in place and compares mirrors
// without making them.
HashMapGeneric::Place HashMapGeneric::locate(std::uint32_t kh, void const* key,
                                             PtrInterface const* self,
                                             std::uint32_t* walked) const {
  Place p;
  p.at = buckets_[cellOf(kh)];
  Place before;
  bool placed = false;
  std::uint32_t steps = 0;
  for (; p.at; ++steps) {
    std::uint32_t hc = keyHashOf(p.at);
    if (hc != kh) {
      if (mirrorLess(kh, hc)) break;
    } else {
      if (self ? p.at == self : strategy_->keyEquals(key, p.at)) {
        p.equal = true;
        break;
      }
      // Keep looking for an equal key through the whole run of equal hashes.
      if (!placed && strategy_->keyLessThan(key, p.at, self)) {
        before = p;
        placed = true;
      }
    }
    p.prev = p.at;
    p.at = nextOf(p.at);
  }
  if (walked) *walked = steps;
  return placed && !p.equal ? before : p;
}

// The same place found through the index; the chain neighbours are the index neighbours that
// lie in the same bucket.
HashMapGeneric::Place HashMapGeneric::locateIndexed(std::uint32_t h, void const* key,
                                                    PtrInterface const* self) const {
  OrderIndex const& x = *order_;
  std::uint32_t b = bucketOf(h);
  Place p;
  OrderIndex::Pos q = x.lowerBound(h);
  bool placed = false;
  for (; x.valid(q) && x.hashAt(q) == h; q = x.next(q)) {
    PtrInterface* c = x.memberAt(q);
    if (self ? c == self : strategy_->keyEquals(key, c)) {
      p.equal = true;
      break;
    }
    if (!placed && strategy_->keyLessThan(key, c, self)) {
      p.pos = q;
      placed = true;
    }
  }
  if (p.equal || !placed) p.pos = q;
  if (x.valid(p.pos) && bucketOf(x.hashAt(p.pos)) == b) p.at = x.memberAt(p.pos);
  OrderIndex::Pos before;
  if (x.prev(p.pos, &before) && bucketOf(x.hashAt(before)) == b) p.prev = x.memberAt(before);
  return p;
}

HashMapGeneric::Place HashMapGeneric::place(std::uint32_t h, void const* key,
                                            PtrInterface const* self) const {
  return order_ ? locateIndexed(h, key, self) : locate(bitReverse(h), key, self);
}

// The bucket's reference moves from its old head to p (taken before dropped).
inline void HashMapGeneric::headIs(std::uint32_t cell, PtrInterface* p) {
  PtrInterface* old = buckets_[cell];
  if (old == p) return;
  if (p) p->referencesInc();
  buckets_[cell] = p;
  if (old) {
    old->referencesDec();
  } else {
    std::uint32_t b = cellOfBucket(cell);
    occupied_[b / occupancyBits] |= OccupancyWord{1} << (b % occupancyBits);
  }
}

// Puts member between prev (null: the bucket head) and at.
inline void HashMapGeneric::link(std::uint32_t cell, PtrInterface* prev, PtrInterface* member,
                                 PtrInterface* at) {
  strategy_->setNext(member, at);
  if (prev) {
    strategy_->setNext(prev, member);
  } else {
    headIs(cell, member);
  }
}

// Both insertions in one body, each its own copy of it: the key's hash is taken into the link
// here, or was put there by the caller.
template <bool Hashed>
[[gnu::always_inline]] inline void HashMapGeneric::linkIn(PtrInterface* member, void const* key) {
  if (!linkPos_) linkPos_ = strategy_->linkPosition(member);
  if (count_ >= bucketCount() - bucketCount() / 4) grow();
  std::uint32_t kh = Hashed ? keyHashOf(member) : strategy_->linkHashIsKeyHash(member);
  std::uint32_t cell = cellOf(kh);
  std::uint32_t walked = 0;
  if (!slots_) {
    // Mostly the chain holds no equal hash, and one plain walk finds the place; an equal hash
    // leaves it to the keys, below.
    PtrInterface* prev = nullptr;
    PtrInterface* at = buckets_[cell];
    std::uint32_t hc = 0;
    while (at && (hc = keyHashOf(at)) != kh && !mirrorLess(kh, hc)) {
      prev = at;
      at = nextOf(at);
      ++walked;
    }
    if (!at || hc != kh) {
      link(cell, prev, member, at);
      ++count_;
      ++stamp_;
      if (walked > shortWalk && (walked > longChain || walked * 2 > count_)) [[unlikely]] {
        buildIndex();
      }
      return;
    }
  } else if (deferOrder_ && takeWaiting(member, key, kh)) {
    return;
  }
  std::uint32_t h = order_ ? bitReverse(kh) : 0;
  Place p = order_ ? locateIndexed(h, key, nullptr) : locate(kh, key, nullptr, &walked);
  if (p.equal) {
    if (p.at == member) return;
    Ptr<PtrInterface> old(p.at);
    link(cell, p.prev, member, nextOf(old.ptr()));
    strategy_->setNext(old.ptr(), nullptr);
    if (order_) order_->memberIs(p.pos, member);
    if (slots_) slots_[slotOf(kh, old.ptr())].member = member;
    ++stamp_;
    return;
  }
  // The index entries first: they are the steps that can fail, and nothing is linked yet.
  if (slots_) {
    slotAdd(kh, member);
    if (order_) {
      try {
        order_->insert(p.pos, h, member);
      } catch (...) {
        slotDel(kh, member);
        throw;
      }
    }
  }
  link(cell, p.prev, member, p.at);
  ++count_;
  ++stamp_;
  if (slots_ ? !order_ && count_ > smallMap : walked > longChain) buildIndex();
}

void HashMapGeneric::newMemberG(PtrInterface* member, void const* key) {
  linkIn<false>(member, key);
}

void HashMapGeneric::newMemberHashedG(PtrInterface* member, void const* key) {
  linkIn<true>(member, key);
}

bool HashMapGeneric::deleteMember(PtrInterface* member) {
  if (!member || !count_) return false;
  // A member that is not held may carry any hash: it is looked for by identity.
  std::uint32_t kh = keyHashOf(member);
  std::uint32_t cell = cellOf(kh);
  Place p;
  auto walkTo = [&] {
    p.at = buckets_[cell];
    while (p.at && p.at != member) {
      p.prev = p.at;
      p.at = nextOf(p.at);
    }
    return p.at != nullptr;
  };
  // The member's slot, once found.
  std::uint32_t slot = notWaiting;
  if (!slots_) {
    if (!walkTo()) return false;
  } else {
    if (deferOrder_) {
      std::uint32_t i = slotHome(kh) & slotMask_;
      for (; slots_[i].member != member; i = (i + 1) & slotMask_) {
        if (!slots_[i].member) return false;
      }
      if (waits(slots_[i])) {
        dropWaiting(i);
        --count_;
        ++stamp_;
        member->referencesDec();
        return true;
      }
      slot = i;
    }
    if (!order_) {
      if (!walkTo()) return false;
    } else {
      p = locateIndexed(bitReverse(kh), nullptr, member);
      if (!p.equal) return false;
    }
  }
  // Held until the chain is whole again: its release may run code that uses this map.
  Ptr<PtrInterface> hold(member);
  PtrInterface* next = nextOf(member);
  if (p.prev) {
    strategy_->setNext(p.prev, next);
  } else {
    headIs(cell, next);
  }
  strategy_->setNext(member, nullptr);
  if (slots_) {
    if (order_) order_->erase(p.pos);
    slotDelAt(slot != notWaiting ? slot : slotOf(kh, member));
  }
  --count_;
  ++stamp_;
  return true;
}

PtrInterface* HashMapGeneric::findNextG(PtrInterface const* current, std::int32_t* bucket) const {
  // Placing the waiting members changes no result of the map's, only its layout.
  if (hasWaiting()) const_cast<HashMapGeneric*>(this)->settle();
  std::int32_t b = -1;
  PtrInterface* r = nullptr;
  if (!current) {
    r = findNextBucket(&b);
  } else if (!linkPos_) {
    // No member was ever held, so current never was.
  } else if (order_) {
    // The index is the iteration order itself.
    Place p = locateIndexed(mapHash(current), nullptr, current);
    OrderIndex::Pos q = p.equal ? order_->next(p.pos) : p.pos;
    if (order_->valid(q)) {
      r = order_->memberAt(q);
      b = static_cast<std::int32_t>(bucketOf(order_->hashAt(q)));
    }
  } else {
    std::uint32_t kh = keyHashOf(current);
    b = static_cast<std::int32_t>(bucketOf(bitReverse(kh)));
    Place p = locate(kh, nullptr, current);
    r = p.equal ? nextOf(p.at) : p.at;
    if (!r) r = findNextBucket(&b);
  }
  if (bucket) *bucket = b;
  return r;
}

PtrInterface* HashMapGeneric::firstMember(std::int32_t* bucket) const {
  if (hasWaiting()) return findNextG(nullptr, bucket);
  *bucket = -1;
  return count_ ? findNextBucket(bucket) : nullptr;
}

PtrInterface* HashMapGeneric::startAtHash(void const* key, std::uint32_t h,
                                          std::int32_t* bucket) const {
  if (hasWaiting()) const_cast<HashMapGeneric*>(this)->settle();
  std::int32_t b = static_cast<std::int32_t>(bucketOf(h));
  PtrInterface* r = place(h, key, nullptr).at;
  if (!r) r = findNextBucket(&b);
  if (bucket) *bucket = b;
  return r;
}

// A release may run code that uses this map (a member's destructor inserting, looking up), so
// the map is emptied whole before any member goes: the chains are joined into one detached
// chain, which then lets its members go one at a time, in iteration order.
void HashMapGeneric::emptyAllBuckets() {
  if (hasWaiting()) settle();
  PtrInterface* chain = nullptr;
  PtrInterface* last = nullptr;
  for (std::int32_t b = -1; PtrInterface* head = findNextBucket(&b);) {
    buckets_[cellOfBucket(static_cast<std::uint32_t>(b))] = nullptr;
    if (last) {
      // The link takes over the bucket's reference.
      strategy_->setNext(last, head);
      head->referencesDec();
    } else {
      chain = head;
    }
    for (last = head; PtrInterface* next = strategy_->next(last);) last = next;
  }
  std::fill_n(occupied_, occupancyWords(log2_), OccupancyWord{0});
  dropIndex();
  count_ = 0;
  if (!chain) return;
  ++stamp_;
  // The walk holds the chain's first reference, and each link's once the link is cleared.
  Ptr<PtrInterface> c(chain);
  chain->referencesDec();
  while (c) {
    Ptr<PtrInterface> next(strategy_->next(c.ptr()));
    strategy_->setNext(c.ptr(), nullptr);
    c = std::move(next);
  }
}

// Doubles the table. Bucket b splits into 2b (next bit of the mirror 0) and 2b + 1 (bit 1): a
// chain in ascending hash order is its low half followed by its high half, so one cut per
// chain is all it takes. The cell of bucket 2b is the old cell, that of 2b + 1 the old cell
// plus the old size. The index is untouched, since the order is.
void HashMapGeneric::grow() {
  if (log2_ >= maxLog2) return;
  std::uint32_t n = bucketCount();
  // Small tables quadruple: a map that fills a few buckets mostly goes on to fill more. The
  // cut into runs below would also double a table, but the one-cut split is cheaper for the
  // large ones, where it matters.
  int const k = log2_ < 4 ? 2 : 1;
  OccupancyWord* occupied;
  PtrInterface** nb = tableOf(static_cast<std::uint8_t>(log2_ + k), &occupied);
  if (k == 1) {
    std::uint32_t highBit = std::uint32_t{1} << log2_;
    for (std::uint32_t cell = 0; cell < n; ++cell) {
      PtrInterface* prev = nullptr;
      PtrInterface* c = buckets_[cell];
      if (!c) continue;
      while (c && !(keyHashOf(c) & highBit)) {
        prev = c;
        c = nextOf(c);
      }
      if (prev) {
        nb[cell] = buckets_[cell];
        if (c) {
          // The link's reference on the cut member becomes the new bucket's.
          c->referencesInc();
          strategy_->setNext(prev, nullptr);
        }
      }
      nb[cell + n] = c;  // without a low half the bucket's reference moves with its head
      std::uint32_t low = 2 * cellOfBucket(cell);
      OccupancyWord halves = OccupancyWord{prev != nullptr} | OccupancyWord{c != nullptr} << 1;
      occupied[low / occupancyBits] |= halves << (low % occupancyBits);
    }
  } else {
    // Each chain is cut into its runs of equal new cells, which are in order.
    std::uint32_t const mask = (n << k) - 1;
    for (std::uint32_t cell = 0; cell < n; ++cell) {
      std::uint32_t const first = cellOfBucket(cell) << k;
      PtrInterface* prev = nullptr;
      for (PtrInterface* c = buckets_[cell]; c;) {
        std::uint32_t const to = keyHashOf(c) & mask;
        if (prev) {
          // As above: the cut link's reference moves to the new bucket.
          c->referencesInc();
          strategy_->setNext(prev, nullptr);
        }
        nb[to] = c;
        std::uint32_t const b = first | bitReverse(to / n) >> (32 - k);
        occupied[b / occupancyBits] |= OccupancyWord{1} << (b % occupancyBits);
        for (prev = c; (c = nextOf(prev)) && (keyHashOf(c) & mask) == to;) prev = c;
      }
    }
  }
  ::operator delete(buckets_);
  buckets_ = nb;
  occupied_ = occupied;
  log2_ = static_cast<std::uint8_t>(log2_ + k);
  ++stamp_;
}

// Gives every member a slot, and past a small size collects the placed ones in iteration order
// (the waiting ones go on waiting). Without memory for the slots the map goes on without them, and
// without memory for the index, on with the slots alone: the member that prompted it is in
// already.
void HashMapGeneric::buildIndex() {
  if (!slots_) {
    try {
      for (std::uint32_t cell = 0, n = bucketCount(); cell < n; ++cell) {
        for (PtrInterface* c = buckets_[cell]; c; c = nextOf(c)) slotAdd(keyHashOf(c), c);
      }
      // Such a map takes in its next members as waiting ones: room for the first of them.
      if (deferOrder_) waiting_.reserve(16);
    } catch (std::bad_alloc const&) {
      dropIndex();
      return;
    }
    if (count_ <= smallMap) return;
  }
  try {
    auto x = std::make_unique<OrderIndex>();
    for (std::int32_t b = -1; PtrInterface* head = findNextBucket(&b);) {
      for (PtrInterface* c = head; c; c = nextOf(c)) x->append(mapHash(c), c);
    }
    order_ = x.release();
  } catch (std::bad_alloc const&) {
  }
}

void HashMapGeneric::dropIndex() {
  delete std::exchange(order_, nullptr);
  waiting_.clear();
  waitingLive_ = 0;
  delete[] std::exchange(slots_, nullptr);
  slotMask_ = 0;
  slotsUsed_ = 0;
}

void HashMapGeneric::slotAdd(std::uint32_t h, PtrInterface* m) {
  slotsReserve();
  slotPut(h, m, notWaiting);
}

// Linear probing at a load of at most one half; the table doubles before it would pass that.
// The first one holds 16 members, as many as a small map of piled keys mostly has.
void HashMapGeneric::slotsReserve() {
  if (!slots_ || (slotsUsed_ + 1) * 2 > slotMask_ + 1) {
    std::uint32_t size = slots_ ? (slotMask_ + 1) * 2 : 32;
    std::uint32_t oldSize = slots_ ? slotMask_ + 1 : 0;
    std::uint32_t mask = size - 1;
    Slot* fresh = new Slot[size]();
    for (Slot const* e = slots_; e != slots_ + oldSize; ++e) {
      if (!e->member) continue;
      std::uint32_t i = slotHome(e->hash) & mask;
      while (fresh[i].member) i = (i + 1) & mask;
      fresh[i] = *e;
    }
    delete[] std::exchange(slots_, fresh);
    slotMask_ = mask;
  }
}

void HashMapGeneric::slotPut(std::uint32_t h, PtrInterface* m, std::uint32_t waiting) {
  std::uint32_t i = slotHome(h) & slotMask_;
  while (slots_[i].member) i = (i + 1) & slotMask_;
  slots_[i] = {h, waiting, m};
  ++slotsUsed_;
}

// The slot of member m (map hash h), which must have one.
std::uint32_t HashMapGeneric::slotOf(std::uint32_t h, PtrInterface const* m) const {
  std::uint32_t i = slotHome(h) & slotMask_;
  while (slots_[i].member != m) i = (i + 1) & slotMask_;
  return i;
}

// Frees m's slot and moves back the entries after it that may not sit behind a gap.
void HashMapGeneric::slotDel(std::uint32_t h, PtrInterface const* m) { slotDelAt(slotOf(h, m)); }

void HashMapGeneric::slotDelAt(std::uint32_t gap) {
  for (std::uint32_t j = (gap + 1) & slotMask_; slots_[j].member; j = (j + 1) & slotMask_) {
    std::uint32_t home = slotHome(slots_[j].hash) & slotMask_;
    // The entry at j may move to the gap unless its home lies cyclically in (gap, j].
    bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
    if (stays) continue;
    slots_[gap] = slots_[j];
    gap = j;
  }
  slots_[gap] = {0, 0, nullptr};
  --slotsUsed_;
}

// ---- members waiting for their place in order

// Takes member in to wait for its place; false (nothing done) when a member with its key has
// its place already, which the caller then replaces in it.
bool HashMapGeneric::takeWaiting(PtrInterface* member, void const* key, std::uint32_t kh) {
  std::uint32_t i = slotHome(kh) & slotMask_;
  for (; PtrInterface* c = slots_[i].member; i = (i + 1) & slotMask_) {
    if (slots_[i].hash != kh || !strategy_->keyEquals(key, c)) continue;
    if (c == member) return true;
    if (!waits(slots_[i])) return false;
    member->referencesInc();
    waiting_[slots_[i].waiting].member = member;
    slots_[i].member = member;
    ++stamp_;
    c->referencesDec();
    return true;
  }
  if (waiting_.size() == waiting_.capacity() && waitingLive_ * 2 < waiting_.size()) {
    compactWaiting();
  }
  auto at = static_cast<std::uint32_t>(waiting_.size());
  waiting_.push_back({kh, member});
  if ((slotsUsed_ + 1) * 2 > slotMask_ + 1) {
    try {
      slotsReserve();
    } catch (...) {
      waiting_.pop_back();
      throw;
    }
    slotPut(kh, member, at);
    // Growth of the slot table is where a small map checks its size.
    if (!order_ && count_ >= smallMap) buildIndex();
  } else {
    slots_[i] = {kh, at, member};
    ++slotsUsed_;
  }
  member->referencesInc();
  ++waitingLive_;
  ++count_;
  ++stamp_;
  return true;
}

// The slot of waiting entry j while the entry is live, else notWaiting. The probe compares
// member addresses only: a stale entry's member may be gone.
std::uint32_t HashMapGeneric::waitingSlot(std::uint32_t j) const {
  Waiting const& e = waiting_[j];
  for (std::uint32_t i = slotHome(e.hash) & slotMask_; slots_[i].member; i = (i + 1) & slotMask_) {
    if (slots_[i].member == e.member) return slots_[i].waiting == j ? i : notWaiting;
  }
  return notWaiting;
}

// Drops the stale entries and tells each live one's slot where it now waits.
void HashMapGeneric::compactWaiting() {
  std::vector<Waiting>& w = waiting_;
  std::uint32_t kept = 0;
  for (std::uint32_t j = 0; j < w.size(); ++j) {
    std::uint32_t i = waitingSlot(j);
    if (i == notWaiting) continue;
    slots_[i].waiting = kept;
    w[kept++] = w[j];
  }
  w.resize(kept);
}

// Links every waiting member into its chain and the index. Few of them are placed one at a
// time, many by one merge of the index with them in order. Without the index, or without
// memory for either, they are linked by a walk along their chains (the map then goes on
// unindexed).
void HashMapGeneric::settle() {
  if (!order_) {
    settleByWalk();
    return;
  }
  try {
    if (waitingLive_ * 8 < count_ - waitingLive_ || count_ <= OrderIndex::blockSize) {
      settleOneByOne();
    } else {
      settleByMerge();
    }
  } catch (std::bad_alloc const&) {
    settleByWalk();
    dropIndex();
  }
}

// Each from the last: the ones before it keep their waiting places if a step fails.
void HashMapGeneric::settleOneByOne() {
  OrderIndex& x = *order_;
  for (std::vector<Waiting>& w = waiting_; !w.empty(); w.pop_back()) {
    std::uint32_t slot = waitingSlot(static_cast<std::uint32_t>(w.size() - 1));
    if (slot == notWaiting) continue;
    PtrInterface* m = w.back().member;
    std::uint32_t h = bitReverse(w.back().hash);
    Place p = locateIndexed(h, nullptr, m);
    x.insert(p.pos, h, m);
    link(cellOf(w.back().hash), p.prev, m, p.at);
    m->referencesDecWord();  // the link holds it now
    slots_[slot].waiting = notWaiting;
    --waitingLive_;
  }
}

// Everything that can fail comes before the first link is written.
void HashMapGeneric::settleByMerge() {
  OrderIndex& x = *order_;
  struct Entry {
    std::uint32_t h;
    bool fresh;
    PtrInterface* m;
  };
  std::vector<Entry> fresh;
  fresh.reserve(waitingLive_);
  // Many waiting: one pass over the slots is cheaper than a look-up for each.
  bool scan = waiting_.size() * 8 > slotMask_;
  if (scan) {
    for (std::uint32_t i = 0; i <= slotMask_; ++i) {
      if (slots_[i].member && waits(slots_[i])) {
        fresh.push_back({bitReverse(slots_[i].hash), true, slots_[i].member});
      }
    }
  } else {
    for (std::uint32_t j = 0; j < waiting_.size(); ++j) {
      if (waitingSlot(j) == notWaiting) continue;
      fresh.push_back({bitReverse(waiting_[j].hash), true, waiting_[j].member});
    }
  }
  // Of equal hashes the lesser key goes first; keys in a map are distinct.
  auto before = [this](std::uint32_t ha, PtrInterface const* a, std::uint32_t hb,
                       PtrInterface const* b) {
    return ha != hb ? ha < hb : strategy_->keyLessThan(nullptr, b, a);
  };
  std::sort(fresh.begin(), fresh.end(),
            [&](Entry const& a, Entry const& b) { return before(a.h, a.m, b.h, b.m); });
  std::vector<Entry> all;
  all.reserve(count_);
  auto f = fresh.begin();
  for (OrderIndex::Pos q; x.valid(q); q = x.next(q)) {
    std::uint32_t h = x.hashAt(q);
    PtrInterface* m = x.memberAt(q);
    for (; f != fresh.end() && before(f->h, f->m, h, m); ++f) all.push_back(*f);
    all.push_back({h, false, m});
  }
  all.insert(all.end(), f, fresh.end());
  auto merged = std::make_unique<OrderIndex>();
  for (Entry const& e : all) merged->append(e.h, e.m);
  // From the last, so that a member a link lets go of is already held by the link before it.
  std::uint32_t const n = static_cast<std::uint32_t>(all.size());
  for (std::uint32_t i = n; i-- > 0;) {
    Entry const& e = all[i];
    if (!e.fresh) continue;
    std::uint32_t b = bucketOf(e.h);
    PtrInterface* at = i + 1 < n && bucketOf(all[i + 1].h) == b ? all[i + 1].m : nullptr;
    PtrInterface* prev = i > 0 && bucketOf(all[i - 1].h) == b ? all[i - 1].m : nullptr;
    link(cellOf(bitReverse(e.h)), prev, e.m, at);
    e.m->referencesDecWord();
  }
  if (scan) {
    for (std::uint32_t i = 0; i <= slotMask_; ++i) slots_[i].waiting = notWaiting;
  } else {
    for (Entry const& e : fresh) slots_[slotOf(bitReverse(e.h), e.m)].waiting = notWaiting;
  }
  delete std::exchange(order_, merged.release());
  waiting_.clear();
  waitingLive_ = 0;
}

// Sorts the waiting members and merges them into their chains; allocates nothing.
void HashMapGeneric::settleByWalk() {
  compactWaiting();
  std::vector<Waiting>& w = waiting_;
  // Tells each slot where its member now waits, after a reordering.
  auto renumber = [&] {
    for (std::uint32_t j = 0; j < w.size(); ++j) {
      slots_[slotOf(w[j].hash, w[j].member)].waiting = j;
    }
  };
  std::size_t done = 0;
  try {
    // a before b in order: a lesser mirror, or an equal one and a lesser key.
    auto before = [this](std::uint32_t ka, PtrInterface const* a, std::uint32_t kb,
                         PtrInterface const* b) {
      return ka != kb ? mirrorLess(ka, kb) : strategy_->keyLessThan(nullptr, b, a);
    };
    std::sort(w.begin(), w.end(), [&](Waiting const& a, Waiting const& b) {
      return before(a.hash, a.member, b.hash, b.member);
    });
    std::uint32_t cell = 0;
    PtrInterface* prev = nullptr;
    PtrInterface* at = nullptr;
    for (; done < w.size(); ++done) {
      std::uint32_t kh = w[done].hash;
      PtrInterface* m = w[done].member;
      if (done == 0 || cellOf(kh) != cell) {
        cell = cellOf(kh);
        prev = nullptr;
        at = buckets_[cell];
      }
      for (; at && before(keyHashOf(at), at, kh, m); at = nextOf(at)) prev = at;
      link(cell, prev, m, at);
      m->referencesDecWord();
      slots_[slotOf(kh, m)].waiting = notWaiting;
      prev = m;
    }
    w.clear();
    waitingLive_ = 0;
  } catch (...) {
    w.erase(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(done));
    waitingLive_ = w.size();
    renumber();
    throw;
  }
}

}  // namespace Vok
