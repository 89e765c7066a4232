// The single child: one child entity held by name, replaced when another name is asked for;
// and the owner-end step that drops it with notification.
//
// Owner      the entity type; its NotifieeConst declares the callback
// Child      the child entity type, constructible from its name
// Id         the attribute id: the child's parent attribute id, and the one reported to a
//            reactor that throws
// Callback   the callback, without a key
#pragma once

#include <utility>

#include <vok/Entity.h>
#include <vok/Ptr.h>

#include "entity/Notification.h"

namespace Dovrin {

template <class Owner, class Child, Vok::AttributeId Id, void (Owner::NotifieeConst::*Callback)()>
class SingleChild {
 public:
  // The owner's end drops the single child after emptying its child collections.
  static constexpr int ownerEndPhase = 2;

  SingleChild() = default;
  SingleChild(SingleChild const&) = delete;
  SingleChild& operator=(SingleChild const&) = delete;
  // A child set by a reactor while the owner ended must not keep a parent going away.
  ~SingleChild() {
    if (held_) held_->parentIs(nullptr);
  }

  // The held child, or null; counts the read.
  Vok::Ptr<Child> get(Owner const& o) const {
    EntityAccess::readCountInc(o);
    return held_;
  }

  // The held child of that name (a version step, no notification), or a new one that
  // replaces a child of another name: that one loses its parent and the version steps once
  // more before the new child is announced.
  Vok::ValidPtr<Child> is(Owner& o, Vok::Name name) {
    if (held_) {
      EntityAccess::versionInc(o);
      if (held_->name() == name) return held_;
      held_->parentIs(nullptr);
    }
    Vok::Ptr<Child> c = insert(o, std::move(name));
    // The replaced child, held through the notification, unless this was its last reference:
    // then it ends here, as it always has.
    Vok::Ptr<Child> const replaced = held_ && held_->references() > 1 ? held_ : Vok::Ptr<Child>();
    held_ = c;
    EntityAccess::versionInc(o);
    LeavingScope<Child> const leaving(leaving_, replaced.ptr());
    notify(o);
    return c;
  }

  // The creation step: constructs and parents a new child and stores nothing.
  Vok::Ptr<Child> insert(Owner& o, Vok::Name name) {
    Vok::Ptr<Child> c = Vok::adoptCreated(new Child(std::move(name)));
    c->parentAttrIdIs(Id);
    c->parentIs(Vok::Ptr<Vok::Entity>(&o));
    return c;
  }

  // Drops the held child and returns it without parent; null when none is held.
  Vok::Ptr<Child> del(Owner& o) {
    if (!held_) return nullptr;
    Vok::Ptr<Child> c = std::move(held_);
    EntityAccess::versionInc(o);
    c->parentIs(nullptr);
    LeavingScope<Child> const leaving(leaving_, c.ptr());
    notify(o);
    return c;
  }

  void notify(Owner const& o) const { notifyReactors<Callback>(EntityAccess::reactors(o), Id); }
  // The child deleted or replaced while that notification runs; null otherwise.
  Child* leaving() const { return leaving_; }

  // The owner's destructor; the child is out before its notification, so a reactor's
  // failure leaving the walk is contained here, as at the end of life.
  void ownerEnds(Owner& o) noexcept {
    try {
      del(o);
    } catch (...) {
    }
  }

 private:
  Vok::Ptr<Child> held_;
  Child* leaving_ = nullptr;
};

}  // namespace Dovrin
