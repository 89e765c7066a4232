// The declarations by which every type reaches its type object: the descriptor class _Type
// nested in each entity and value type, the static accessor _fwkType() and fwkType() const
// (virtual in an entity, plain in a value type). registry/ defines all of them; an
// enumeration's accessor is declared by its enumeration macro (entity/Enumeration.h).
#pragma once

#include <vok/Ptr.h>

namespace Vok {
class VokType;
}  // namespace Vok

// In a public section of an entity class; leaves it public.
#define DOVRIN_ENTITY_TYPE_OBJECT_DECLARATIONS       \
  class __attribute__((visibility("hidden"))) _Type; \
  static Vok::VokType* _fwkType();                   \
  Vok::Ptr<Vok::VokType const> fwkType() const override

// In a public section of a value class; leaves it public.
#define DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS        \
  class __attribute__((visibility("hidden"))) _Type; \
  static Vok::VokType* _fwkType();                   \
  Vok::VokType* fwkType() const
