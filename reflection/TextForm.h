// The text form of the library's values, written once: the printers and readers of every
// enumeration, built on its one list of enumerators (Dovrin::enumerators<E>), and the pieces
// the value types' printers and parse constructors share. The numbers, strings and entity
// references inside are the framework's (vok/TextForm.h).
//
// An enumeration gets its text form from two lines, one in its module's reflection header,
// in the enumeration's namespace (the enclosing namespace of the class for a nested one):
//
//   DOVRIN_ENUMERATION_TEXT(RekeyUnit);
//   DOVRIN_NESTED_ENUMERATION_TEXT(CoredumpControlConfig, CoredumpConfigEnum);
//
// and one in its module's reflection source, in the same namespace:
//
//   DOVRIN_ENUMERATION_TEXT_DEFINITIONS(RekeyUnit)
//   DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(CoredumpControlConfig, CoredumpConfigEnum)
//
// which give stringValue, valueToStrep, operator<<, sequenceToValue and the lookup by name
// XInstance(Vok::String8). A value without a name prints in the fallback form "E(%d)" (with
// the enclosing class, "X::E(%d)"), signed; a name the list lacks is refused with the short
// name "E" as the whole text.
#pragma once

#include <cstddef>
#include <ostream>

#include <vok/TextForm.h>

#include "entity/Enumeration.h"

namespace Dovrin {

using TextIt = Vok::String8::IteratorConst;

// What an enumeration's text form needs beyond its enumerators' names.
struct EnumerationText {
  char const* qualifiedName;  // the fallback form's prefix
  char const* shortName;      // the refusal text
};

template <class E>
Vok::String8 enumerationStringValue(E v) {
  auto const& names = enumerators<E>;
  auto const n = static_cast<unsigned int>(v);
  if (n < names.size()) return Vok::String8(names[n]);
  return Vok::format("%s(%d)", enumerationText(E{}).qualifiedName, static_cast<int>(v));
}

// Quoted literally: names need no escapes, and the fallback form is not meant to read back.
template <class E>
Vok::String8 enumerationValueToStrep(E v) {
  return Vok::String8("'") + enumerationStringValue(v) + "'";
}

// Byte for byte, case included; the first equal name wins.
template <class E>
E enumerationNamed(Vok::String8 const& name) {
  auto const& names = enumerators<E>;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name.view() == names[i]) return static_cast<E>(i);
  }
  Vok::throwRangeException(enumerationText(E{}).shortName);
}

// The stream operators write the bytes alone: no width, no fill, no terminator.
inline std::ostream& writeText(std::ostream& os, Vok::String8 const& text) {
  return os.write(text.charPtr(), static_cast<std::streamsize>(text.length()));
}

}  // namespace Dovrin

#define DOVRIN_ENUMERATION_TEXT_(TYPE, SHORT, QUALIFIED)                                 \
  constexpr Dovrin::EnumerationText enumerationText(TYPE) { return {QUALIFIED, SHORT}; } \
  DOVRIN_EXPORT Vok::String8 stringValue(TYPE v);                                        \
  DOVRIN_EXPORT Vok::String8 valueToStrep(TYPE const& v);                                \
  DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, TYPE const& v);               \
  DOVRIN_EXPORT TYPE sequenceToValue(Vok::String8::IteratorConst& it,                    \
                                     Vok::String8::IteratorConst const& end, TYPE* tag)

#define DOVRIN_ENUMERATION_TEXT(E) DOVRIN_ENUMERATION_TEXT_(E, #E, #E)
#define DOVRIN_NESTED_ENUMERATION_TEXT(X, E) DOVRIN_ENUMERATION_TEXT_(X::E, #E, #X "::" #E)

#define DOVRIN_ENUMERATION_TEXT_DEFINITIONS_(TYPE, INSTANCE)                                    \
  TYPE INSTANCE(Vok::String8 name) { return Dovrin::enumerationNamed<TYPE>(name); }             \
  Vok::String8 stringValue(TYPE v) { return Dovrin::enumerationStringValue(v); }                \
  Vok::String8 valueToStrep(TYPE const& v) { return Dovrin::enumerationValueToStrep(v); }       \
  std::ostream& operator<<(std::ostream& os, TYPE const& v) {                                   \
    return Dovrin::writeText(os, stringValue(v));                                               \
  }                                                                                             \
  TYPE sequenceToValue(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end, \
                       TYPE*) {                                                                 \
    return INSTANCE(Vok::sequenceToValue(it, end, static_cast<Vok::String8*>(nullptr)));        \
  }

#define DOVRIN_ENUMERATION_TEXT_DEFINITIONS(E) DOVRIN_ENUMERATION_TEXT_DEFINITIONS_(E, E##Instance)
#define DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(X, E) \
  DOVRIN_ENUMERATION_TEXT_DEFINITIONS_(X::E, X::E##Instance)
