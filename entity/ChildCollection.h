// The child collection: child entities by name, each made by the owner, parented to it and
// chained through the child's own link field; and the owner-end step that empties it with
// notification.
//
// Owner      the entity type; its NotifieeConst declares the keyed callback
// Child      the child entity type, constructible from its name, with a link field
// Id         the attribute id: the children's parent attribute id, and the one reported to a
//            reactor that throws
// Callback   the keyed callback, named with its exact type: it overloads the keyless one
#pragma once

#include <utility>

#include <vok/Exception.h>
#include <vok/HashMap.h>

#include "entity/Notification.h"

namespace Dovrin {

template <class Owner, class Child, Vok::AttributeId Id,
          void (Owner::NotifieeConst::*Callback)(Vok::Name)>
class ChildCollection {
 public:
  using Map = Vok::HashMap<Child, Vok::Name, Child>;
  using Iterator = typename Map::Iterator;
  using IteratorConst = typename Map::IteratorConst;
  // The owner's end empties child collections first, in declaration order.
  static constexpr int ownerEndPhase = 1;

  ChildCollection() = default;
  ChildCollection(ChildCollection const&) = delete;
  ChildCollection& operator=(ChildCollection const&) = delete;
  // A child still held here (one a reactor added while the owner ended) must not keep a
  // parent that is going away.
  ~ChildCollection() {
    for (Iterator it(&map_); !it.atEnd(); it.advance()) it->parentIs(nullptr);
  }

  // The child of that name, or null; counts the read.
  Vok::Ptr<Child> get(Owner const& o, Vok::Name const& name) const {
    EntityAccess::readCountInc(o);
    return Vok::Ptr<Child>(map_[name]);
  }

  // Create or get. An existing child steps the version and is returned untouched, with no
  // notification; a new one steps it and is announced.
  Vok::ValidPtr<Child> is(Owner& o, Vok::Name name) {
    if (Child* c = map_[name]) {
      EntityAccess::versionInc(o);
      return Vok::Ptr<Child>(c);
    }
    Vok::Ptr<Child> c = make(o, name);
    EntityAccess::versionInc(o);
    notify(o, name);
    return c;
  }

  // The creation step: constructs, links and parents a new child; no version step, no
  // notification. A name already held is refused: replacing that child silently would leave
  // it with a parent that no longer holds it.
  Vok::Ptr<Child> insert(Owner& o, Vok::Name name) {
    if (map_[name]) Vok::throwRangeException("child name in use");
    return make(o, std::move(name));
  }

  // Delete by name: the removed child, without parent, its parent attribute id kept; null
  // when the name is not held.
  Vok::Ptr<Child> del(Owner& o, Vok::Name name) {
    Child* c = map_[name];
    if (!c) return nullptr;
    return remove(o, c, std::move(name));
  }
  // Delete at an iterator, which keeps the removed child and is not advanced. An iterator at
  // its end, or on a child this map does not hold (any more), changes nothing.
  Vok::Ptr<Child> del(Owner& o, Iterator& it) {
    Child* c = it.ptr();
    if (!c) return nullptr;
    return remove(o, c, c->name());
  }
  void delAll(Owner& o) {
    for (Iterator it(&map_); !it.atEnd(); it.advance()) del(o, it);
  }

  void notify(Owner const& o, Vok::Name name) const {
    notifyReactors<Callback>(EntityAccess::reactors(o), Id, name);
  }
  // The child whose deletion is being announced, while that notification runs; null otherwise.
  // A reactor told only the name learns which child left, now that the map no longer holds it.
  Child* leaving() const { return leaving_; }

  // The owner's destructor: every child leaves with notification. A reactor's failure that
  // leaves the walk is contained here, as at the end of life, and the rest still leave; the
  // child in hand had left before its notification.
  void ownerEnds(Owner& o) noexcept {
    for (;;) {
      std::uint32_t const stamp = map_.stamp();
      try {
        delAll(o);
        return;
      } catch (...) {
        if (map_.stamp() == stamp) return;  // nothing left the map: do not spin
      }
    }
  }

  Map const& map() const { return map_; }
  Iterator iterator() { return Iterator(&map_); }
  IteratorConst iteratorConst() const { return IteratorConst(&map_); }
  IteratorConst iteratorConst(Vok::Name const& name) const { return IteratorConst(&map_, name); }

 private:
  Vok::Ptr<Child> make(Owner& o, Vok::Name name) {
    Vok::Ptr<Child> c = Vok::adoptCreated(new Child(std::move(name)));
    c->parentAttrIdIs(Id);
    Vok::Name const key = c->name();
    map_.newMemberG(c.ptr(), &key);
    c->parentIs(Vok::Ptr<Vok::Entity>(&o));
    return c;
  }

  Vok::Ptr<Child> remove(Owner& o, Child* c, Vok::Name name) {
    Vok::Ptr<Child> hold(c);
    if (!map_.deleteMember(c)) return nullptr;
    EntityAccess::versionInc(o);
    c->parentIs(nullptr);
    LeavingScope<Child> const leaving(leaving_, c);
    notify(o, std::move(name));
    return hold;
  }

  Map map_;
  Child* leaving_ = nullptr;
};

}  // namespace Dovrin
