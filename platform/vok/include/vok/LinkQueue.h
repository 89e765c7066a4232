// Vok::LinkQueue: the index-ordered queue of counted members, and its iterators.
//
// Members carry an unsigned index and are chained from head to tail in index order; an append
// takes the queue's next index, which wraps from the top of the index space to 0, so a queue
// that wrapped is an upper run of indices followed by a lower one. The chain holds the
// references: head on the first member, each link on its successor; tail holds none.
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
  // framework's and changes nothing here.
  void doMemberIs(I const& index, M* member, bool flag = false) {
    I const i = index;  // index may name a field that the placement changes
    correctNext();
    if (member && queued(member)) {
      // Moving a member: out of its place first, then in at the new one.
      if (member->vokIndex() == i) return;
      Ptr<M> hold(member);
      // By its own index: a first word rewritten to that index would remove the head instead.
      unlinkAt(member->vokIndex());
      doMemberIs(i, member, flag);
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
    place(i, member);
  }

  // Removes the member of index; index first removes the head. Null when nothing was removed.
  Ptr<M> _memberDel(I index) {
    if (index == first_) {
      if (!head_) return nullptr;
      Ptr<M> r = head_;
      head_ = linkOf(r.ptr());
      if (r.ptr() == tail_) {
        tail_ = nullptr;
        first_ = next_;
      } else {
        first_ = head_->vokIndex();
        correctNext();
      }
      return removed(r);
    }
    return unlinkAt(index);
  }

  // The member of index i, or the first one after it; null when i lies after the tail.
  M* memberAt(I i) const {
    M* h = head_.ptr();
    if (!h) return nullptr;
    I hi = h->vokIndex(), ti = tail_->vokIndex();
    if (i == hi) return h;
    if (i == ti) return tail_;
    if (hi <= ti) {
      if (i > ti) return nullptr;
      return firstAtLeast(h, i, false);
    }
    if (i >= hi) {
      M* m = firstAtLeast(h, i, true);
      return m ? m : lowerRun();
    }
    if (i > ti) return nullptr;
    return firstAtLeast(lowerRun(), i, false);
  }

  // The first member after index c in the order the queue had when its head's index was base;
  // with its predecessor (the last member when there is none after c). Once indices wrapped,
  // a removed member's index alone no longer tells where it stood (the run it belonged to may
  // be gone, and the queue may look unwrapped again); its distance from the head the iterator
  // last saw still does.
  struct After {
    M* prev;
    M* at;
  };
  After memberAfter(I c, I base, bool wasWrapped) const {
    // Plain index order unless a wrap is in sight, then the distance from the old head.
    bool fromBase = wasWrapped || wrapped();
    M* prev = nullptr;
    for (M* m = head_.ptr(); m; prev = m, m = linkOf(m).ptr()) {
      I x = m->vokIndex();
      if (fromBase ? static_cast<I>(x - base) > static_cast<I>(c - base) : x > c) {
        return {prev, m};
      }
    }
    return {prev, nullptr};
  }

 private:
  // Removes the member that holds index, wherever it stands.
  Ptr<M> unlinkAt(I index) {
    M* prev = nullptr;
    M* c = head_.ptr();
    while (c && c->vokIndex() != index) {
      prev = c;
      c = linkOf(c).ptr();
    }
    if (!c) return nullptr;
    Ptr<M> r(c);
    if (!prev) {
      head_ = linkOf(c);
      if (head_) {
        first_ = head_->vokIndex();
      } else {
        tail_ = nullptr;
        first_ = next_;
      }
    } else {
      linkOf(prev) = linkOf(c);
      if (c == tail_) {
        tail_ = prev;
        next_ = prev->vokIndex() + 1;  // the next append reuses the freed index
      }
    }
    return removed(r);
  }

  static Ptr<M>& linkOf(M* m) { return m->vokQueueLink(); }
  bool queued(M* m) { return m == tail_ || linkOf(m); }

  // Before a placement, next is raised above the tail.
  void correctNext() {
    if (tail_ && !(tail_->vokIndex() < next_)) next_ = tail_->vokIndex() + 1;
  }
  void lastIs(M* m, I i) {
    tail_ = m;
    if (!(next_ > i)) next_ = i + 1;
  }

  void append(I i, M* m) {
    if (static_cast<I>(i + 1) == first_) throwRangeException("linkqueue index space full");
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

  // In index order (unsigned) from the head; an equal index is replaced.
  void place(I i, M* m) {
    M* prev = nullptr;
    M* at = head_.ptr();
    while (at && at->vokIndex() < i) {
      prev = at;
      at = linkOf(at).ptr();
    }
    Ptr<M> old;
    if (at && at->vokIndex() == i) {
      old = at;
      linkOf(m) = linkOf(at);
    } else {
      linkOf(m) = at;
      ++count_;
    }
    m->vok_indexIs(i);
    if (prev) {
      linkOf(prev) = m;
    } else {
      head_ = m;
      if (!old) first_ = i;  // a replacement leaves first as it is
    }
    if (old) linkOf(old.ptr()) = nullptr;
    if (!linkOf(m)) lastIs(m, i);
    ++stamp_;
  }

  Ptr<M> removed(Ptr<M> r) {
    linkOf(r.ptr()) = nullptr;
    ++stamp_;
    --count_;
    return r;
  }

  M* firstAtLeast(M* from, I i, bool upperRunOnly) const {
    for (M* m = from, *prev = nullptr; m; prev = m, m = linkOf(m).ptr()) {
      if (upperRunOnly && prev && m->vokIndex() < prev->vokIndex()) return nullptr;
      if (m->vokIndex() >= i) return m;
    }
    return nullptr;
  }
  // The first member whose index is below its predecessor's.
  M* lowerRun() const {
    for (M* m = head_.ptr(); m; m = linkOf(m).ptr()) {
      M* n = linkOf(m).ptr();
      if (n && n->vokIndex() < m->vokIndex()) return n;
    }
    return nullptr;
  }

  I first_ = 0;
  I next_ = 0;
  std::uint32_t stamp_ = 0;
  std::uint32_t count_ = 0;
  Ptr<M> head_;
  M* tail_ = nullptr;
};

// Holds its current member; after a change of the queue it continues with the member that
// follows the current one's index.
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
    if (stamp_ == queue()->stamp()) {
      this->elementIs(linkOf(e).ptr());
    } else {
      this->elementIs(queue()->memberAfter(e->vokIndex(), base_, wasWrapped_).at);
    }
    positionTaken();
  }

 protected:
  IteratorConstBase(LinkQueue const* q, M* e) : BaseIteratorConst<M, true>(q, e) {
    if (q) positionTaken();
  }
  LinkQueue const* queue() const { return static_cast<LinkQueue const*>(this->collection); }
  // Records the queue's stamp and the shape that a later repositioning reads the order from.
  void positionTaken() {
    LinkQueue const* q = queue();
    stamp_ = q->stamp();
    base_ = q->head() ? q->head()->vokIndex() : q->first();
    wasWrapped_ = q->wrapped();
  }
  static Ptr<M>& linkOf(M* m) { return m->vokQueueLink(); }

  std::uint32_t stamp_ = 0;
  I base_ = 0;
  bool wasWrapped_ = false;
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
  // valid. After a change it moves to the member that follows the left one's index, with
  // previous its predecessor.
  void step() {
    M* e = this->current();
    if (!e) return;
    previous_.ptrAssign(e);
    if (this->stamp_ == this->queue()->stamp()) {
      this->elementIs(this->linkOf(e).ptr());
    } else {
      auto a = this->queue()->memberAfter(e->vokIndex(), this->base_, this->wasWrapped_);
      this->elementIs(a.at);
      previous_.ptrAssign(a.prev);
    }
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
