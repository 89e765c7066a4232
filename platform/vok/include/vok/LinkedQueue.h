// Vok::LinkedQueue: a singly linked queue of counted nodes, each holding one shared element;
// the storage of the framework's generic argument list. Copies share the elements, never copy
// them; clearing releases only the references that the nodes held.
//
// Node protocol (N): explicit N(H value);  H const& vokValue() const;  Ptr<N>& vokQueueLink();
#pragma once

#include <cstdint>
#include <utility>

#include <vok/Collection.h>

namespace Vok {

template <class N, class E, class H>
class LinkedQueue : public BaseRefCollection<N> {
 public:
  class IteratorConst : public BaseIteratorConst<N, true> {
   public:
    explicit IteratorConst(LinkedQueue const* q)
        : BaseIteratorConst<N, true>(q, q ? q->head() : nullptr) {}
    ~IteratorConst() override = default;
    N* ptr() const { return this->current(); }
    N* operator->() const { return this->current(); }
    bool atEnd() const { return !this->current(); }
    IteratorConst& operator++() {
      if (N* e = this->current()) this->elementIs(e->vokQueueLink().ptr());
      return *this;
    }
  };

  // Follows links only: it keeps no stamp and does not notice changes of the queue.
  class Iterator : public IteratorConst {
   public:
    explicit Iterator(LinkedQueue* q) : IteratorConst(q) {}
    ~Iterator() override = default;  // previous_ goes before the element (member first)
    Iterator& operator++() {
      N* e = this->current();
      if (!e) return *this;
      previous_.ptrAssign(e);
      this->elementIs(e->vokQueueLink().ptr());
      return *this;
    }
    N* previous() const { return previous_.ptr(); }

   private:
    Ptr<N> previous_;
  };

  LinkedQueue() = default;
  // New nodes for the source's elements, in order; the copy starts at stamp 0.
  LinkedQueue(LinkedQueue const& source) : BaseRefCollection<N>() {
    if (&source == this) return;
    try {
      copyNodes(source);
    } catch (...) {
      deleteAll();
      throw;
    }
    stamp_ = 0;
  }
  // The whole assignment is one step of the stamp; assigning a queue to itself changes nothing.
  LinkedQueue& operator=(LinkedQueue const& source) {
    if (&source == this) return *this;
    std::uint32_t s = stamp_;
    deleteAll();
    copyNodes(source);
    stamp_ = s + 1;
    return *this;
  }
  ~LinkedQueue() override { deleteAll(); }

  // Removes every node, one at a time from the head.
  void deleteAll() {
    Ptr<N> c = std::move(head_);
    while (c) {
      Ptr<N> n = c->vokQueueLink();
      c->vokQueueLink() = nullptr;
      c = std::move(n);
    }
    ++stamp_;
    tail_ = nullptr;
    count_ = 0;
  }
  // A hook of the framework's collection protocol.
  virtual void onDeleteMemberNotFound(N const*) {}

  // Appends a node; the queue takes its own reference.
  void append(N* n) {
    if (tail_) {
      tail_->vokQueueLink() = n;
    } else {
      head_ = n;
    }
    tail_ = n;
    ++stamp_;
    ++count_;
  }

  std::uint32_t stamp() const { return stamp_; }
  std::uint32_t count() const { return count_; }
  bool empty() const { return !head_; }
  N* head() const { return head_.ptr(); }
  N* tail() const { return tail_; }

 private:
  void copyNodes(LinkedQueue const& source) {
    for (IteratorConst it(&source); !it.atEnd(); ++it) {
      append(adoptCreated(new N(it->vokValue())).ptr());
    }
  }

  std::uint32_t stamp_ = 0;
  std::uint32_t count_ = 0;
  Ptr<N> head_;
  N* tail_ = nullptr;
};

}  // namespace Vok
