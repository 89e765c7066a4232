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
// reference.
template <class R>
bool heldBySnapshotAlone(R const* r) {
  return (r->referenceWord() & snapshotCountMask) == 1;
}

// Sets a snapshot entry to null, then drops its reference.
template <class R>
inline void release(R*& entry) {
  R* r = entry;
  entry = nullptr;
  r->referencesDec();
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

// Calls the callback on every reactor of a snapshot of the list, in list order. A reactor
// that throws is told onNotificationException(id) and the walk goes on; a reactor released
// by its other holders meanwhile is skipped (never the first: nothing ran before it).
template <auto Callback, class R, class... A>
[[gnu::noinline]] void walk(Vok::ListRaw<R> const& list, Vok::AttributeId id, A const&... args) {
  if (list.count() == 1) {
    // A snapshot of one: its only entry is always called, so there is no skip test.
    Vok::Ptr<R> r(list.head());
    call<Callback>(r.ptr(), id, args...);
    return;
  }
  Vok::SnapshotIterator<Vok::ListRaw<R>> snapshot(&list);
  std::uint32_t const n = snapshot.size();
  R** const entries = snapshot.entries();
  std::uint32_t i = 0;
  while (i < n) {
    call<Callback>(entries[i], id, args...);
    release(entries[i]);
    for (++i; i < n && heldBySnapshotAlone(entries[i]); ++i) release(entries[i]);
  }
}

}  // namespace detail

// The one notification of the entity model: scalar setters, collections, zero references.
// A list without reactors costs one test and no allocation.
template <auto Callback, class R, class... A>
inline void notifyReactors(Vok::ListRaw<R> const& list, Vok::AttributeId id, A const&... args) {
  if (list.count() == 0) return;
  detail::walk<Callback>(list, id, args...);
}

}  // namespace Dovrin
