// Vok::ListRaw: the intrusive reactor list of an entity, its iterators and its snapshot.
//
// The list threads its elements through a link that each element carries (T::vokListLink())
// and holds no reference on them. A notification never calls reactors from the list: it
// copies the list into a SnapshotIterator that holds a strong reference on every entry.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include <vok/Collection.h>

namespace Vok {

template <class T>
class ListRaw : public BaseRefCollection<T> {
 public:
  class LrIteratorConst : public BaseIteratorConst<T, true> {
   public:
    explicit LrIteratorConst(ListRaw const* l) : BaseIteratorConst<T, true>(l, l->head_) {
      stamp_ = l->stamp_;
    }
    ~LrIteratorConst() override = default;
    bool atEnd() const { return this->element == nullptr; }
    T* ptr() const { return this->current(); }
    T* operator->() const { return this->current(); }

   protected:
    std::uint32_t stamp_ = 0;
  };

  class LrIterator : public LrIteratorConst {
   public:
    explicit LrIterator(ListRaw const* l) : LrIteratorConst(l) {}
    ~LrIterator() override = default;  // previous_ goes before the element (member first)
    void step() {
      if (advanced_) {
        advanced_ = false;
        return;
      }
      previous_.ptrAssign(this->current());
      this->elementIs(this->current()->vokListLink());
    }
    LrIterator& operator++() {
      step();
      return *this;
    }
    T* previous() const { return previous_.ptr(); }

   private:
    Ptr<T> previous_;
    bool advanced_ = false;
  };

  ListRaw() = default;
  ~ListRaw() override {
    if (head_) {
      Ptr<T> c(head_);
      head_ = nullptr;
      while (c) {
        Ptr<T> n(c->vokListLink());
        c->vokListLink() = nullptr;
        c = std::move(n);
      }
    }
    ++stamp_;
    count_ = 0;
  }
  ListRaw(ListRaw const&) = delete;
  ListRaw& operator=(ListRaw const&) = delete;

  std::uint32_t stamp() const { return stamp_; }
  std::uint32_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* head() const { return head_; }
  T* tail() const { return tail_; }

  void pushFront(T* r) {
    r->vokListLink() = head_;
    if (!head_) tail_ = r;
    head_ = r;
    changed(+1);
  }
  void pushBack(T* r) {
    r->vokListLink() = nullptr;
    if (!head_) {
      head_ = r;
    } else {
      tail_->vokListLink() = r;
    }
    tail_ = r;
    changed(+1);
  }
  // Unlinks r when it is in the list; a miss changes nothing.
  bool remove(T* r) {
    T* prev = nullptr;
    for (T* c = head_; c; prev = c, c = c->vokListLink()) {
      if (c != r) continue;
      if (prev) {
        prev->vokListLink() = c->vokListLink();
      } else {
        head_ = c->vokListLink();
      }
      if (tail_ == r) tail_ = prev;
      changed(-1);
      return true;
    }
    return false;
  }

  // The members in list order, from an array that the list keeps between changes: a snapshot
  // then copies contiguous memory instead of waiting on one link after another. The array is
  // made again on the first read after a change, so registration still allocates nothing;
  // when that fails, the failure leaves here and nothing was counted.
  std::span<T* const> members() const {
    if (membersStale_) [[unlikely]] {
      membersRead();
    }
    return {members_.get(), membersSize_};
  }

 private:
  void changed(int d) {
    ++stamp_;
    count_ += d;
    membersStale_ = true;
  }
  // Follows the links to their end: a chain longer than its count comes whole.
  [[gnu::noinline]] void membersRead() const {
    std::uint32_t n = 0;
    for (T* r = head_; r; r = r->vokListLink()) {
      if (n == membersRoom_) membersGrow(n);
      members_[n++] = r;
    }
    membersSize_ = n;
    membersStale_ = false;
  }
  // Room for at least the count, keeping the first n members.
  void membersGrow(std::uint32_t n) const {
    std::uint32_t room = n < count_ ? count_ : 2 * n;
    if (room < 4) room = 4;
    std::unique_ptr<T*[]> a(new T*[room]);
    for (std::uint32_t i = 0; i < n; ++i) a[i] = members_[i];
    members_ = std::move(a);
    membersRoom_ = room;
  }

  std::uint32_t stamp_ = 0;
  std::uint32_t count_ = 0;
  T* head_ = nullptr;
  T* tail_ = nullptr;
  // The list's copy of its members; valid while not stale, holding no references.
  mutable std::unique_ptr<T*[]> members_;
  mutable std::uint32_t membersSize_ = 0;
  mutable std::uint32_t membersRoom_ = 0;
  mutable bool membersStale_ = false;
};

template <class L>
class SnapshotIterator;

// A copy of a reactor list in list order, each entry held by one reference. Short lists live
// in an inline buffer; longer ones take one allocation sized from the list.
template <class T>
class SnapshotIterator<ListRaw<T>> {
 public:
  static constexpr std::uint32_t inlineEntries = 8;

  explicit SnapshotIterator(ListRaw<T> const* list) {
    std::span<T* const> const m = list->members();
    std::uint32_t const n = static_cast<std::uint32_t>(m.size());
    // Filled through locals, and the fields set once at the end, so that none is reloaded.
    T** const entries =
        n > inlineEntries ? static_cast<T**>(::operator new(sizeof(T*) * n)) : inline_;
    T* const* from = m.data();
    for (T **e = entries, **const end = e + n; e != end; ++e, ++from) {
      T* r = *from;
      r->referencesInc();
      *e = r;
    }
    entries_ = entries;
    size_ = n;
  }
  ~SnapshotIterator() { release(); }
  SnapshotIterator(SnapshotIterator const&) = delete;
  SnapshotIterator& operator=(SnapshotIterator const&) = delete;

  std::uint32_t size() const { return size_; }
  // The entries themselves, for a walk that keeps its position in a register; releasing one
  // through this array is the same as entryDel.
  T** entries() const { return entries_; }
  T* entry(std::uint32_t i) const { return i < size_ ? entries_[i] : nullptr; }
  std::uint32_t index() const { return index_; }
  void indexIs(std::uint32_t i) { index_ = i; }
  // Sets the entry to null, then drops its reference; a position past the end is no entry.
  void entryDel(std::uint32_t i) {
    if (i >= size_) return;
    T* e = std::exchange(entries_[i], nullptr);
    if (e) e->referencesDec();
  }
  // The walk has released every entry below i itself, so destruction need not look at them.
  void releasedBelowIs(std::uint32_t i) { released_ = i < size_ ? i : size_; }

 private:
  // Drops the entries still held from the first that the walk left, the lower position first,
  // then frees the array.
  void release() {
    while (released_ < size_) entryDel(released_++);
    if (entries_ != inline_) ::operator delete(entries_);
    entries_ = inline_;
    size_ = 0;
    released_ = 0;
  }

  T* inline_[inlineEntries];
  T** entries_ = inline_;
  std::uint32_t size_ = 0;
  std::uint32_t released_ = 0;
  std::uint32_t index_ = 0;
};

}  // namespace Vok
