// How entity/ expands an entity type's attribute list (rows: entity/Attributes.h) into the
// type: the reactor base's callbacks in slot order, the ids, readers, setters and fields, the
// constructor, the reactor list and the descriptor table. All behaviour is in the templates
// the expansions call. A module header then reads as the type's schema (the list's lines
// continued with backslashes):
//
//   // clang-format off
//   #define DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES(ROW)
//     ROW(SCALAR,   258, timeout,        Timeout, double, 15.0)
//     ROW(CONSTANT, 259, defaultTimeout, -,       double, 15.0)
//   // clang-format on
//
//   class DOVRIN_EXPORT TraceControlConfig : public Vok::Entity {
//    public:
//     DOVRIN_ENTITY_TYPE(TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES);
//   };
//
// which gives NotifieeConst with onTimeout(), Notifiee, timeoutId, timeout(), timeoutIs(),
// defaultTimeoutId, defaultTimeout, the constructor and the reactor list; its row in the
// module's type list (entity/TypeRows.h) gives the out-of-line members and the factory.
//
// Every macro here is expanded in a public section of its class and leaves it public. A
// collection row (KEYED, CHILDREN, QUEUE) gives the reactor base its three callbacks
// onA(key), onAvokImmediate(), onA(), the member pointer onAByKey to the keyed one (onA is
// overloaded) and the key slot aSlot; its member row gives the collection's named members
// (entity/CollectionMembers.h). The destructor empties the child collections and drops the
// single child, in list order, with notification; everything else goes silently.
#pragma once

#include <type_traits>
#include <utility>

#include <vok/Entity.h>
#include <vok/ListRaw.h>

#include "entity/Attributes.h"
#include "entity/CollectionMembers.h"
#include "entity/Export.h"
#include "entity/Factory.h"
#include "entity/Notification.h"
#include "entity/Reactor.h"
#include "entity/ReflectionDeclarations.h"
#include "entity/ScalarSetter.h"
#include "entity/TypeObject.h"
#include "entity/TypeRows.h"

// Reactor callbacks, in the type's NotifieeConst. All are empty by default.
#define DOVRIN_CALLBACK_ROW(KIND, ...) DOVRIN_ROW_EXPAND(DOVRIN_CALLBACK_, KIND, __VA_ARGS__)
#define DOVRIN_CALLBACK_PLAIN DOVRIN_DOES(DOVRIN_ON)
#define DOVRIN_CALLBACK_BY_KEY DOVRIN_DOES(DOVRIN_ON_COLLECTION_WITH_KEY_SLOT)
#define DOVRIN_ON(KIND, ID, NAME, CALLBACK, ...) \
  virtual void on##CALLBACK() {}
// KEY is a KEYED row's key, a CHILDREN row's name, a QUEUE row's index.
#define DOVRIN_ON_COLLECTION_WITH_KEY_SLOT(KIND, ID, NAME, CALLBACK, KEY, SECOND, ...) \
  DOVRIN_ON_COLLECTION_WITH_FLAGS(NAME, CALLBACK, KEY, DOVRIN_FLAGS(__VA_ARGS__))
#define DOVRIN_ON_COLLECTION_WITH_FLAGS(NAME, CALLBACK, KEY, FLAGS)                              \
  virtual void on##CALLBACK(Dovrin::CallbackKey<KEY, FLAGS>) {}                                  \
  virtual void on##CALLBACK##vokImmediate() {}                                                   \
  virtual void on##CALLBACK() {}                                                                 \
  static constexpr void (NotifieeConst::*on##CALLBACK##ByKey)(Dovrin::CallbackKey<KEY, FLAGS>) = \
      &NotifieeConst::on##CALLBACK;                                                              \
  Dovrin::KeySlot<KEY> NAME##Slot;

// The members of the entity class: every row's id as NAME##Id, then what its kind stores.
#define DOVRIN_MEMBER_ROW(KIND, ...) DOVRIN_MEMBER_##KIND(__VA_ARGS__)
#define DOVRIN_ATTRIBUTE_ID(ID, NAME) static constexpr Vok::AttributeId NAME##Id = ID;

// A scalar: its reader (which counts the read), its setter and its field with the default.
// PREFIX is empty or virtual; CHECK runs before a change is stored.
#define DOVRIN_SCALAR_MEMBERS(PREFIX, ID, NAME, CALLBACK, TYPE, DEFAULT, CHECK)                    \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                                                    \
  Dovrin::Read<TYPE> NAME() const {                                                                \
    readCountInc();                                                                                \
    return NAME##_;                                                                                \
  }                                                                                                \
  PREFIX void NAME##Is(Dovrin::Param<TYPE> v) {                                                    \
    Dovrin::scalarIs<&NotifieeConst::on##CALLBACK>(*this, NAME##_, std::move(v), NAME##Id, CHECK); \
  }                                                                                                \
                                                                                                   \
 private:                                                                                          \
  TYPE NAME##_ = DEFAULT;                                                                          \
                                                                                                   \
 public:

#define DOVRIN_MEMBER_SCALAR(ID, NAME, CALLBACK, TYPE, DEFAULT, ...) \
  DOVRIN_SCALAR_MEMBERS(, ID, NAME, CALLBACK, TYPE, DEFAULT, Dovrin::NoCheck())
#define DOVRIN_MEMBER_CHECKED(ID, NAME, CALLBACK, TYPE, DEFAULT, CHECK, ...) \
  DOVRIN_SCALAR_MEMBERS(, ID, NAME, CALLBACK, TYPE, DEFAULT, CHECK())
#define DOVRIN_MEMBER_VIRTUAL(ID, NAME, CALLBACK, TYPE, DEFAULT, ...) \
  DOVRIN_SCALAR_MEMBERS(virtual, ID, NAME, CALLBACK, TYPE, DEFAULT, Dovrin::NoCheck())

// Constants: no storage in the entity, no callback. A text constant is a string made once,
// when the library loads; a built constant is a static function, defined in the module's
// source, that makes its text anew on each call.
#define DOVRIN_MEMBER_CONSTANT(ID, NAME, CALLBACK, TYPE, VALUE, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                      \
  static constexpr TYPE NAME = VALUE;
#define DOVRIN_MEMBER_TEXT_CONSTANT(ID, NAME, CALLBACK, TEXT, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                    \
  static inline Vok::String8 const NAME{TEXT};
#define DOVRIN_MEMBER_BUILT_CONSTANT(ID, NAME, CALLBACK, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                               \
  static Vok::String8 NAME();

// Collections: the id and the kind's named members. A keyed row flagged keyedByHost is stored
// by value alone, under the value's host() (entity/CollectionMembers.h reads the flags word).
#define DOVRIN_MEMBER_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                  \
  DOVRIN_KEYED_COLLECTION(Self, ID, NAME, CALLBACK, KEY, VALUE, DOVRIN_FLAGS(__VA_ARGS__))
#define DOVRIN_MEMBER_CHILDREN(ID, NAME, CALLBACK, KEY, CHILD, ...)    \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                        \
  static_assert(std::is_same_v<KEY, Vok::Name>, "children are named"); \
  DOVRIN_CHILD_COLLECTION(Self, ID, NAME, CALLBACK, CHILD)
#define DOVRIN_MEMBER_CHILD(ID, NAME, CALLBACK, CHILD, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                             \
  DOVRIN_SINGLE_CHILD(Self, ID, NAME, CALLBACK, CHILD)
#define DOVRIN_MEMBER_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...)                \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                                   \
  static_assert(std::is_same_v<INDEX, unsigned int>, "queues index by unsigned"); \
  DOVRIN_QUEUE(Self, ID, NAME, CALLBACK, VALUE)
#define DOVRIN_MEMBER_QUEUE_METADATA(ID, NAME, CALLBACK, RECORD, ...) \
  DOVRIN_ATTRIBUTE_ID(ID, NAME)                                       \
  DOVRIN_QUEUE_METADATA(Self, ID, NAME, CALLBACK, RECORD)

// What the destructor hands Dovrin::ownerEnds: the child collections and the single child.
#define DOVRIN_END_ROW(KIND, ...) DOVRIN_ROW_EXPAND(DOVRIN_END_, KIND, __VA_ARGS__)
#define DOVRIN_END_CHILDREN DOVRIN_DOES(DOVRIN_END_FIELD)
#define DOVRIN_END_CHILD DOVRIN_DOES(DOVRIN_END_FIELD)
#define DOVRIN_END_FIELD(KIND, ID, NAME, ...) , NAME##_

// The nested member classes, by the CALLBACK column that names them, for their destructors.
#define DOVRIN_MEMBER_CLASS_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_MEMBER_CLASS_, KIND, __VA_ARGS__)
#define DOVRIN_MEMBER_CLASS_KEYED DOVRIN_DOES(DOVRIN_MEMBER_CLASS_NAME)
#define DOVRIN_MEMBER_CLASS_QUEUE DOVRIN_DOES(DOVRIN_MEMBER_CLASS_NAME)
#define DOVRIN_MEMBER_CLASS_NAME(KIND, ID, NAME, CALLBACK, ...) , CALLBACK
#define DOVRIN_MEMBER_CLASS_DESTRUCTOR(X, NAME_CAP) X::Vok##NAME_CAP::~Vok##NAME_CAP() = default;

// MACRO(X, A) for each A that follows X, for at most DOVRIN_FOR_EACH_LIMIT of them: each
// DOVRIN_EXPAND_3 triples the rescans, and each A takes about two. The definitions walk the
// member classes of the KEYED and QUEUE rows, the attribute log the dirty-key nodes of the
// KEYED and CHILDREN rows; an entity type with more such rows is refused at its class.
#define DOVRIN_FOR_EACH_LIMIT 14
#define DOVRIN_EXPANDED_TEXT(A) DOVRIN_ROW_TEXT(A)
#define DOVRIN_FOR_EACH_WITH(MACRO, X, ...) \
  __VA_OPT__(DOVRIN_EXPAND(DOVRIN_FOR_EACH_STEP(MACRO, X, __VA_ARGS__)))
#define DOVRIN_FOR_EACH_STEP(MACRO, X, A, ...) \
  MACRO(X, A) __VA_OPT__(DOVRIN_FOR_EACH_AGAIN DOVRIN_PARENS(MACRO, X, __VA_ARGS__))
#define DOVRIN_FOR_EACH_AGAIN() DOVRIN_FOR_EACH_STEP
#define DOVRIN_PARENS ()
#define DOVRIN_EXPAND(...) DOVRIN_EXPAND_3(DOVRIN_EXPAND_3(DOVRIN_EXPAND_3(__VA_ARGS__)))
#define DOVRIN_EXPAND_3(...) DOVRIN_EXPAND_1(DOVRIN_EXPAND_1(DOVRIN_EXPAND_1(__VA_ARGS__)))
#define DOVRIN_EXPAND_1(...) __VA_ARGS__

// An entity type built from its list X_ATTRIBUTES, in its class after the nested types that
// the rows name: the attribute fields in list order, the reactor list last.
#define DOVRIN_ENTITY_TYPE(X, X_ATTRIBUTES)                                            \
  X_ATTRIBUTES(DOVRIN_ROW_CHECK)                                                       \
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<X, NotifieeConst> { \
   public:                                                                             \
    ~NotifieeConst() override;                                                         \
    X_ATTRIBUTES(DOVRIN_CALLBACK_ROW)                                                  \
  };                                                                                   \
  class DOVRIN_EXPORT Notifiee : public NotifieeConst {                                \
   public:                                                                             \
    ~Notifiee() override;                                                              \
  };                                                                                   \
                                                                                       \
  explicit X(Vok::Name name);                                                          \
  ~X() override;                                                                       \
  DOVRIN_ENTITY_TYPE_OBJECT_DECLARATIONS;                                              \
  DOVRIN_ENTITY_REFLECTION_DECLARATIONS;                                               \
                                                                                       \
  using Self = X;                                                                      \
  X_ATTRIBUTES(DOVRIN_MEMBER_ROW)                                                      \
                                                                                       \
  DOVRIN_ZERO_REFERENCES_IS                                                            \
                                                                                       \
  /* For inspection: reactors change the list through their registration. */           \
  Vok::ListRaw<NotifieeConst> const& reactorList() const { return reactors_; }         \
                                                                                       \
 private:                                                                              \
  friend struct Dovrin::EntityAccess;                                                  \
  void endChildren() { Dovrin::ownerEnds(*this X_ATTRIBUTES(DOVRIN_END_ROW)); }        \
  mutable Vok::ListRaw<NotifieeConst> reactors_;                                       \
  DOVRIN_ENTITY_CHILD_LINK(X)                                                          \
                                                                                       \
 public:                                                                               \
  DOVRIN_ATTRIBUTE_TABLE(X_ATTRIBUTES);                                                \
  static_assert(Dovrin::loopedRows(attributeTable) <= DOVRIN_FOR_EACH_LIMIT, #X        \
                ": more KEYED, CHILDREN and QUEUE rows than the row loop takes (at "   \
                "most " DOVRIN_EXPANDED_TEXT(DOVRIN_FOR_EACH_LIMIT) ", entity/Members.h)")

// A keyed child type's link field (its type row's flag), by which its owner's collection
// chains it; nothing in any other type.
#define DOVRIN_ENTITY_CHILD_LINK(X)                                                     \
  template <class, class>                                                               \
  friend class Vok::HashMapVTable;                                                      \
  using ChildLink =                                                                     \
      std::conditional_t<Dovrin::keyedChild<X>, Vok::HashLink<X>, Dovrin::NoChildLink>; \
  ChildLink& vokHashLink() { return vokHashLink_; }                                     \
  [[no_unique_address]] ChildLink vokHashLink_;

// The end of the entity's references: every reactor hears onZeroReferences().
#define DOVRIN_ZERO_REFERENCES_IS                                                                  \
  void zeroReferencesIs(bool) override {                                                           \
    Dovrin::notifyReactors<&NotifieeConst::onZeroReferences>(reactors_, Dovrin::zeroReferencesId); \
  }

// The out-of-line members of an entity type with its list, in its module's source (expanded
// from the module's type list, entity/TypeRows.h).
#define DOVRIN_ENTITY_DEFINITIONS(X, X_ATTRIBUTES)                   \
  X::NotifieeConst::~NotifieeConst() { leaveOnDestruction(); }       \
  X::X(Vok::Name name) : Vok::Entity(std::move(name)) {}             \
  X::~X() { endChildren(); }                                         \
  DOVRIN_APPLY(DOVRIN_FOR_EACH_WITH, DOVRIN_MEMBER_CLASS_DESTRUCTOR, \
               X X_ATTRIBUTES(DOVRIN_MEMBER_CLASS_ROW))              \
  X::Notifiee::~Notifiee() = default

// A factory function of an entity type (or its static ConfigIs), in its module's source.
#define DOVRIN_FACTORY(X, FACTORY) \
  Vok::Ptr<X> FACTORY(Vok::Name name) { return Dovrin::newEntity<X>(std::move(name)); }
