// What each row of a module's type list (entity/TypeRows.h) means to reflection:
//
//   DOVRIN_REFLECTION_DECLARATIONS(TYPES)  in the module's reflection header, in its namespace:
//                                          each enumeration's text form and reflective
//                                          interface, each value type's text form and
//                                          reflective interface
//   DOVRIN_REFLECTION_DEFINITIONS(TYPES)   the same in the module's reflection source, and
//                                          each value type's text form from its field list
//                                          (reflection/ValueText.h)
//   DOVRIN_ENTITY_GENERIC_IFS(TYPES)       in the source, outside any namespace: each entity
//                                          type's reflective interface, with the list
//                                          constructor when the row names a factory
//
#pragma once

#include "entity/TypeRows.h"
#include "reflection/TextForm.h"
#include "reflection/ValueGenericIf.h"
#include "reflection/ValueText.h"

#define DOVRIN_REFLECTION_DECLARATIONS(TYPES) \
  TYPES(DOVRIN_REFLECTION_DECLARATION_ROW) static_assert(true)
#define DOVRIN_REFLECTION_DECLARATION_ROW(KIND, ...) \
  DOVRIN_REFLECTION_DECLARATION_##KIND(__VA_ARGS__)
#define DOVRIN_REFLECTION_DECLARATION_ENUMERATION(NS, E) \
  DOVRIN_ENUMERATION_TEXT(E);                            \
  DOVRIN_ENUMERATION_GENERIC_IF(E);
#define DOVRIN_REFLECTION_DECLARATION_NESTED_ENUMERATION(NS, OWNER, E) \
  DOVRIN_NESTED_ENUMERATION_TEXT(OWNER, E);                            \
  DOVRIN_NESTED_ENUMERATION_GENERIC_IF(OWNER, E);
#define DOVRIN_REFLECTION_DECLARATION_VALUE(NS, NAME, FIELDS) \
  DOVRIN_VALUE_TEXT(NAME);                                    \
  DOVRIN_VALUE_GENERIC_IF(NAME, FIELDS);
#define DOVRIN_REFLECTION_DECLARATION_ENTITY(...)

#define DOVRIN_REFLECTION_DEFINITIONS(TYPES) \
  TYPES(DOVRIN_REFLECTION_DEFINITION_ROW) static_assert(true)
#define DOVRIN_REFLECTION_DEFINITION_ROW(KIND, ...) DOVRIN_REFLECTION_DEFINITION_##KIND(__VA_ARGS__)
#define DOVRIN_REFLECTION_DEFINITION_ENUMERATION(NS, E) \
  DOVRIN_ENUMERATION_TEXT_DEFINITIONS(E)                \
  DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(E)
#define DOVRIN_REFLECTION_DEFINITION_NESTED_ENUMERATION(NS, OWNER, E) \
  DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(OWNER, E)                \
  DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(OWNER, E)
#define DOVRIN_REFLECTION_DEFINITION_VALUE(NS, NAME, FIELDS) \
  DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(NAME)                  \
  DOVRIN_VALUE_TEXT_DEFINITIONS(NS, NAME)
#define DOVRIN_REFLECTION_DEFINITION_ENTITY(...)

#define DOVRIN_ENTITY_GENERIC_IFS(TYPES) TYPES(DOVRIN_ENTITY_GENERIC_IF_ROW) static_assert(true)
#define DOVRIN_ENTITY_GENERIC_IF_ROW(KIND, ...) DOVRIN_ENTITY_GENERIC_IF_##KIND(__VA_ARGS__)
#define DOVRIN_ENTITY_GENERIC_IF_ENUMERATION(...)
#define DOVRIN_ENTITY_GENERIC_IF_NESTED_ENUMERATION(...)
#define DOVRIN_ENTITY_GENERIC_IF_VALUE(...)
#define DOVRIN_ENTITY_GENERIC_IF_ENTITY(NS, NAME, ATTRIBUTES, FACTORY, ...) \
  DOVRIN_APPLY_TYPE_ROW(                                                    \
      DOVRIN_ENTITY_GENERIC_IF, NS::NAME,                                   \
      ATTRIBUTES DOVRIN_IF_GIVEN(FACTORY, DOVRIN_KEEP, DOVRIN_DROP)(, NS::FACTORY));
