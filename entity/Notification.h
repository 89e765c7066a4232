// The notification walk that tells an entity's reactors of a change, and the access that the
// entity machinery has to an entity's version counter and reactor list.
#pragma once

#include <cstdint>

#include <vok/Entity.h>
#include <vok/Exception.h>
#include <vok/ListRaw.h>

namespace Dovrin {

// The attribute id reported to a reactor that throws from onZeroReferences().
inline constexpr Vok::AttributeId zeroReferencesId = 5;

// Every entity type befriends this, so that the setters and the reactor base reach the
// entity's version counter and reactor list without making them public.
struct EntityAccess {
  template <class X>
  static auto& reactors(X const& e) {
    return e.reactors_;
  }
  template <class X>
  static void versionInc(X& e) {
    e.versionInc();
  }
  template <class X>
  static void readCountInc(X const& e) {
    e.readCountInc();
  }
};

namespace detail {

// Bits 0 to 28 of the reference word: the flag bits take no part in the test.
inline constexpr std::uint32_t snapshotCountMask = 0x1fffffff;

// A reactor that every other holder let go during the walk: the snapshot's is its only
// reference. A masked count of 1 is one whose predecessor has no count bit set.
template <class R>
bool heldBySnapshotAlone(R const* r) {
  return ((r->referenceWord() - 1) & snapshotCountMask) == 0;
}

// The callback is a template argument, so each call site dispatches straight through the
// reactor's table of virtual operations.
template <auto Callback, class R, class... A>
inline void call(R* r, Vok::AttributeId id, A const&... args) {
  try {
    Vok::Expect scope(0);
    (r->*Callback)(args...);
  } catch (...) {
    r->onNotificationException(id);
  }
}

// Drops the walk's reference on r. An end that follows runs outside the walk's scope, where a
// walk with a scope per callback would run it.
template <class R>
inline void dropHeld(R* r, Vok::Expect const& scope) {
  if ((r->referencesDecWord() & Vok::VFPtrInterface::countMask) == 0) [[unlikely]] {
    Vok::Expect::Outside outside(scope);
    r->handleZeroRef();
  }
}

// Calls the callback on every reactor of a snapshot of the list, in list order. A reactor
// that throws is told onNotificationException(id) and the walk goes on; a reactor released
// by its other holders meanwhile is skipped (never the first: nothing ran before it).
// One expectation scope serves the whole walk: each callback runs inside it, and what comes
// between them (a handler, a reactor's end) outside, as with a scope per call.
template <auto Callback, class R, class... A>
[[gnu::noinline]] void walk(Vok::ListRaw<R> const& list, Vok::AttributeId id, A const&... args) {
  Vok::SnapshotIterator<Vok::ListRaw<R>> snapshot(&list);
  R** const first = snapshot.entries();
  R** const end = first + snapshot.size();
  if (first == end) return;
  // The entries below held are released. The walk leaves them as they are rather than
  // storing a null in each: only a walk left by an exception tells the snapshot where it
  // stopped, and held lives in a register until then.
  R** held = first;
  Vok::Expect scope(0);
  try {
    R* r = *held;
    for (;;) {
      try {
        (r->*Callback)(args...);
      } catch (...) {
        Vok::Expect::Outside outside(scope);
        r->onNotificationException(id);
      }
      ++held;
      dropHeld(r, scope);
      for (;;) {
        if (held == end) [[unlikely]] {
          snapshot.releasedBelowIs(snapshot.size());
          return;
        }
        r = *held;
        if (!heldBySnapshotAlone(r)) [[likely]]
          break;
        ++held;
        dropHeld(r, scope);
      }
    }
  } catch (...) {
    snapshot.releasedBelowIs(static_cast<std::uint32_t>(held - first));
    throw;
  }
}

// The walk's reference on a lone reactor, its steps inline: as counted pointer calls they
// cost as much as the rest of the dispatch.
template <class R>
class HeldOne {
 public:
  [[gnu::always_inline]] explicit HeldOne(R* r) : r_(r) { r->referencesInc(); }
  [[gnu::always_inline]] ~HeldOne() { r_->referencesDec(); }
  HeldOne(HeldOne const&) = delete;
  HeldOne& operator=(HeldOne const&) = delete;
  R* ptr() const { return r_; }

 private:
  R* const r_;
};

// A snapshot of one: its only entry is always called, so there is no skip test and no array.
// Inline in the setter: a call of its own would cost as much again as the rest of it.
template <auto Callback, class R, class... A>
[[gnu::always_inline]] inline void walkOne(R* head, Vok::AttributeId id, A const&... args) {
  HeldOne<R> const r(head);
  call<Callback>(r.ptr(), id, args...);
}

}  // namespace detail

// The one notification of the entity model: scalar setters, collections, zero references.
// A list without reactors costs one test and no allocation.
template <auto Callback, class R, class... A>
inline void notifyReactors(Vok::ListRaw<R> const& list, Vok::AttributeId id, A const&... args) {
  std::uint32_t const n = list.count();
  if (n == 0) return;
  if (n == 1) return detail::walkOne<Callback>(list.head(), id, args...);
  detail::walk<Callback>(list, id, args...);
}

// A child collection's record of the child leaving it while that child's notification runs;
// the one before comes back afterwards, whatever the walk threw (a reactor may delete another).
template <class Child>
class LeavingScope {
 public:
  LeavingScope(Child*& slot, Child* c) : slot_(slot), before_(slot) { slot = c; }
  ~LeavingScope() { slot_ = before_; }
  LeavingScope(LeavingScope const&) = delete;
  LeavingScope& operator=(LeavingScope const&) = delete;

 private:
  Child*& slot_;
  Child* const before_;
};

}  // namespace Dovrin
