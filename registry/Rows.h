// What each row kind of an entity's attribute list (entity/Attributes.h) registers as: the
// expansion of the list into the entity's own registration rows, in list order.
//
//   inline constexpr AttrRow netConfigRows[] = {
//       DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES(DOVRIN_REGISTRY_ROW)};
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
#pragma once

#include "entity/BoundedNumber.h"
#include "registry/TypeObjects.h"

namespace Dovrin::registry {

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

#define DOVRIN_REGISTRY_ROW(KIND, ...) DOVRIN_REGISTRY_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_AS(KIND, TYPE, ID, NAME) \
  Dovrin::registry::row<TYPE>(Dovrin::registry::RegKind::KIND, #NAME, ID),

#define DOVRIN_REGISTRY_SCALAR(ID, NAME, CALLBACK, TYPE, DEFAULT, ...) \
  DOVRIN_REGISTRY_AS(settable, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_CHECKED(ID, NAME, CALLBACK, TYPE, DEFAULT, CHECK, ...) \
  DOVRIN_REGISTRY_AS(settable, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_VIRTUAL(ID, NAME, CALLBACK, TYPE, DEFAULT, ...) \
  DOVRIN_REGISTRY_AS(virtualSetter, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_CONSTANT(ID, NAME, CALLBACK, TYPE, VALUE, ...) \
  DOVRIN_REGISTRY_AS(constant, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_TEXT_CONSTANT(ID, NAME, CALLBACK, TEXT, ...) \
  DOVRIN_REGISTRY_AS(constant, Vok::String8, ID, NAME)
#define DOVRIN_REGISTRY_BUILT_CONSTANT(ID, NAME, CALLBACK, ...) \
  DOVRIN_REGISTRY_AS(constant, Vok::String8, ID, NAME)
#define DOVRIN_REGISTRY_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...)                              \
  Dovrin::registry::keyedRow<KEY, VALUE>(Dovrin::registry::RegKind::keyedCollection, #NAME, ID, \
                                         DOVRIN_FLAGS(__VA_ARGS__)),
#define DOVRIN_REGISTRY_CHILDREN(ID, NAME, CALLBACK, KEY, CHILD, ...) \
  DOVRIN_REGISTRY_AS(childCollection, CHILD, ID, NAME)
#define DOVRIN_REGISTRY_CHILD(ID, NAME, CALLBACK, CHILD, ...) \
  DOVRIN_REGISTRY_AS(singleChild, CHILD, ID, NAME)
#define DOVRIN_REGISTRY_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...)                           \
  Dovrin::registry::keyedRow<INDEX, VALUE>(Dovrin::registry::RegKind::indexedQueue, #NAME, ID, \
                                           DOVRIN_FLAGS(__VA_ARGS__)),
#define DOVRIN_REGISTRY_QUEUE_METADATA(ID, NAME, CALLBACK, RECORD, ...)

// What each kind of a value type's field list (entity/Attributes.h) registers as; the whole
// value's equality is no attribute.
#define DOVRIN_REGISTRY_FIELD(KIND, ...) DOVRIN_REGISTRY_FIELD_##KIND(__VA_ARGS__)
#define DOVRIN_REGISTRY_FIELD_FIELD(ID, NAME, TYPE, ...) \
  DOVRIN_REGISTRY_AS(constructorField, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_SETTABLE(ID, NAME, TYPE, ...) \
  DOVRIN_REGISTRY_AS(settableField, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_HASH(ID, NAME, TYPE) DOVRIN_REGISTRY_AS(hashConstant, TYPE, ID, NAME)
#define DOVRIN_REGISTRY_FIELD_CONSTANT(ID, NAME, TYPE) DOVRIN_REGISTRY_AS(constant, TYPE, ID, NAME)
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
  TypeRegistration t =
      head(fullName, TypeKind::enumeration, EnumerationAccessor<E>::value, sizeof(E));
  t.enumerators = Dovrin::enumerators<E>;
  t.valueAttribute = true;
  return t;
}

}  // namespace Dovrin::registry

// A table entry named NAME for the type X, whose spelling is its full name: an entity with its
// rows from its list X_ATTRIBUTES (and EntityOptions after them), a value type with its rows
// and constructor arguments from its field list X_FIELDS, an enumeration, or an enumeration
// nested in an entity (and NAME##Nested, the entity's nested types).
#define DOVRIN_REGISTRY_ENTITY(NAME, X, X_ATTRIBUTES, ...)                     \
  inline constexpr AttrRow NAME##Rows[] = {X_ATTRIBUTES(DOVRIN_REGISTRY_ROW)}; \
  inline constexpr TypeRegistration NAME =                                     \
      entity<X>(#X, NAME##Rows __VA_OPT__(, EntityOptions{__VA_ARGS__}))
#define DOVRIN_REGISTRY_VALUE(NAME, X, X_FIELDS)                                         \
  inline constexpr AttrRow NAME##Rows[] = {X_FIELDS(DOVRIN_REGISTRY_FIELD)};             \
  inline constexpr ConstructorArg NAME##Args[] = {X_FIELDS(DOVRIN_REGISTRY_ARGUMENT){}}; \
  inline constexpr TypeRegistration NAME = value<X>(#X, NAME##Rows, NAME##Args)
#define DOVRIN_REGISTRY_ENUMERATION(NAME, E) \
  inline constexpr TypeRegistration NAME = enumeration<E>(#E)
#define DOVRIN_REGISTRY_NESTED_ENUMERATION(NAME, E)            \
  inline constexpr TypeRegistration NAME = enumeration<E>(#E); \
  inline constexpr TypeRegistration NAME##Nested[] = {NAME}
