// What a row of a module's type list is, and how entity/ expands the list. A module's
// enumerations, value types and entity types are one list macro in its header, in
// registration order; every subsystem and every typed test suite expands it, so a new type is
// its own list, its class and one row here:
//
//   KIND                 columns                                     what it is
//   ENUMERATION          NS, E                                       the enumeration NS::E
//   NESTED_ENUMERATION   NS, OWNER, E                                NS::OWNER::E, registered
//                                                                    with OWNER, whose row follows
//   VALUE                NS, NAME, FIELDS                            the value type NS::NAME
//   ENTITY               NS, NAME, ATTRIBUTES, FACTORY, flags...     the entity type NS::NAME
//
// An entity row's FACTORY is the name of its factory in NS, declared and defined from the row;
// an empty column gives none (and then no list constructor). Its flags (entityFlag) follow:
// keyedChild gives the type the link by which its owner's collection chains it and the
// registry entry's keyed-child mark; madeByConfigIs makes the factory and the creation by
// name go through the class's own static ConfigIs. For example:
//
//   #define DOVRIN_TELNET_TYPES(TYPE)
//     TYPE(ENTITY, Mgmt::Telnet, VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES, vrfConfigFactory,
//     keyedChild) TYPE(ENTITY, Mgmt::Telnet, Config,    DOVRIN_TELNET_CONFIG_ATTRIBUTES,
//     configFactory)
//
// In the module header, DOVRIN_MODULE_TYPE_DECLARATIONS(TYPES) before the classes declares the
// entity classes and their flags; DOVRIN_MODULE_FACTORY_DECLARATIONS(TYPES) after them, in the
// namespace, the factories; DOVRIN_MODULE_DEFINITIONS(TYPES), in the module's source in the
// namespace, the out-of-line members, the enumerations' range checks and the factories.
#pragma once

#include <cstdint>
#include <utility>

#include <vok/Ptr.h>
#include <vok/String.h>

#include "entity/Attributes.h"
#include "entity/Factory.h"

namespace Dovrin {

// The flags of an entity type's row, as data.
namespace entityFlag {
inline constexpr std::uint8_t keyedChild = 1;
inline constexpr std::uint8_t madeByConfigIs = 2;
}  // namespace entityFlag

// The flags of X's type row; none for a type that is no row (a test's own entity type).
template <class X>
inline constexpr std::uint8_t entityFlags = 0;

template <class X>
inline constexpr bool keyedChild = (entityFlags<X> & entityFlag::keyedChild) != 0;

// What a type that is no keyed child holds in place of the link: nothing.
struct NoChildLink {};

// The factory of an entity type: through its ConfigIs when its row says so, else the
// constructor.
template <class X>
Vok::Ptr<X> factoryMade(Vok::Name name) {
  if constexpr ((entityFlags<X> & entityFlag::madeByConfigIs) != 0) {
    return X::ConfigIs(std::move(name));
  } else {
    return newEntity<X>(std::move(name));
  }
}

}  // namespace Dovrin

// The flags word of a type row's trailing columns, any number of them in any order.
#define DOVRIN_ENTITY_FLAGS(...) \
  static_cast<std::uint8_t>(0u DOVRIN_FOR_EACH_WITH(DOVRIN_ENTITY_FLAG, ~, __VA_ARGS__))
#define DOVRIN_ENTITY_FLAG(X, FLAG) | Dovrin::entityFlag::FLAG

// GIVEN when the column A holds anything, else NONE.
#define DOVRIN_IF_GIVEN(A, GIVEN, NONE) DOVRIN_IF_GIVEN_I(GIVEN, NONE, A)
#define DOVRIN_IF_GIVEN_I(GIVEN, NONE, ...) DOVRIN_SECOND(__VA_OPT__(, ) GIVEN, NONE, ~)
#define DOVRIN_SECOND(A, B, ...) B
#define DOVRIN_KEEP(...) __VA_ARGS__
#define DOVRIN_DROP(...)

// MACRO(...) with the commas its arguments gave; apart from DOVRIN_APPLY, which the rows use.
#define DOVRIN_APPLY_TYPE_ROW(MACRO, ...) MACRO(__VA_ARGS__)

// MACRO(X, ATTRIBUTES) for an entity row, nothing for any other:
//   #define MY_ROW(KIND, ...) DOVRIN_ON_ENTITY(MY_MACRO, KIND, __VA_ARGS__)
#define DOVRIN_ON_ENTITY(MACRO, KIND, ...) DOVRIN_ON_ENTITY_##KIND(MACRO, __VA_ARGS__)
#define DOVRIN_ON_ENTITY_ENTITY(MACRO, NS, NAME, ATTRIBUTES, ...) MACRO(NS::NAME, ATTRIBUTES)
#define DOVRIN_ON_ENTITY_VALUE(...)
#define DOVRIN_ON_ENTITY_ENUMERATION(...)
#define DOVRIN_ON_ENTITY_NESTED_ENUMERATION(...)

// Before the classes, outside any namespace: each entity class declared, its flags set.
#define DOVRIN_MODULE_TYPE_DECLARATIONS(TYPES) TYPES(DOVRIN_TYPE_DECLARATION_ROW)
#define DOVRIN_TYPE_DECLARATION_ROW(KIND, ...) DOVRIN_TYPE_DECLARATION_##KIND(__VA_ARGS__)
#define DOVRIN_TYPE_DECLARATION_ENUMERATION(...)
#define DOVRIN_TYPE_DECLARATION_NESTED_ENUMERATION(...)
#define DOVRIN_TYPE_DECLARATION_VALUE(...)
#define DOVRIN_TYPE_DECLARATION_ENTITY(NS, NAME, ATTRIBUTES, FACTORY, ...)                \
  namespace NS {                                                                          \
  class NAME;                                                                             \
  }                                                                                       \
  namespace Dovrin {                                                                      \
  template <>                                                                             \
  inline constexpr std::uint8_t entityFlags<NS::NAME> = DOVRIN_ENTITY_FLAGS(__VA_ARGS__); \
  }

// After the classes, in the module's namespace: the factories.
#define DOVRIN_MODULE_FACTORY_DECLARATIONS(TYPES) TYPES(DOVRIN_FACTORY_DECLARATION_ROW)
#define DOVRIN_FACTORY_DECLARATION_ROW(KIND, ...) DOVRIN_FACTORY_DECLARATION_##KIND(__VA_ARGS__)
#define DOVRIN_FACTORY_DECLARATION_ENUMERATION(...)
#define DOVRIN_FACTORY_DECLARATION_NESTED_ENUMERATION(...)
#define DOVRIN_FACTORY_DECLARATION_VALUE(...)
#define DOVRIN_FACTORY_DECLARATION_ENTITY(NS, NAME, ATTRIBUTES, FACTORY, ...) \
  DOVRIN_IF_GIVEN(FACTORY, DOVRIN_KEEP, DOVRIN_DROP)                          \
  (DOVRIN_EXPORT Vok::Ptr<NAME> FACTORY(Vok::Name name);)

// In the module's source, in its namespace.
#define DOVRIN_MODULE_DEFINITIONS(TYPES) TYPES(DOVRIN_DEFINITION_ROW) static_assert(true)
#define DOVRIN_DEFINITION_ROW(KIND, ...) DOVRIN_DEFINITION_##KIND(__VA_ARGS__)
#define DOVRIN_DEFINITION_ENUMERATION(NS, E) DOVRIN_ENUMERATION_INSTANCE(E)
#define DOVRIN_DEFINITION_NESTED_ENUMERATION(NS, OWNER, E) \
  DOVRIN_NESTED_ENUMERATION_INSTANCE(OWNER, E)
#define DOVRIN_DEFINITION_VALUE(...)
#define DOVRIN_DEFINITION_ENTITY(NS, NAME, ATTRIBUTES, FACTORY, ...) \
  DOVRIN_ENTITY_DEFINITIONS(NAME, ATTRIBUTES);                       \
  DOVRIN_IF_GIVEN(FACTORY, DOVRIN_KEEP, DOVRIN_DROP)                 \
  (Vok::Ptr<NAME> FACTORY(Vok::Name name) { return Dovrin::factoryMade<NAME>(std::move(name)); })
