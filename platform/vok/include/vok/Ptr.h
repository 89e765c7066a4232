// Reference counting: the reference word, Vok::PtrInterface, Vok::Ptr and Vok::ValidPtr.
// A Ptr owns, a raw pointer borrows; a fresh object goes through adoptCreated or makeCounted,
// never Ptr(new T).
//
// The reference word is one 32-bit word: the count lives under 0x5fffffff, bit 29 marks
// notification active, bit 31 marks an object for deletion. Only the masked count decides
// release. Counting is atomic only while VFPtrInterface::enableThreadSafePointers is set.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <vok/Export.h>

namespace Vok {

using AttributeId = int;

class VokType;
template <class T>
class Ptr;

// The reference word as a class of its own: the first field of every PtrInterface (after the
// table of virtual operations) and of string data.
class VOK_EXPORT VFPtrInterface {
 public:
  static constexpr std::uint32_t countMask = 0x5fffffff;
  static constexpr std::uint32_t notificationActiveBit = 0x20000000;
  static constexpr std::uint32_t markedForDeletionBit = 0x80000000;

  // Process-wide switch owned by the runtime: non-zero makes every count step a locked one.
  static unsigned char enableThreadSafePointers;

  VFPtrInterface() = default;
  // A copy is a new object: it does not inherit the count.
  VFPtrInterface(VFPtrInterface const&) : references_(1) {}
  VFPtrInterface& operator=(VFPtrInterface const&) { return *this; }

  [[gnu::always_inline]] void referencesInc() const {
    if (enableThreadSafePointers) {
      std::atomic_ref<std::uint32_t>(references_).fetch_add(1);
    } else {
      ++references_;
    }
  }
  // Subtracts 1 and returns the new word (not masked).
  [[gnu::always_inline]] std::uint32_t referencesDecWord() const {
    if (enableThreadSafePointers) {
      return std::atomic_ref<std::uint32_t>(references_).fetch_sub(1) - 1;
    }
    return --references_;
  }
  std::uint32_t referenceWord() const { return references_; }
  std::uint32_t references() const { return references_ & countMask; }

  // Every counted object is freed through here, given its size.
  static void operator delete(void* p, std::size_t size);

 protected:
  void referenceWordIs(std::uint32_t w) const { references_ = w; }
  // Sets or clears flag bits of the word. Under the switch this is an atomic or/and, so that a
  // count step made meanwhile on another thread is not lost. Inline: a resynchronisation sets
  // and clears a bit on every member, and the call costs as much as the step.
  [[gnu::always_inline]] void referenceBitsIs(std::uint32_t bits, bool on) const {
    if (enableThreadSafePointers) {
      std::atomic_ref<std::uint32_t> w(references_);
      if (on) {
        w.fetch_or(bits);
      } else {
        w.fetch_and(~bits);
      }
    } else if (on) {
      references_ |= bits;
    } else {
      references_ &= ~bits;
    }
  }

 private:
  mutable std::uint32_t references_ = 1;
};

// Pointer tracking: the runtime can follow every PtrInterface; leaked objects leave it.
VOK_EXPORT extern unsigned char ptrifTrackOn_;
namespace PtrTrack {
VOK_EXPORT void ptrifDel(void* object);
}

class VOK_EXPORT PtrInterface : public VFPtrInterface {
 public:
  class NotifieeConst;
  class Notifiee;

  // Born with the creation reference (count 1, no flag bits).
  PtrInterface() = default;
  PtrInterface(PtrInterface const&) = default;
  PtrInterface& operator=(PtrInterface const&) { return *this; }

  // Objects that are not reactors only keep the bit.
  virtual void hasNotificationActiveIs(bool on) { notificationActiveBitIs(on); }
  virtual unsigned vokAuditErrors(unsigned) const { return 0; }
  // A negative n asks nothing.
  virtual unsigned auditErrors(unsigned n) const {
    if (static_cast<int>(n) < 0) return 0;
    return vokAuditErrors(n);
  }
  virtual void zeroReferencesIs(bool);
  virtual Ptr<VokType const> fwkType() const;
  virtual ~PtrInterface();

  // The type object of every counted object, named "Vok::PtrInterface".
  static VokType* _fwkType();

  // Drops one reference; the drop that reaches masked count 0 ends the object. Inline at
  // every drop: only the end of an object is a call.
  [[gnu::always_inline]] std::uint32_t referencesDec() const {
    std::uint32_t c = referencesDecWord() & countMask;
    if (c == 0) handleZeroRef();
    return c;
  }
  // A reference that is never dropped (type descriptors).
  void referencesLeak() const {
    referencesInc();
    if (ptrifTrackOn_) PtrTrack::ptrifDel(const_cast<PtrInterface*>(this));
  }
  // Ends an object whose masked count reached 0: first zeroReferencesIs(true), so that an
  // entity can tell its reactors, then the deleting destructor. Re-entry safe: while either
  // runs, a reference taken and dropped again does not end the object a second time.
  // An exception out of zeroReferencesIs goes no further: the last drop is often a
  // destructor's, which cannot pass it on, and the object's end must not be lost to it.
  // An object that a reactor took a reference on meanwhile lives on; its next drop to 0
  // ends it, notification first, again.
  [[gnu::cold]] void handleZeroRef() const;

  // Inline: a resynchronisation marks and unmarks every member of a collection.
  void vokMarkedForDeletionIs(bool on) const { referenceBitsIs(markedForDeletionBit, on); }
  bool vokMarkedForDeletion() const { return referenceWord() & markedForDeletionBit; }
  bool notificationActive() const { return referenceWord() & notificationActiveBit; }

  static void* operator new(std::size_t size);
  // Every counted object is freed through VFPtrInterface::operator delete; this inline forward
  // only pairs the delete with the new above by name, as the compiler's new/delete check wants.
  // Once inlined, g++ pairs the new above with the delete it forwards to and calls them
  // mismatched; they are one allocator.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
  static void operator delete(void* p, std::size_t size) {
    VFPtrInterface::operator delete(p, size);
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

 protected:
  void notificationActiveBitIs(bool on) const { referenceBitsIs(notificationActiveBit, on); }
};

namespace detail {
// Counting for PtrInterface objects and for types with their own reference word
// (string data), which provide vokRefInc()/vokRefDec().
template <class T>
inline void ptrInc(T* p) {
  if constexpr (std::is_base_of_v<PtrInterface, std::remove_cv_t<T>>) {
    static_cast<PtrInterface const*>(p)->referencesInc();
  } else {
    p->vokRefInc();
  }
}
template <class T>
inline void ptrDec(T* p) {
  if constexpr (std::is_base_of_v<PtrInterface, std::remove_cv_t<T>>) {
    static_cast<PtrInterface const*>(p)->referencesDec();
  } else {
    p->vokRefDec();
  }
}
}  // namespace detail

// Holds one reference on its pointee, or null.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* p) : p_(p) {
    if (p_) detail::ptrInc(p_);
  }
  Ptr(Ptr const& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(Ptr<U> const& o) : Ptr(o.ptr()) {}
  ~Ptr() {
    if (p_) detail::ptrDec(p_);
  }

  Ptr& operator=(Ptr const& o) {
    ptrAssign(o.p_);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    if (this != &o) {
      T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
      if (old) detail::ptrDec(old);
    }
    return *this;
  }
  Ptr& operator=(T* p) {
    ptrAssign(p);
    return *this;
  }
  Ptr& operator=(std::nullptr_t) {
    ptrAssign(nullptr);
    return *this;
  }

  // The same pointer changes no count; otherwise the new reference is taken before the old
  // one is dropped, so assigning an object kept alive only by the old one is safe.
  void ptrAssign(T* p) {
    if (p == p_) return;
    if (p) detail::ptrInc(p);
    T* old = p_;
    p_ = p;
    if (old) detail::ptrDec(old);
  }

  // Holds p on the reference p came with (its creation reference): no count step.
  static Ptr adopted(T* p) {
    Ptr r;
    r.p_ = p;
    return r;
  }

  T* ptr() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  template <class U>
  bool operator==(Ptr<U> const& o) const {
    return p_ == o.ptr();
  }
  bool operator==(T const* p) const { return p_ == p; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// Takes over a creation reference: stores p in a Ptr and drops the reference it was born with.
template <class T>
Ptr<T> adoptCreated(T* p) {
  Ptr<T> r(p);
  detail::ptrDec(p);
  return r;
}

// A new T whose only reference is the result's.
template <class T, class... A>
Ptr<T> makeCounted(A&&... args) {
  return adoptCreated(new T(std::forward<A>(args)...));
}

[[noreturn]] VOK_EXPORT void throwRangeException(char const* text);

// A Ptr that is never null once made.
template <class T>
class ValidPtr : public Ptr<T> {
 public:
  ValidPtr(Ptr<T> const& p) : Ptr<T>(p) {
    if (!this->ptr()) throwRangeException("null ValidPtr");
  }
};

template <class T, class U>
Ptr<T> ptr_cast(Ptr<U> const& p) {
  return Ptr<T>(dynamic_cast<T*>(p.ptr()));
}

}  // namespace Vok
