// What each row kind of an entity's attribute list (entity/Attributes.h) registers as: the
// expansion of the list into the entity's own registration rows, in list order, and the
// module's table entries from its type list (DOVRIN_REGISTRY_TABLES, DOVRIN_REGISTRY_TYPES
// below, in registry/<Module>.h).
//
//   SCALAR, CHECKED   settable attribute of the row's type
//   VIRTUAL           virtual-setter attribute
//   CONSTANT          constant of the row's type; TEXT_CONSTANT and BUILT_CONSTANT of a string
//   KEYED             keyed collection (value type, key type); with keyedByHost a value
//                     collection (known hosts, stored under their own host)
//   CHILDREN          child collection of the child type
//   CHILD             single child of the child type
//   QUEUE             indexed queue (value type, index type)
//   QUEUE_METADATA    nothing: the queue's index words are never declared
// The kind each registers as is regKindOf's; the expansions go by the rows' forms and families
// (entity/Attributes.h), the columns that name the type being where the kinds differ.
#pragma once

#include "entity/BoundedNumber.h"
#include "registry/TypeObjects.h"

namespace Dovrin::registry {

// What an attribute of each row kind registers as (QUEUE_METADATA registers nothing).
constexpr RegKind regKindOf(AttributeKind kind) {
  switch (kind) {
    case AttributeKind::scalar:
    case AttributeKind::checked:
      return RegKind::settable;
    case AttributeKind::virtualScalar:
      return RegKind::virtualSetter;
    case AttributeKind::keyed:
      return RegKind::keyedCollection;
    case AttributeKind::children:
      return RegKind::childCollection;
    case AttributeKind::child:
      return RegKind::singleChild;
    case AttributeKind::queue:
      return RegKind::indexedQueue;
    default:
      return RegKind::constant;
  }
}

template <class T>
constexpr AttrRow row(RegKind kind, std::string_view name, Vok::AttributeId id) {
  return {kind, name, &typeObjectOf<T>, nullptr, id};
}

// A collection keyed by its value's host (the row's flag) is declared as a value collection.
template <class K, class V>
constexpr AttrRow keyedRow(RegKind kind, std::string_view name, Vok::AttributeId id,
                           std::uint8_t flags) {
  if ((flags & attributeFlag::keyedByHost) != 0) {
    return {RegKind::valueCollection, name, &typeObjectOf<V>, nullptr, id};
  }
  return {kind, name, &typeObjectOf<V>, &typeObjectOf<K>, id};
}

}  // namespace Dovrin::registry

#define DOVRIN_REGISTRY_ROW(KIND, ...) DOVRIN_ROW_EXPAND(DOVRIN_REGISTRY_ROW_, KIND, __VA_ARGS__)
#define DOVRIN_REGISTRY_ROW_VALUE DOVRIN_DOES(DOVRIN_REGISTRY_OF_FOURTH)
#define DOVRIN_REGISTRY_ROW_CONSTANT DOVRIN_DOES(DOVRIN_REGISTRY_OF_FOURTH)
#define DOVRIN_REGISTRY_ROW_FIXED DOVRIN_DOES(DOVRIN_REGISTRY_TEXT)
#define DOVRIN_REGISTRY_ROW_CHILD DOVRIN_DOES(DOVRIN_REGISTRY_OF_FOURTH)
#define DOVRIN_REGISTRY_ROW_CHILDREN DOVRIN_DOES(DOVRIN_REGISTRY_OF_FIFTH)
#define DOVRIN_REGISTRY_ROW_BY_KEY DOVRIN_DOES(DOVRIN_REGISTRY_KEYED)
#define DOVRIN_REGISTRY_AS(KIND, TYPE, ID, NAME) \
  Dovrin::registry::row<TYPE>(Dovrin::registry::regKindOf(DOVRIN_ATTRIBUTE_KIND(KIND)), #NAME, ID),
// The row's type (TYPE of a value or a constant, CHILD of a child), or a child collection's CHILD.
#define DOVRIN_REGISTRY_OF_FOURTH(KIND, ID, NAME, CALLBACK, TYPE, ...) \
  DOVRIN_REGISTRY_AS(KIND, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_OF_FIFTH(KIND, ID, NAME, CALLBACK, KEY, CHILD, ...) \
  DOVRIN_REGISTRY_AS(KIND, CHILD, ID, NAME)
#define DOVRIN_REGISTRY_TEXT(KIND, ID, NAME, ...) DOVRIN_REGISTRY_AS(KIND, Vok::String8, ID, NAME)
// A KEYED row's KEY and VALUE, a QUEUE row's INDEX and VALUE.
#define DOVRIN_REGISTRY_KEYED(KIND, ID, NAME, CALLBACK, KEY, VALUE, ...)                           \
  Dovrin::registry::keyedRow<KEY, VALUE>(Dovrin::registry::regKindOf(DOVRIN_ATTRIBUTE_KIND(KIND)), \
                                         #NAME, ID, DOVRIN_FLAGS(__VA_ARGS__)),

// What each kind of a value type's field list (entity/Attributes.h) registers as; the whole
// value's equality is no attribute.
#define DOVRIN_REGISTRY_FIELD(KIND, ...) DOVRIN_REGISTRY_FIELD_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_FIELD_AS(KIND, TYPE, ID, NAME) \
  Dovrin::registry::row<TYPE>(Dovrin::registry::RegKind::KIND, #NAME, ID),
#define DOVRIN_REGISTRY_FIELD_FIELD(ID, NAME, TYPE, ...) \
  DOVRIN_REGISTRY_FIELD_AS(constructorField, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_SETTABLE(ID, NAME, TYPE, ...) \
  DOVRIN_REGISTRY_FIELD_AS(settableField, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_HASH(ID, NAME, TYPE) \
  DOVRIN_REGISTRY_FIELD_AS(hashConstant, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_CONSTANT(ID, NAME, TYPE) \
  DOVRIN_REGISTRY_FIELD_AS(constant, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_EQUALITY(ID, NAME, TYPE)

// The constructor's arguments, in list order: each FIELD by its name and framework type.
#define DOVRIN_REGISTRY_ARGUMENT(KIND, ...) DOVRIN_REGISTRY_ARGUMENT_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_ARGUMENT_FIELD(ID, NAME, TYPE, FRAMEWORK_TYPE) {#NAME, FRAMEWORK_TYPE},
#define DOVRIN_REGISTRY_ARGUMENT_SETTABLE(...)
#define DOVRIN_REGISTRY_ARGUMENT_HASH(...)
#define DOVRIN_REGISTRY_ARGUMENT_CONSTANT(...)
#define DOVRIN_REGISTRY_ARGUMENT_EQUALITY(...)

namespace Dovrin::registry {

// --- A module's table entries.

struct EntityOptions {
  bool keyedChild = false;
  bool listConstructor = true;
  std::span<TypeRegistration const> nested = {};
  CreateByName create = nullptr;  // creation by name other than the constructor's
};

// Creation by name through a static of the class (Make: Vok::Ptr<X>(Vok::Name)).
template <auto Make>
Vok::Ptr<Vok::Entity> through(Vok::Name const& name) {
  return Make(name);
}

constexpr TypeRegistration head(std::string_view fullName, TypeKind kind, Accessor type,
                                unsigned size) {
  TypeRegistration t{};
  t.fullName = fullName;
  t.kind = kind;
  t.type = type;
  t.size = size;
  return t;
}

template <class X>
constexpr TypeRegistration entity(std::string_view fullName, std::span<AttrRow const> rows,
                                  EntityOptions options = {}) {
  TypeRegistration t = head(fullName, TypeKind::entity, &X::_fwkType, sizeof(X));
  t.rows = rows;
  t.nested = options.nested;
  t.attributes = X::attributeTable;
  t.keyedChild = options.keyedChild;
  t.listConstructor = options.listConstructor;
  t.create = options.create;
  t.construct = &byConstructor<X>;
  return t;
}

// Args ends in one empty entry, so that a list of no FIELD still makes an array. A bounded
// number's one field is its value attribute.
template <class X>
constexpr TypeRegistration value(std::string_view fullName, std::span<AttrRow const> rows,
                                 std::span<ConstructorArg const> args) {
  TypeRegistration t = head(fullName, TypeKind::value, &X::_fwkType, sizeof(X));
  t.rows = rows;
  t.constructorArgs = args.first(args.size() - 1);
  t.valueAttribute = BoundedNumberType<X>;
  return t;
}

template <class E>
constexpr TypeRegistration enumeration(std::string_view fullName) {
  TypeRegistration t = head(fullName, TypeKind::enumeration, typeObjectAccessor(E{}), sizeof(E));
  t.enumerators = Dovrin::enumerators<E>;
  t.valueAttribute = true;
  return t;
}

}  // namespace Dovrin::registry

namespace Dovrin::registry {

// --- A module's table entries, from its type list (entity/TypeRows.h).

// The table of the type X: its rows and its entry. Only a type row defines one.
template <class X>
struct Table;

// The enumerations nested in the entity X, registered with it: none unless a nested row says so.
template <class X>
struct Nested {
  static constexpr std::span<TypeRegistration const> entries = {};
};

template <class X>
constexpr EntityOptions optionsOf(bool listConstructor) {
  EntityOptions o;
  o.keyedChild = keyedChild<X>;
  o.listConstructor = listConstructor;
  o.nested = Nested<X>::entries;
  if constexpr ((entityFlags<X> & entityFlag::madeByConfigIs) != 0) {
    o.create = &through<&X::ConfigIs>;
  }
  return o;
}

}  // namespace Dovrin::registry

// In namespace Dovrin::registry: the table of every type of the list TYPES.
#define DOVRIN_REGISTRY_TABLES(TYPES) TYPES(DOVRIN_REGISTRY_TABLE_ROW) static_assert(true)
#define DOVRIN_REGISTRY_TABLE_ROW(KIND, ...) DOVRIN_REGISTRY_TABLE_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_TABLE_ENUMERATION(NS, E)                               \
  template <>                                                                  \
  struct Table<NS::E> {                                                        \
    static constexpr TypeRegistration entry = enumeration<NS::E>(#NS "::" #E); \
  };
#define DOVRIN_REGISTRY_TABLE_NESTED_ENUMERATION(NS, OWNER, E)                                    \
  template <>                                                                                     \
  struct Table<NS::OWNER::E> {                                                                    \
    static constexpr TypeRegistration entry = enumeration<NS::OWNER::E>(#NS "::" #OWNER "::" #E); \
  };                                                                                              \
  template <>                                                                                     \
  struct Nested<NS::OWNER> {                                                                      \
    static constexpr TypeRegistration held[] = {Table<NS::OWNER::E>::entry};                      \
    static constexpr std::span<TypeRegistration const> entries = held;                            \
  };
#define DOVRIN_REGISTRY_TABLE_VALUE(NS, NAME, FIELDS)                                      \
  template <>                                                                              \
  struct Table<NS::NAME> {                                                                 \
    static constexpr AttrRow rows[] = {FIELDS(DOVRIN_REGISTRY_FIELD)};                     \
    static constexpr ConstructorArg args[] = {FIELDS(DOVRIN_REGISTRY_ARGUMENT){}};         \
    static constexpr TypeRegistration entry = value<NS::NAME>(#NS "::" #NAME, rows, args); \
  };
#define DOVRIN_REGISTRY_TABLE_ENTITY(NS, NAME, ATTRIBUTES, FACTORY, ...)                   \
  template <>                                                                              \
  struct Table<NS::NAME> {                                                                 \
    static constexpr AttrRow rows[] = {ATTRIBUTES(DOVRIN_REGISTRY_ROW)};                   \
    static constexpr TypeRegistration entry = entity<NS::NAME>(                            \
        #NS "::" #NAME, rows, optionsOf<NS::NAME>(DOVRIN_IF_GIVEN(FACTORY, true, false))); \
  };

// The module's types[], in list order; a nested enumeration is its owner's.
#define DOVRIN_REGISTRY_TYPES(TYPES) TYPES(DOVRIN_REGISTRY_TYPES_ROW)
#define DOVRIN_REGISTRY_TYPES_ROW(KIND, ...) DOVRIN_REGISTRY_TYPES_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_TYPES_ENUMERATION(NS, E) Table<NS::E>::entry,
#define DOVRIN_REGISTRY_TYPES_NESTED_ENUMERATION(NS, OWNER, E)
#define DOVRIN_REGISTRY_TYPES_VALUE(NS, NAME, ...) Table<NS::NAME>::entry,
#define DOVRIN_REGISTRY_TYPES_ENTITY(NS, NAME, ...) Table<NS::NAME>::entry,
