// Enumerations, each from one list of its enumerators: the enum class, its name table and the
// range check behind its XInstance(unsigned int).
//
//   #define DOVRIN_SSH_REKEY_UNIT_ENUMERATORS(ENUMERATOR)
//     ENUMERATOR(kbytes) ENUMERATOR(mbytes) ENUMERATOR(gbytes)
//   DOVRIN_ENUMERATION(RekeyUnit, DOVRIN_SSH_REKEY_UNIT_ENUMERATORS);
//
// declares RekeyUnit, enumeratorNames(RekeyUnit), RekeyUnitInstance(unsigned int) and the
// type-object accessor _fwkType_RekeyUnit() (defined by registry/); the module's source
// defines the check with DOVRIN_ENUMERATION_INSTANCE(RekeyUnit). In a public
// section of an entity class, DOVRIN_NESTED_ENUMERATION and, in the source,
// DOVRIN_NESTED_ENUMERATION_INSTANCE(X, E) do the same, the refusal naming the class too.
// Both also declare the lookup by name, RekeyUnitInstance(Vok::String8), and the nested one
// the reflective interface class E_GenericIf_; reflection/ defines them. Both give
// enumerationInstance(E, unsigned int), found by argument-dependent lookup, which calls
// XInstance(unsigned int) for code that knows the enumeration only by its type, and
// typeObjectAccessor(E), the same lookup's way to the accessor.
#pragma once

#include <array>
#include <string_view>

#include <vok/Exception.h>

#include "entity/Export.h"

namespace Vok {
class VokType;
}  // namespace Vok

namespace Dovrin {

// The enumerators' names, in value order (found by argument-dependent lookup).
template <class E>
inline constexpr auto enumerators = enumeratorNames(E{});

template <class E>
inline constexpr E lastEnumerator = static_cast<E>(enumerators<E>.size() - 1);

// Enumerators run from 0 to the last without gaps; any other number is refused with the
// enumeration's name as the whole text.
template <class E>
E enumInstance(unsigned int v, char const* name) {
  if (v > static_cast<unsigned int>(lastEnumerator<E>)) Vok::throwRangeException(name);
  return static_cast<E>(v);
}

}  // namespace Dovrin

#define DOVRIN_ENUMERATOR(NAME) NAME,
#define DOVRIN_ENUMERATOR_NAME(NAME) std::string_view(#NAME),

#define DOVRIN_ENUMERATION(E, E_ENUMERATORS)                                                      \
  enum class E : int { E_ENUMERATORS(DOVRIN_ENUMERATOR) };                                        \
  DOVRIN_EXPORT E E##Instance(Vok::String8 name);                                                 \
  constexpr auto enumeratorNames(E) { return std::array{E_ENUMERATORS(DOVRIN_ENUMERATOR_NAME)}; } \
  DOVRIN_EXPORT Vok::VokType* _fwkType_##E();                                                     \
  constexpr auto typeObjectAccessor(E) { return &_fwkType_##E; }                                  \
  DOVRIN_EXPORT E E##Instance(unsigned int v);                                                    \
  inline E enumerationInstance(E, unsigned int v) { return E##Instance(v); }                      \
  static_assert(true)

#define DOVRIN_NESTED_ENUMERATION(E, E_ENUMERATORS)                          \
  enum class E : int { E_ENUMERATORS(DOVRIN_ENUMERATOR) };                   \
  class __attribute__((visibility("hidden"))) E##_GenericIf_;                \
  static E E##Instance(Vok::String8 name);                                   \
  friend constexpr auto enumeratorNames(E) {                                 \
    return std::array{E_ENUMERATORS(DOVRIN_ENUMERATOR_NAME)};                \
  }                                                                          \
  static Vok::VokType* _fwkType_##E();                                       \
  friend constexpr auto typeObjectAccessor(E) { return &_fwkType_##E; }      \
  static E E##Instance(unsigned int v);                                      \
  friend E enumerationInstance(E, unsigned int v) { return E##Instance(v); } \
  static_assert(true)

#define DOVRIN_ENUMERATION_INSTANCE(E) \
  E E##Instance(unsigned int v) { return Dovrin::enumInstance<E>(v, #E); }
#define DOVRIN_NESTED_ENUMERATION_INSTANCE(X, E) \
  X::E X::E##Instance(unsigned int v) { return Dovrin::enumInstance<E>(v, #X "::" #E); }
