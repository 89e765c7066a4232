// The declarations by which every type reaches its type object: the descriptor class _Type
// nested in each entity and value type, the static accessor _fwkType() and fwkType() const
// (virtual in an entity, plain in a value type). registry/ defines all of them; an
// enumeration's accessor is declared by its enumeration macro (entity/Enumeration.h). Also the
// way from any type a row names to its type object, which registry/ and reflection/ share.
#pragma once

#include <type_traits>

#include <vok/Builtin.h>
#include <vok/Ptr.h>

namespace Vok {
class VokType;
}  // namespace Vok

namespace Dovrin {

// The descriptor of the type a row names: an enumeration's through its accessor (found by
// argument-dependent lookup, entity/Enumeration.h), a class with a type object of its own
// through X::_fwkType(), a plain type as a Vok::Builtin.
template <class T>
Vok::VokType* typeObjectOf() {
  if constexpr (std::is_enum_v<T>) {
    return typeObjectAccessor(T{})();
  } else if constexpr (requires { T::_fwkType(); }) {
    return T::_fwkType();
  } else {
    return Vok::Builtin<T>::_fwkType();
  }
}

// The accessor of a type's descriptor.
using Accessor = Vok::VokType* (*)();

}  // namespace Dovrin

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
