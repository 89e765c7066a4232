// Vok::LinkQueue: the index-ordered queue of counted members, and its iterators.
//
// Members carry an unsigned index and are chained from head to tail in index order; an append
// takes the queue's next index, which wraps from the top of the index space to 0, so a queue
// that wrapped is an upper run of indices followed by a lower one. The chain holds the
// references: head on the first member, each link on its successor; tail holds none.
//
// Each index is held at most once, and the chain is always the indices in order upward from
// the head's, around past the top. So that this holds whatever the first and next words say:
// a placement on a wrapped queue goes into the upper run at or above the head's index and
// into the lower run below it (an index between the tail's and the head's goes after the
// tail); removing at first removes the member of that index, not the head whatever its index;
// an append at an index that is held is refused as a full index space; and a move that would
// be refused is refused before the member leaves its place.
//
// The walk rule: whatever is placed or removed meanwhile, a walk visits each member that was
// queued when it started and stays queued exactly once, and a member placed during the walk at
// most once. The chain's present head cannot say where a walk stood (placements and removals
// move it, and a chain may come round nearly the whole index space), so a walk keeps to the
// order of indices upward from the head's index when it started, around past the top: it steps
// from the index it stands on to the nearest member above it, and ends rather than come round
// to where it began. So it visits no index twice.
//
// Member protocol (M):
//   I vokIndex() const;  void vok_indexIs(I);  Ptr<M>& vokQueueLink();
#pragma once

#include <cstdint>
#include <type_traits>

#include <vok/Collection.h>
#include <vok/Exception.h>

namespace Vok {

template <class M, class I, class V>
class LinkQueue : public BaseRefCollection<M> {
  static_assert(std::is_unsigned_v<I>, "queue indices are unsigned");

 public:
  class IteratorConstBase;
  class IteratorConst;
  class Iterator;
  class TIterator;

  LinkQueue() = default;
  LinkQueue(LinkQueue const&) = delete;
  LinkQueue& operator=(LinkQueue const&) = delete;
  // Releases the members one at a time, from the head.
  ~LinkQueue() override {
    Ptr<M> c = std::move(head_);
    while (c) {
      Ptr<M> n = linkOf(c.ptr());
      linkOf(c.ptr()) = nullptr;
      c = std::move(n);
    }
    tail_ = nullptr;
    first_ = next_;
    ++stamp_;
    count_ = 0;
  }

  I first() const { return first_; }
  I next() const { return next_; }
  // The index words, as the queue's metadata writes them.
  void firstIs(I i) { first_ = i; }
  void nextIs(I i) { next_ = i; }
  std::uint32_t stamp() const { return stamp_; }
  std::uint32_t count() const { return count_; }
  bool empty() const { return !head_; }
  M* head() const { return head_.ptr(); }
  M* tail() const { return tail_; }
  // The head's index is above the tail's: the indices ran past the top of their space.
  bool wrapped() const { return head_ && head_->vokIndex() > tail_->vokIndex(); }

  // Places member at index (removes the member of index when member is null). The flag is the
  // framework's and changes nothing here. Throws RangeException "linkqueue index space full"
  // for an append that has no free index, before anything but the correction of next changed.
  void doMemberIs(I const& index, M* member, bool flag = false) {
    I const i = index;  // index may name a field that the placement changes
    correctNext();
    if (member && queued(member)) {
      move(i, member, flag);
      return;
    }
    if (i == next_) {
      if (member) append(i, member);
      return;
    }
    if (!member) {
      _memberDel(i);
      return;
    }
    placeAt(locate(i), i, member);
  }

  // Removes the member of index, whatever first says; null when no member holds it.
  Ptr<M> _memberDel(I index) {
    M* prev = nullptr;
    M* m = head_.ptr();
    while (m && m->vokIndex() != index) {
      prev = m;
      m = linkOf(m).ptr();
    }
    if (!m) return nullptr;
    return unlink(prev, m);
  }

  // Where index stands on the queue's present shape: the member that holds it or the first one
  // after it (at), with its predecessor (prev); at is null when index goes after the tail.
  // Unwrapped, the chain is one ascending run, and an index below the head's goes first. Once
  // the indices wrapped, the chain is an upper run from the head and a lower run to the tail:
  // an index at or above the head's belongs to the upper run, any other to the lower one, so
  // an index between the tail's and the head's goes after the tail.
  struct Place {
    M* prev;
    M* at;
  };
  Place locate(I i) const {
    Place p{nullptr, head_.ptr()};
    if (!p.at) return p;
    I hi = p.at->vokIndex(), ti = tail_->vokIndex();
    bool lowerRun = hi > ti && i < hi;
    if ((hi <= ti || lowerRun) && i > ti) return {tail_, nullptr};
    bool inLowerRun = false;
    for (; p.at; p.prev = p.at, p.at = linkOf(p.at).ptr()) {
      if (p.prev && p.at->vokIndex() < p.prev->vokIndex()) inLowerRun = true;
      if (inLowerRun != lowerRun) {
        if (inLowerRun) return p;  // past the upper run: index goes at its end
        continue;
      }
      if (p.at->vokIndex() >= i) return p;
    }
    return p;
  }
  // The member of index i, or the first one after it; null when i goes after the tail.
  M* memberAt(I i) const { return locate(i).at; }

  // The walk's next member after current, which it still holds, with that member's predecessor
  // in the chain; at is current's index when the walk reached it and base the head's index when
  // the walk started. A walk keeps to the order of indices upward from base, around past the
  // top, whatever the chain's head is now: it goes on with the present member nearest above at,
  // and ends rather than come round to base again. unchanged: the queue's stamp is the one the
  // walk last saw.
  Place stepFrom(M* current, I at, I base, bool unchanged) const {
    Place p;
    M* last;  // what the end leaves as previous
    if (unchanged || (queued(current) && current->vokIndex() == at)) {
      M* n = linkOf(current).ptr();
      p = n ? Place{current, n} : Place{nullptr, head_.ptr()};
      last = current;
    } else {
      p = after(at);
      last = tail_;
    }
    if (p.at && static_cast<I>(p.at->vokIndex() - base) > static_cast<I>(at - base)) return p;
    return {last, nullptr};
  }

 private:
  static Ptr<M>& linkOf(M* m) { return m->vokQueueLink(); }
  bool queued(M* m) const { return m == tail_ || linkOf(m); }
  // Between the head's index and the tail's, going up (and around past the top).
  bool inSpan(I i) const {
    if (!head_) return false;
    I hi = head_->vokIndex();
    return static_cast<I>(i - hi) <= static_cast<I>(tail_->vokIndex() - hi);
  }

  // The member nearest above index i going up, around past the top (the head when none lies
  // between i and the top), with its predecessor; i itself may be held.
  Place after(I i) const {
    Place p{nullptr, head_.ptr()};
    if (!p.at) return p;
    I const hi = p.at->vokIndex();
    I const d = i - hi;
    if (d >= static_cast<I>(tail_->vokIndex() - hi)) return p;
    while (static_cast<I>(p.at->vokIndex() - hi) <= d) {
      p.prev = p.at;
      p.at = linkOf(p.at).ptr();
    }
    return p;
  }

  [[noreturn]] static void full() { throwRangeException("linkqueue index space full"); }

  // Before a placement, next is raised above the tail.
  void correctNext() {
    if (tail_ && !(tail_->vokIndex() < next_)) next_ = tail_->vokIndex() + 1;
  }

  // The first and next words once m, after prev, is out: the head's successor gives first (an
  // emptied queue has first equal to next), and the freed tail index is the next append's.
  struct Words {
    I first;
    I next;
  };
  Words wordsWithout(M* prev, M* m) const {
    if (!prev) {
      M* n = linkOf(m).ptr();
      return {n ? n->vokIndex() : next_, next_};
    }
    if (m == tail_) return {first_, static_cast<I>(prev->vokIndex() + 1)};
    return {first_, next_};
  }

  Ptr<M> unlink(M* prev, M* m) {
    Words w = wordsWithout(prev, m);
    Ptr<M> r(m);
    if (prev) {
      linkOf(prev) = linkOf(m);
    } else {
      head_ = linkOf(m);
    }
    if (m == tail_) tail_ = prev;
    first_ = w.first;
    next_ = w.next;
    correctNext();
    linkOf(m) = nullptr;
    ++stamp_;
    --count_;
    return r;
  }

  // An append is refused when its index + 1 is first, and when a member holds its index
  // already (next may have been written to one). Next inside the span but free is placed
  // where it belongs, so that the chain stays in order.
  void append(I i, M* m) {
    if (static_cast<I>(i + 1) == first_) full();
    if (inSpan(i)) {
      Place p = locate(i);
      if (p.at && p.at->vokIndex() == i) full();
      placeAt(p, i, m);
      return;
    }
    if (!head_) {
      head_ = m;
      first_ = i;
    } else {
      linkOf(tail_) = m;
    }
    linkOf(m) = nullptr;
    m->vok_indexIs(i);
    tail_ = m;
    next_ = i + 1;
    ++stamp_;
    ++count_;
  }

  // At p, m replaces the member of index i or goes before p.at.
  void placeAt(Place p, I i, M* m) {
    Ptr<M> old;
    if (p.at && p.at->vokIndex() == i) {
      old = p.at;
      linkOf(m) = linkOf(p.at);
    } else {
      linkOf(m) = p.at;
      ++count_;
    }
    m->vok_indexIs(i);
    if (p.prev) {
      linkOf(p.prev) = m;
    } else {
      head_ = m;
      if (!old) first_ = i;  // a replacement leaves first as it is
    }
    if (old) linkOf(old.ptr()) = nullptr;
    if (!linkOf(m)) {
      tail_ = m;
      if (!(next_ > i)) next_ = i + 1;
    }
    ++stamp_;
  }

  // Out of its place, then in at the new one; a move whose placement would be refused is
  // refused before the member leaves.
  void move(I i, M* m, bool flag) {
    if (m->vokIndex() == i) return;
    M* prev = nullptr;
    for (M* c = head_.ptr(); c != m; c = linkOf(c).ptr()) prev = c;
    Words w = wordsWithout(prev, m);
    if (i == w.next) {
      Place p = locate(i);
      if (static_cast<I>(i + 1) == w.first || (p.at && p.at->vokIndex() == i)) full();
    }
    Ptr<M> hold(m);
    unlink(prev, m);
    doMemberIs(i, m, flag);
  }

  I first_ = 0;
  I next_ = 0;
  std::uint32_t stamp_ = 0;
  std::uint32_t count_ = 0;
  Ptr<M> head_;
  M* tail_ = nullptr;
};

// Holds its current member, and goes on from it as stepFrom says.
template <class M, class I, class V>
class LinkQueue<M, I, V>::IteratorConstBase : public BaseIteratorConst<M, true> {
 public:
  ~IteratorConstBase() override = default;

  M* ptr() const { return this->current(); }
  M* operator->() const { return this->current(); }
  bool atEnd() const { return !this->current(); }
  std::uint32_t stamp() const { return stamp_; }

  void advance() {
    M* e = this->current();
    if (!e) return;
    LinkQueue const* q = queue();
    this->elementIs(q->stepFrom(e, at_, base_, stamp_ == q->stamp()).at);
    positionTaken();
  }

 protected:
  IteratorConstBase(LinkQueue const* q, M* e) : BaseIteratorConst<M, true>(q, e) {
    if (!q) return;
    base_ = q->head() ? q->head()->vokIndex() : q->first();
    positionTaken();
  }
  LinkQueue const* queue() const { return static_cast<LinkQueue const*>(this->collection); }
  // Records the queue's stamp and the index of the member the walk stands on: a member may
  // leave or move while the walk holds it.
  void positionTaken() {
    stamp_ = queue()->stamp();
    if (M* e = this->current()) at_ = e->vokIndex();
  }
  static Ptr<M>& linkOf(M* m) { return m->vokQueueLink(); }

  std::uint32_t stamp_ = 0;
  I base_ = 0;  // the head's index when the walk started: where its order begins
  I at_ = 0;
};

template <class M, class I, class V>
class LinkQueue<M, I, V>::IteratorConst : public IteratorConstBase {
 public:
  // At the member of index, or the first one after it. A template, so that a literal 0 is an
  // index here rather than a null member for the overload below.
  template <class J, class = std::enable_if_t<std::is_integral_v<J>>>
  IteratorConst(LinkQueue const* q, J index)
      : IteratorConstBase(q, q ? q->memberAt(static_cast<I>(index)) : nullptr) {}
  // At member, or at the head when member is null; without a queue at the end.
  IteratorConst(LinkQueue const* q, M* member)
      : IteratorConstBase(q, q ? (member ? member : q->head()) : nullptr) {}
  ~IteratorConst() override = default;

  // A current member whose index is not 0.
  virtual bool hasBookmark() const {
    M* e = this->current();
    return e && e->vokIndex() != 0;
  }
};

template <class M, class I, class V>
class LinkQueue<M, I, V>::Iterator : public IteratorConst {
 public:
  explicit Iterator(LinkQueue* q) : IteratorConst(q, static_cast<M*>(nullptr)) {}
  Iterator(LinkQueue* q, I index) : IteratorConst(q, index) {}
  ~Iterator() override = default;  // previous_ goes before the element (member first)

  // Keeps the member it leaves in previous, so a member removed through the iterator stays
  // valid until the step; it goes on as stepFrom says, with previous the predecessor of the
  // member it reaches (at the end, the member it left, or the tail when that one left).
  void step() {
    M* e = this->current();
    if (!e) return;
    previous_.ptrAssign(e);
    LinkQueue const* q = this->queue();
    auto a = q->stepFrom(e, this->at_, this->base_, this->stamp_ == q->stamp());
    this->elementIs(a.at);
    previous_.ptrAssign(a.prev);
    this->positionTaken();
  }
  Iterator& operator++() {
    step();
    return *this;
  }
  M* previous() const { return previous_.ptr(); }

 private:
  Ptr<M> previous_;
};

template <class M, class I, class V>
class LinkQueue<M, I, V>::TIterator : public Iterator {
 public:
  using Iterator::Iterator;
  ~TIterator() override = default;
};

}  // namespace Vok
