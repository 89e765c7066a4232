// The value-keyed collection: a keyed hash map of small counted members nested in the owner,
// each holding a key and a copied-in value. Every change advances the owner's version and
// tells its reactors through the keyed callback; the owner's end releases the members
// silently (the map's own teardown).
//
// Owner      the entity type; its NotifieeConst declares the keyed callback
// M          the member class (derived from KeyedMember or SelfKeyedMember)
// Id         the attribute id reported to a reactor that throws
// Callback   the keyed callback, named with its exact type: it overloads the keyless one
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include <quelm/Quelm.h>
#include <vok/HashMap.h>

#include "collections/KeyKinds.h"
#include "entity/KeyHash.h"
#include "entity/Notification.h"
#include "entity/ScalarSetter.h"

namespace Dovrin {

// IPv6 addresses, keys and values alike, are passed by constant reference.
template <>
struct SetterParam<Quelm::Ip6Addr> {
  using type = Quelm::Ip6Addr const&;
};

// What the getter and the deletes give for a key that is not held.
template <class V>
struct KeyedDefault {
  static V value() { return V(); }
};
template <>
struct KeyedDefault<Quelm::IntfId> {
  static Quelm::IntfId value() {
    Quelm::IntfId id;
    id.handleInitialized("");
    return id;
  }
};

// A member holding its own key. Fields in the order key, value, link, so the link goes
// first when the member ends, then the value, then the key.
template <class Self, class K, class V>
class KeyedMember : public Vok::PtrInterface {
 public:
  using Key = K;
  using Value = V;

  KeyedMember(K const& key, V const& value) : key_(key), value_(value) {}

  K const& vokHashKey() const { return key_; }
  V const& value() const { return value_; }
  void valueIs(V const& v) { value_ = v; }
  Vok::HashLink<Self>& vokHashLink() { return link_; }

 private:
  K key_;
  V value_;
  Vok::HashLink<Self> link_;
};

// A member keyed by a field of its value (a known host by its host): no second copy of the
// key, and a store overwrites the key field with the rest of the value. A getter that hands
// out its field by reference is read in place: a lookup compares keys without a count step.
template <class Self, class K, class V, auto KeyOf>
class SelfKeyedMember : public Vok::PtrInterface {
 public:
  using Key = K;
  using Value = V;

  explicit SelfKeyedMember(V const& value) : value_(value) {}

  static decltype(auto) keyOf(V const& v) { return (v.*KeyOf)(); }
  decltype(auto) vokHashKey() const { return keyOf(value_); }
  V const& value() const { return value_; }
  void valueIs(V const& v) { value_ = v; }
  Vok::HashLink<Self>& vokHashLink() { return link_; }

 private:
  V value_;
  Vok::HashLink<Self> link_;
};

template <class Owner, class M, Vok::AttributeId Id,
          void (Owner::NotifieeConst::*Callback)(Param<typename M::Key>)>
class KeyedCollection {
 public:
  using K = typename M::Key;
  using V = typename M::Value;
  using Map = Vok::HashMap<M, K, V>;
  using Iterator = typename Map::Iterator;
  using IteratorConst = typename Map::IteratorConst;
  static constexpr bool selfKeyed = requires(V const& v) { M::keyOf(v); };

  KeyedCollection() = default;
  KeyedCollection(KeyedCollection const&) = delete;
  KeyedCollection& operator=(KeyedCollection const&) = delete;

  // The getter: counts the read, also when nothing is found.
  V get(Owner const& o, K const& k) const {
    EntityAccess::readCountInc(o);
    M const* m = member(k);
    return m ? m->value() : KeyedDefault<V>::value();
  }

  // The store: a value equal to the held one changes nothing; any other is written in place
  // (the member keeps its place, the map's stamp stays) or inserted, then the version steps
  // and the reactors hear of the key.
  void is(Owner& o, K const& k, V const& v) requires(!selfKeyed) { store(o, K(k), v, nullptr); }
  void is(Owner& o, V const& v) requires selfKeyed { store(o, M::keyOf(v), v, nullptr); }
  // The store of a key the caller holds (for a self-keyed member, the value's own), handing
  // back the member that holds it once the reactors have run, or null: what a reader marks
  // needs no second lookup. A caller that looked the key up in this map, unchanged since,
  // gives what it found (null for a key the map does not hold) as *held.
  M* stored(Owner& o, K const& key, V const& v, M* const* held = nullptr) {
    return store(o, key, v, held);
  }

  // The insertion step: no lookup, no version step, no notification. The store calls it only
  // for a key that is not held.
  Vok::Ptr<M> insert(K const& k, V const& v) requires(!selfKeyed) { return link(new M(k, v)); }
  Vok::Ptr<M> insert(V const& v) requires selfKeyed { return link(new M(v)); }

  // Delete by key; the value of the removed entry, read after the notification (nothing
  // reaches it then), or the default value.
  V del(Owner& o, K const& k) {
    K const key = k;
    M* m = member(key);
    if (!m) return KeyedDefault<V>::value();
    return remove(o, m, key);
  }
  // Delete at an iterator, which keeps the removed member and is not advanced. An iterator
  // at its end, or on a member this map does not hold (any more), changes nothing.
  V del(Owner& o, Iterator& it) {
    M* m = it.ptr();
    if (!m) return KeyedDefault<V>::value();
    K const key = m->vokHashKey();
    return remove(o, m, key);
  }
  // One delete per entry in iteration order; an entry a reactor adds behind the walk stays.
  void delAll(Owner& o) {
    for (Iterator it(&map_); !it.atEnd(); it.advance()) del(o, it);
  }

  // Reactors are handed a key of the collection's own, never one a callback could free. A
  // lone reactor that takes the key by value has its copy made before it runs, so k serves.
  void notify(Owner const& o, K const& k) const {
    auto const& reactors = EntityAccess::reactors(o);
    if constexpr (!std::is_reference_v<Param<K>>) {
      if (reactors.count() <= 1) return notifyReactors<Callback>(reactors, Id, k);
    }
    K const key = k;
    notifyReactors<Callback>(reactors, Id, key);
  }

  // Where the last key read from a peer found its member. A peer sends a collection in its
  // iteration order, so a reader tries the member after it before hashing the next key.
  // Uncounted: every link and removal clears it, so it names a member the map holds.
  struct ReadCursor {
    M* member = nullptr;
    std::int32_t bucket = -1;
  };
  ReadCursor& readCursor() { return cursor_; }

  Map const& map() const { return map_; }
  // The member of k, or null; no read counted. Inline, so that the setters and the store
  // fold the lookup in as the readers do.
  [[gnu::always_inline]] M* member(K const& k) const {
    if (map_.empty()) return nullptr;
    return map_.find(k, keyHash(k));
  }
  Iterator iterator() { return Iterator(&map_); }
  IteratorConst iteratorConst() const { return IteratorConst(&map_); }
  IteratorConst iteratorConst(K const& k) const { return IteratorConst(&map_, k, keyHash(k)); }

 private:
  M* store(Owner& o, K const& key, V const& v, M* const* held) {
    // The lookup here and the reactors' lookups of the key share one hash, kept in its data.
    // m is uncounted: the map holds it, and nothing reads it after the reactors ran unless the
    // version shows that none of them changed the entity.
    M* m = held ? *held : member(key);
    if (m) {
      if (v == m->value()) return m;
      m->valueIs(v);
    } else if constexpr (selfKeyed) {
      m = insert(v).ptr();
    } else {
      m = insert(key, v).ptr();
    }
    EntityAccess::versionInc(o);
    std::uint32_t const version = o.version();
    notify(o, key);
    // Every change steps the version: unless a reactor changed the entity, the map still
    // holds m.
    return o.version() == version ? m : member(key);
  }

  Vok::Ptr<M> link(M* fresh) {
    cursor_ = {};
    Vok::Ptr<M> m = Vok::adoptCreated(fresh);
    auto const& key = m->vokHashKey();
    // Within the store's scope the key's hash is known already.
    map_.newMember(m.ptr(), key, keyHash(key));
    return m;
  }

  V remove(Owner& o, M* m, K const& key) {
    Vok::Ptr<M> hold(m);
    cursor_ = {};
    if (!map_.deleteMember(m)) return KeyedDefault<V>::value();
    EntityAccess::versionInc(o);
    notify(o, key);
    return hold->value();
  }

  Map map_;
  ReadCursor cursor_;
};

}  // namespace Dovrin
