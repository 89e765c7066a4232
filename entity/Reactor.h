// The reactor base behind every entity type's NotifieeConst: the registration in the
// notifier's reactor list, the attachment to a notifier of the entity type, the end of a
// reactor, and the key slots of its collections.
//
// States, by notifier and registered flag: detached (none, clear), waiting (none, set),
// attached (an X, clear), registered (an X, set; the only state linked in the list).
//
// To attach a reactor r (an X::Notifiee made counted: Vok::Ptr<R> r = Vok::adoptCreated(new R)),
// call r->isRegisteredNotifieeIs(true), then r->notifierIs(entity); r->isWeakReferenceIs(true)
// after that lets r hold the entity weakly, so that the entity can end while r watches it.
#pragma once

#include <cstdint>

#include <vok/Entity.h>
#include <vok/StreamAdapter.h>

#include "entity/Export.h"
#include "entity/Notification.h"

namespace Dovrin {

// One per collection attribute of the entity type: a key of the collection's key type and
// a pending count, for the reflective interface. The entity model itself never reads them.
template <class K>
struct KeySlot {
  K key{};
  std::uint8_t pending = 0;
};

// X is the entity type, Self its NotifieeConst, derived from this class.
template <class X, class Self>
class DOVRIN_EXPORT EntityReactor : public Vok::Entity::NotifieeConst {
 public:
  // Links or unlinks a reactor that has a notifier; without one only the wish is kept.
  void isRegisteredNotifieeIs(bool on) const override;
  // Attaches to an X, detaches from anything else; a registered reactor moves with it.
  void notifierIs(Vok::Ptr<Vok::PtrInterface const> const& notifier) override;
  // The notifier's name, or the empty name.
  Vok::Name name() const override;

  X const* notifier() const {
    return static_cast<X const*>(Vok::Entity::NotifieeConst::notifier());
  }
  // The reactor list of the notifier is threaded through this link.
  Self*& vokListLink() { return link_; }

 protected:
  EntityReactor() = default;
  ~EntityReactor() override = default;
  // What ending a reactor does before its key slots and bases go; called by ~Self, while
  // the object still is a Self.
  void leaveOnDestruction();

 private:
  Self* self() const { return const_cast<Self*>(static_cast<Self const*>(this)); }
  void linkInto(X const* e) const;
  void unlinkFrom(X const* e) const;

  Self* link_ = nullptr;
};

template <class X, class Self>
void EntityReactor<X, Self>::isRegisteredNotifieeIs(bool on) const {
  if (isRegisteredNotifiee() == on) return;
  registeredFlagIs(on);
  X const* n = notifier();
  if (!n) return;
  Vok::Ptr<X const> hold(n);
  if (on) {
    linkInto(n);
  } else {
    unlinkFrom(n);
  }
}

template <class X, class Self>
void EntityReactor<X, Self>::notifierIs(Vok::Ptr<Vok::PtrInterface const> const& notifier) {
  X const* n = dynamic_cast<X const*>(notifier.ptr());
  X const* old = this->notifier();
  if (n == old) return;
  // Keeps old alive through the base's drop, which a weak reactor never took.
  Vok::Ptr<X const> hold(old);
  Vok::Entity::NotifieeConst::notifierIs(Vok::Ptr<Vok::PtrInterface const>(n));
  if (isWeakReference()) {
    if (old) old->referencesInc();
    if (n) n->referencesDec();
  }
  if (isRegisteredNotifiee()) {
    if (old) unlinkFrom(old);
    if (n) linkInto(n);
  }
}

template <class X, class Self>
Vok::Name EntityReactor<X, Self>::name() const {
  X const* n = notifier();
  if (!n) return Vok::Name();
  Vok::Ptr<X const> hold(n);
  return n->name();
}

// A notifier that ended before the reactor has detached it already (the entity base does
// that), so there is nothing left to release then.
template <class X, class Self>
void EntityReactor<X, Self>::leaveOnDestruction() {
  X const* n = notifier();
  if (!n) return;
  // The framework base drops one reference on the notifier in every case.
  if (isWeakReference()) n->referencesInc();
  // Marked for deletion or not: a reactor marked while registered, or turned on again after
  // its marking, is still linked, and the list must not keep it. One that is out of the list
  // already is not found there, and nothing changes.
  if (isRegisteredNotifiee()) {
    Vok::Ptr<X const> hold(n);
    unlinkFrom(n);
  }
}

// Attribute-log state adapters' reactors go first, newest first; all others follow in the
// order of their registration.
template <class X, class Self>
void EntityReactor<X, Self>::linkInto(X const* e) const {
  bool stateAdapter;
  {
    Vok::Ptr<Vok::PtrInterface> r = vokReactor();
    stateAdapter = dynamic_cast<Vok::Entity::VokNboAttrLogSa*>(r.ptr()) != nullptr;
  }
  auto& list = EntityAccess::reactors(*e);
  if (stateAdapter) {
    list.pushFront(self());
  } else {
    list.pushBack(self());
  }
}

template <class X, class Self>
void EntityReactor<X, Self>::unlinkFrom(X const* e) const {
  EntityAccess::reactors(*e).remove(self());
}

}  // namespace Dovrin
