// The generic hash map: placement in ordered chains, removal, growth and iterator positions.
//
// Every bucket head and every link holds one reference, so each member has exactly one from
// the map. Chains are ordered by the members' map hash, then by key; growth only cuts chains.
#include <vok/HashMap.h>

namespace Vok {

namespace {
constexpr std::uint8_t maxLog2 = 31;
}  // namespace

// Where a key stands in a chain: at the member holding it (equal), else before `at`.
struct HashMapGeneric::Place {
  PtrInterface* prev = nullptr;
  PtrInterface* at = nullptr;
  bool equal = false;
};

HashMapGeneric::HashMapGeneric(std::uint32_t initialBuckets) {
  while (log2_ < maxLog2 && (std::uint32_t{1} << log2_) < initialBuckets) ++log2_;
  buckets_ = new PtrInterface*[bucketCount()]();
}

HashMapGeneric::~HashMapGeneric() {
  if (!buckets_) return;
  emptyAllBuckets();
  PtrInterface** b = buckets_;
  buckets_ = nullptr;
  delete[] b;
}

// The place of a key (or, with self given, of that member, whether or not it is still held)
// in bucket b's chain: members of a lower hash, and of the same hash and a key not above it,
// come before it.
HashMapGeneric::Place HashMapGeneric::locate(std::uint32_t b, std::uint32_t h, void const* key,
                                             PtrInterface const* self) const {
  Place p;
  p.at = buckets_[b];
  Place before;
  bool placed = false;
  while (p.at) {
    std::uint32_t hc = strategy_->linkHash(p.at);
    if (hc > h) break;
    if (hc == h) {
      if (self ? p.at == self : strategy_->keyEquals(key, p.at)) {
        p.equal = true;
        return p;
      }
      // Keep looking for an equal key through the whole run of equal hashes.
      if (!placed && strategy_->keyLessThan(key, p.at, self)) {
        before = p;
        placed = true;
      }
    }
    p.prev = p.at;
    p.at = strategy_->next(p.at);
  }
  return placed ? before : p;
}

// The bucket's reference moves from its old head to p (taken before dropped).
void HashMapGeneric::headIs(std::uint32_t b, PtrInterface* p) {
  PtrInterface* old = buckets_[b];
  if (old == p) return;
  if (p) p->referencesInc();
  buckets_[b] = p;
  if (old) old->referencesDec();
}

// Puts member between prev (null: the bucket head) and at.
void HashMapGeneric::link(std::uint32_t b, PtrInterface* prev, PtrInterface* member,
                          PtrInterface* at) {
  strategy_->setNext(member, at);
  if (prev) {
    strategy_->setNext(prev, member);
  } else {
    headIs(b, member);
  }
}

void HashMapGeneric::newMemberG(PtrInterface* member, void const* key) {
  if (count_ >= bucketCount()) grow();
  std::uint32_t h = strategy_->hash(member);
  strategy_->linkHashIs(member, h);
  std::uint32_t b = bucketOf(h);
  Place p = locate(b, h, key, nullptr);
  if (p.equal) {
    if (p.at == member) return;
    Ptr<PtrInterface> old(p.at);
    link(b, p.prev, member, strategy_->next(old.ptr()));
    strategy_->setNext(old.ptr(), nullptr);
    ++stamp_;
    return;
  }
  link(b, p.prev, member, p.at);
  ++count_;
  ++stamp_;
}

bool HashMapGeneric::deleteMember(PtrInterface* member) {
  if (!member) return false;
  // A member that is not held may carry any hash: it is looked for by identity.
  std::uint32_t b = bucketOf(strategy_->linkHash(member));
  PtrInterface* prev = nullptr;
  PtrInterface* c = buckets_[b];
  while (c && c != member) {
    prev = c;
    c = strategy_->next(c);
  }
  if (!c) return false;
  // Held until the chain is whole again: its release may run code that uses this map.
  Ptr<PtrInterface> hold(member);
  PtrInterface* next = strategy_->next(member);
  if (prev) {
    strategy_->setNext(prev, next);
  } else {
    headIs(b, next);
  }
  strategy_->setNext(member, nullptr);
  --count_;
  ++stamp_;
  return true;
}

PtrInterface* HashMapGeneric::findNextG(PtrInterface const* current, std::int32_t* bucket) const {
  std::int32_t b = -1;
  PtrInterface* r = nullptr;
  if (!current) {
    r = findNextBucket(&b);
  } else {
    std::uint32_t h = strategy_->linkHash(current);
    b = static_cast<std::int32_t>(bucketOf(h));
    Place p = locate(static_cast<std::uint32_t>(b), h, nullptr, current);
    r = p.equal ? strategy_->next(p.at) : p.at;
    if (!r) r = findNextBucket(&b);
  }
  if (bucket) *bucket = b;
  return r;
}

PtrInterface* HashMapGeneric::startAtHash(void const* key, std::uint32_t h,
                                          std::int32_t* bucket) const {
  std::int32_t b = static_cast<std::int32_t>(bucketOf(h));
  PtrInterface* r = locate(static_cast<std::uint32_t>(b), h, key, nullptr).at;
  if (!r) r = findNextBucket(&b);
  if (bucket) *bucket = b;
  return r;
}

void HashMapGeneric::emptyAllBuckets() {
  std::uint32_t n = bucketCount();
  bool changed = false;
  for (std::uint32_t b = 0; b < n; ++b) {
    PtrInterface* head = buckets_[b];
    if (!head) continue;
    buckets_[b] = nullptr;
    changed = true;
    // The walk holds the bucket's reference, and each link's once the link is cleared.
    Ptr<PtrInterface> c(head);
    head->referencesDec();
    while (c) {
      Ptr<PtrInterface> next(strategy_->next(c.ptr()));
      strategy_->setNext(c.ptr(), nullptr);
      --count_;
      c = std::move(next);
    }
  }
  if (changed) ++stamp_;
}

// Doubles the table. A chain in ascending hash order splits into its low half (bucket 2b)
// followed by its high half (bucket 2b + 1), so one cut per chain is all it takes.
void HashMapGeneric::grow() {
  if (log2_ >= maxLog2) return;
  std::uint32_t n = bucketCount();
  PtrInterface** nb = new PtrInterface*[std::size_t{n} * 2]();
  std::uint32_t highBit = std::uint32_t{1} << (31 - log2_);
  for (std::uint32_t b = 0; b < n; ++b) {
    PtrInterface* prev = nullptr;
    PtrInterface* c = buckets_[b];
    while (c && !(strategy_->linkHash(c) & highBit)) {
      prev = c;
      c = strategy_->next(c);
    }
    if (!prev) {
      nb[2 * b + 1] = c;  // the bucket's reference moves with its head
      continue;
    }
    nb[2 * b] = buckets_[b];
    if (c) {
      // The link's reference on the cut member becomes the new bucket's.
      c->referencesInc();
      strategy_->setNext(prev, nullptr);
      nb[2 * b + 1] = c;
    }
  }
  delete[] buckets_;
  buckets_ = nb;
  ++log2_;
  ++stamp_;
}

}  // namespace Vok
