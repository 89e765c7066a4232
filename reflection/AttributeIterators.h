// The iterators of an entity interface over its entity's collections, written once for every
// entity type: Dovrin::reflection::AttributeIterators<X, Self> serves the framework's iterator
// operations (vok/GenericIf.h) for the collection rows of X's list and hands every other id to
// the framework base. X::GenericIf_ lists its collections with one expansion of the list,
// DOVRIN_GENERIC_IF_COLLECTIONS(X_LIST), and each collection's shape (keyed, keyed by host,
// children, queue), key and value come from its row and its field. The rows of the family
// BY_KEY (KEYED, CHILDREN, QUEUE: entity/Attributes.h) are iterable collections; no other row
// is anything here.
//
// A state is the collection's own read iterator on the heap, beside a counted reference to the
// entity: the interface may be moved to another entity while its iterators run, and the walk
// must not outlive the collection it walks. Keys come out read-only; a value comes out as a
// copy with the owner's read-only flag, a child as its own live interface.
//
// Where the framework leaves it open: a step at the end stays at the end; a start on an
// interface with no entity is refused with the interface's type refusal; a record that another
// interface made is served by that interface, and one with no owner by the framework base.
#pragma once

#include <string_view>

#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/Attributes.h"
#include "entity/TypeObject.h"

namespace Dovrin::reflection {

// The last component of a qualified name (reflection/EntityGenericIf.h).
constexpr char const* shortName(char const* fullName);

// One collection row: its id and its field in the entity.
template <Vok::AttributeId Id, auto Field>
struct Collection {
  static constexpr Vok::AttributeId id = Id;
  static constexpr auto field = Field;
};

// Closes a type's list of collections.
struct EndOfCollections {};

template <class... C>
struct Collections {};

// The type object of T, refused with the attribute's name when there is none.
template <class T>
Vok::VokType* iteratedType(char const* attribute) {
  Vok::VokType* t = typeObjectOf<T>();
  if (!t) Vok::GenericIf::throwTypeException(attribute);
  return t;
}

// A copy of a member's value, wrapped by the value type's object.
template <class V>
Vok::Ptr<Vok::GenericIf> iteratedValue(V const& value, bool readOnly, char const* attribute) {
  V const copy(value);
  return iteratedType<V>(attribute)->genericIf(&copy, readOnly);
}

// A hash-map walk at key: the member of that key, or else the end with no map.
template <class Coll, class K>
typename Coll::IteratorConst hashWalkAt(Coll const& c, K const& key) {
  typename Coll::IteratorConst w = c.iteratorConst(key);
  if (w.ptr() && !Coll::Map::Strategy::equal(key, *w.ptr())) {
    return typename Coll::IteratorConst(static_cast<typename Coll::Map const*>(nullptr));
  }
  return w;
}

// What a collection's kind makes of its members: the key type, the refusal of a missing start
// key, the walk from a key, a member's key and its object.
template <AttributeKind Kind, class Coll, std::uint8_t Flags>
struct Shape;

template <class Coll, std::uint8_t Flags>
struct Shape<AttributeKind::keyed, Coll, Flags> {
  using Key = typename Coll::K;
  static constexpr char const* nullKey =
      (Flags & attributeFlag::keyedByHost) != 0 ? "host" : "vok_index";
  static auto walkAt(Coll const& c, Key const& k) { return hashWalkAt(c, k); }
  template <class M>
  static Key keyOf(M const& m) {
    return Key(m.vokHashKey());
  }
  template <class M>
  static Vok::Ptr<Vok::GenericIf> object(M const& m, bool readOnly, char const* attribute) {
    return iteratedValue(m.value(), readOnly, attribute);
  }
};

template <class Coll, std::uint8_t Flags>
struct Shape<AttributeKind::children, Coll, Flags> {
  using Key = Vok::Name;
  static constexpr char const* nullKey = "name";
  static auto walkAt(Coll const& c, Key const& k) { return hashWalkAt(c, k); }
  template <class M>
  static Key keyOf(M const& m) {
    return m.name();
  }
  // The live child, through its own type object.
  template <class M>
  static Vok::Ptr<Vok::GenericIf> object(M const& m, bool readOnly, char const*) {
    return Vok::VokType::genericIf(const_cast<M*>(&m), readOnly);
  }
};

template <class Coll, std::uint8_t Flags>
struct Shape<AttributeKind::queue, Coll, Flags> {
  using Key = unsigned int;
  static constexpr char const* nullKey = "vok_index";
  // The queue's positioning stops at the index or after it; after it is the end, with no queue.
  static auto walkAt(Coll const& c, Key k) {
    typename Coll::IteratorConst w = c.iteratorConst(k);
    if (w.ptr() && w.ptr()->vokIndex() != k) {
      using M = std::remove_pointer_t<decltype(w.ptr())>;
      return typename Coll::IteratorConst(static_cast<typename Coll::Queue const*>(nullptr),
                                          static_cast<M*>(nullptr));
    }
    return w;
  }
  template <class M>
  static Key keyOf(M const& m) {
    return m.vokIndex();
  }
  template <class M>
  static Vok::Ptr<Vok::GenericIf> object(M const& m, bool readOnly, char const* attribute) {
    return iteratedValue(m.value(), readOnly, attribute);
  }
};

// One collection of X as its iterators see it.
template <class X, class C>
struct Iterable {
  using Coll = std::remove_cvref_t<decltype(std::declval<X const&>().*C::field)>;
  static constexpr AttributeDescriptor row = rowOf<X>(C::id);
  static_assert(row.kind == AttributeKind::keyed || row.kind == AttributeKind::children ||
                    row.kind == AttributeKind::queue,
                "only collections iterate");
  using Form = Shape<row.kind, Coll, row.flags>;
  using Key = typename Form::Key;
  using Walk = typename Coll::IteratorConst;
  // The name's text is the row's literal, so it ends in a NUL.
  static constexpr char const* name = row.name.data();

  struct State {
    Vok::Ptr<X const> entity;  // before the walk, which may reach into the collection as it ends
    Walk walk;
  };

  static State* start(X const& x) {
    return new State{Vok::Ptr<X const>(&x), (x.*C::field).iteratorConst()};
  }
  static State* startAt(X const& x, Key const& k) {
    return new State{Vok::Ptr<X const>(&x), Form::walkAt(x.*C::field, k)};
  }
  // The key a start key's interface holds; an interface of another type refuses.
  static Key keyFrom(Vok::GenericIf const& key) {
    void const* p = key.voidPtrIs(Vok::Ptr<Vok::VokType const>(iteratedType<Key>(name)));
    if (!p) Vok::GenericIf::throwTypeException(Form::nullKey);
    return *static_cast<Key const*>(p);
  }
  static Vok::Ptr<Vok::GenericIf const> key(State const* s) {
    if (!s || !s->walk.ptr()) return nullptr;
    Key const copy = Form::keyOf(*s->walk.ptr());
    return iteratedType<Key>(name)->genericIf(&copy, true);
  }
  static Vok::Ptr<Vok::GenericIf> object(State const* s, bool readOnly) {
    if (!s || !s->walk.ptr()) return nullptr;
    return Form::object(*s->walk.ptr(), readOnly, name);
  }
};

template <class X, class Self>
class AttributeIterators {
 public:
  using Record = Vok::GenericIf::AttributeIteratorConst;
  using Handle = Vok::GenericIf::IteratorState;

  static Record start(Self const& self, Vok::AttributeId id) {
    return dispatch(
        id, [&]<class I>(I) { return record(self, id, I::start(entityOf(self))); },
        [&] { return self.Vok::GenericIf::attributeIteratorConst(id); });
  }

  static Record startAt(Self const& self, Vok::AttributeId id,
                        Vok::Ptr<Vok::GenericIf const> const& key) {
    return dispatch(
        id,
        [&]<class I>(I) {
          if (!key) Vok::GenericIf::throwTypeException(I::Form::nullKey);
          typename I::Key const k = I::keyFrom(*key);
          return record(self, id, I::startAt(entityOf(self), k));
        },
        [&] { return self.Vok::GenericIfEntity::attributeIteratorKeyConst(id, key); });
  }

  static Vok::Ptr<Vok::GenericIf> object(Self& self, Record const& it) {
    using Op = Vok::Ptr<Vok::GenericIf> (Vok::GenericIf::*)(Record const&);
    return serve(
        self, it, static_cast<Op>(&Vok::GenericIf::attributeIterator_iterObj),
        [&] { return self.Vok::GenericIfEntity::attributeIterator_iterObj(it); },
        [&]<class I>(I, auto* s) { return I::object(s, self.readOnly()); });
  }

  // A step at the end stays there: the walks refuse to leave their end.
  static Handle step(Self const& self, Record const& it) {
    return serve(
        self, it, &Vok::GenericIf::attributeIterator_iterInc,
        [&] { return self.Vok::GenericIfEntity::attributeIterator_iterInc(it); },
        []<class I>(I, auto* s) {
          if (s) s->walk.advance();
          return Handle();
        });
  }

  static Vok::Ptr<Vok::GenericIf const> key(Self const& self, Record const& it) {
    return serve(
        self, it, &Vok::GenericIf::attributeIterator_iterKey,
        [&] { return self.Vok::GenericIfEntity::attributeIterator_iterKey(it); },
        []<class I>(I, auto* s) { return I::key(s); });
  }

  static Handle clone(Self const& self, Record const& it) {
    return serve(
        self, it, &Vok::GenericIf::attributeIterator_iterClone,
        [&] { return self.Vok::GenericIfEntity::attributeIterator_iterClone(it); },
        []<class I>(I, auto* s) { return s ? Handle(new typename I::State(*s)) : Handle(); });
  }

  static bool nonNull(Self const& self, Record const& it) {
    return serve(
        self, it, &Vok::GenericIf::attributeIterator_nonNull,
        [&] { return self.Vok::GenericIfEntity::attributeIterator_nonNull(it); },
        []<class I>(I, auto* s) { return s && s->walk.ptr(); });
  }

  static Handle release(Self const& self, Record const& it) {
    return serve(
        self, it, &Vok::GenericIf::attributeIterator_iterDel,
        [&] { return self.Vok::GenericIfEntity::attributeIterator_iterDel(it); },
        [&]<class I>(I, auto* s) {
          it.stateIs(Handle());
          delete s;
          return Handle();
        });
  }

 private:
  // The entity, which a start needs: an interface on none is refused as its type.
  static X const& entityOf(Self const& self) {
    X const* x = self.obj();
    if (!x) Vok::GenericIf::throwTypeException(shortName(Self::fullName));
    return *x;
  }

  static Record record(Self const& self, Vok::AttributeId id, void* state) {
    return Record(Vok::Ptr<Vok::GenericIf const>(&self), id, Handle(state));
  }

  // mine(Iterable) for a collection id of X, else other().
  template <class Mine, class Other>
  static auto dispatch(Vok::AttributeId id, Mine&& mine, Other&& other) {
    return dispatchIn(typename Self::Collections(), id, mine, other);
  }
  template <class C, class... Rest, class Mine, class Other>
  static auto dispatchIn(Collections<C, Rest...>, Vok::AttributeId id, Mine& mine, Other& other) {
    if constexpr (std::is_same_v<C, EndOfCollections>) {
      return other();
    } else {
      if (id == C::id) return mine(Iterable<X, C>());
      return dispatchIn(Collections<Rest...>(), id, mine, other);
    }
  }

  // A record this interface made, by its collection and state. Any other goes to its owner
  // through op, and one with no owner, or with an id that is not a collection of X, to base.
  template <class Op, class Base, class Mine>
  static auto serve(Self const& self, Record const& it, Op op, Base&& base, Mine&& mine) {
    Vok::GenericIf const* owner = it.owner().ptr();
    if (owner && owner != &self) return (const_cast<Vok::GenericIf*>(owner)->*op)(it);
    if (!owner) return base();
    return dispatch(
        it.attributeId(),
        [&]<class I>(I i) { return mine(i, static_cast<typename I::State*>(it.state().ptr())); },
        base);
  }
};

}  // namespace Dovrin::reflection

// --- The collection rows of a type's list, inside X::GenericIf_ where Reflected names X.
#define DOVRIN_GENERIC_IF_COLLECTIONS(X_LIST)                                                  \
  using Collections = Dovrin::reflection::Collections<X_LIST(DOVRIN_GENERIC_IF_COLLECTION_ROW) \
                                                          Dovrin::reflection::EndOfCollections>
#define DOVRIN_GENERIC_IF_COLLECTION_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_GENERIC_IF_COLLECTION_, KIND, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_COLLECTION_BY_KEY DOVRIN_DOES(DOVRIN_GENERIC_IF_ITERABLE)
#define DOVRIN_GENERIC_IF_ITERABLE(KIND, ID, NAME, ...) \
  Dovrin::reflection::Collection<ID, &Reflected::NAME##_>,
