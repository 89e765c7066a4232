// The queue attribute: an index-ordered link queue of counted members, each an index and a
// value, with the owner's operations on it and the metadata setter that writes the queue's
// first and next index words. The owner's end releases the members silently (the queue's own
// teardown).
//
// Owner      the entity type; its NotifieeConst declares the keyed callback
// M          the member class (derived from QueueMember)
// Id         the attribute id reported to a reactor that throws
// Callback   the keyed callback, named with its exact type: it overloads the keyless one
#pragma once

#include <cstdint>
#include <utility>

#include <vok/LinkQueue.h>

#include "entity/Notification.h"

namespace Dovrin {

// Fields in the order index, value, link, so the link goes first when the member ends.
template <class Self, class V>
class QueueMember : public Vok::PtrInterface {
 public:
  using Value = V;

  QueueMember(unsigned int index, V const& value) : index_(index), value_(value) {}

  unsigned int vokIndex() const { return index_; }
  void vok_indexIs(unsigned int index) { index_ = index; }
  V const& value() const { return value_; }
  void valueIs(V const& v) { value_ = v; }
  Vok::Ptr<Self>& vokQueueLink() { return link_; }

 private:
  unsigned int index_;
  V value_;
  Vok::Ptr<Self> link_;
};

template <class Owner, class M, Vok::AttributeId Id,
          void (Owner::NotifieeConst::*Callback)(unsigned int)>
class IndexedQueue {
 public:
  using V = typename M::Value;
  using Queue = Vok::LinkQueue<M, unsigned int, V>;
  using Iterator = typename Queue::Iterator;
  using IteratorConst = typename Queue::IteratorConst;

  IndexedQueue() = default;
  IndexedQueue(IndexedQueue const&) = delete;
  IndexedQueue& operator=(IndexedQueue const&) = delete;

  // Appends at next (raised above the tail first). No short-cut: the tail's text again is a
  // second member. A full index space refuses before the version steps.
  void enq(Owner& o, V const& value) {
    M const* tail = queue_.tail();
    unsigned int i = queue_.next();
    if (tail && !(tail->vokIndex() < i)) i = tail->vokIndex() + 1;
    queue_.nextIs(i);
    insert(i, value);
    EntityAccess::versionInc(o);
    notify(o, i);
  }

  // Writes at index, creating the member when there is none. An existing member counts a
  // read; the same text is a short-cut only while the index is below the member count, so a
  // queue whose first moved up stores and notifies even the same text.
  void is(Owner& o, unsigned int index, V const& value) { store(o, index, value); }
  // The same, handing back the member that holds index once the reactors have run, or null:
  // what a reader marks needs no second lookup.
  M* stored(Owner& o, unsigned int index, V const& value) { return store(o, index, value); }

  // Takes the head; the notification reports the first index as it was before.
  V deq(Owner& o) {
    unsigned int const first = queue_.first();
    M* h = queue_.head();
    if (!h) return V();
    Vok::Ptr<M> hold = queue_._memberDel(h->vokIndex());
    EntityAccess::versionInc(o);
    notify(o, first);
    return hold->value();
  }

  // Removes the member of index (the queue's removal rule); the empty value when none.
  V del(Owner& o, unsigned int index) {
    Vok::Ptr<M> m = queue_._memberDel(index);
    if (!m) return V();
    EntityAccess::versionInc(o);
    notify(o, index);
    return m->value();
  }
  // Removes the member holding the index of the iterator's member; the iterator keeps that
  // member and is not advanced.
  V del(Owner& o, Iterator& it) {
    M* m = it.ptr();
    if (!m) return V();
    return del(o, m->vokIndex());
  }
  // Head to tail, one version step and one notification per member.
  void delAll(Owner& o) {
    for (Iterator it(&queue_); it.ptr(); it.step()) del(o, it);
  }

  void notify(Owner const& o, unsigned int index) const {
    notifyReactors<Callback>(EntityAccess::reactors(o), Id, index);
  }

  // The insertion step: places a new member at index; no version step, no notification.
  Vok::Ptr<M> insert(unsigned int index, V const& value) {
    Vok::Ptr<M> m = Vok::adoptCreated(new M(index, value));
    queue_.doMemberIs(index, m.ptr(), false);
    return m;
  }

  // The metadata: the queue's first and next words, written as given (the members are not
  // touched, so the head's index and first may differ afterwards); no short-cut and no
  // version step, and every call is announced.
  template <Vok::AttributeId MetadataId, void (Owner::NotifieeConst::*MetadataCallback)(),
            class Metadata>
  void metadataIs(Owner& o, Metadata const& metadata) {
    queue_.firstIs(metadata.first());
    if (queue_.next() != metadata.next()) queue_.nextIs(metadata.next());
    notifyReactors<MetadataCallback>(EntityAccess::reactors(o), MetadataId);
  }

  // The value at index, or the empty value; counts the read, also when nothing is found.
  V get(Owner const& o, unsigned int index) const {
    EntityAccess::readCountInc(o);
    M const* m = find(index);
    return m ? m->value() : V();
  }
  bool contains(unsigned int index) const { return find(index) != nullptr; }

  Queue const& queue() const { return queue_; }
  Iterator iterator() { return Iterator(&queue_); }
  IteratorConst iteratorConst() const { return IteratorConst(&queue_, static_cast<M*>(nullptr)); }
  IteratorConst iteratorConst(unsigned int index) const { return IteratorConst(&queue_, index); }

 private:
  M* store(Owner& o, unsigned int index, V const& value) {
    M* m = find(index);
    if (m) {
      EntityAccess::readCountInc(o);
      if (index < queue_.count() && value == m->value()) return m;
      m->valueIs(value);
    } else {
      m = insert(index, value).ptr();
    }
    EntityAccess::versionInc(o);
    std::uint32_t const version = o.version();
    notify(o, index);
    // Every removal steps the version: unless a reactor changed the entity, the queue still
    // holds m.
    return o.version() == version ? m : find(index);
  }

  // The head, else the tail, else the first member from the head, holding index.
  M* find(unsigned int index) const {
    M* m = queue_.head();
    if (!m || m->vokIndex() == index) return m;
    if (queue_.tail()->vokIndex() == index) return queue_.tail();
    while (m && m->vokIndex() != index) m = m->vokQueueLink().ptr();
    return m;
  }

  Queue queue_;
};

}  // namespace Dovrin
