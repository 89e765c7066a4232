// The text form of the value types, written once from their field lists (entity/Attributes.h):
// a type of one field is that field's text alone (a bounded number its number, range-checked
// whole as read), a type of several fields the record
//   Value('Mgmt::Ssh::KnownHost', ** {'host': 'h', 'type': 'rsa', 'publicKey': 'k'})
// whose reader takes the keys in any order, the last of a key winning, and a field that no key
// names keeps the value of a default-made value.
//
// A value row of a module's type list declares its type's text (DOVRIN_VALUE_TEXT) and defines
// it in the type's namespace NS (reflection/TypeRows.h) through
//
//   DOVRIN_VALUE_TEXT_DEFINITIONS(Mgmt::Ssh, KnownHost)
//
// which gives valueToStrep, operator<< and the parse constructor X(it, end).
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <vok/TextForm.h>

#include "entity/BoundedNumber.h"
#include "entity/ValueFields.h"
#include "reflection/TextForm.h"

namespace Dovrin {

// A field's text: the framework's for numbers and strings, the module's for enumerations.
template <class T>
Vok::String8 fieldText(T const& v) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    return Vok::valueToStrep(static_cast<unsigned long long>(v));
  } else {
    using Vok::valueToStrep;
    return valueToStrep(v);
  }
}

template <class X, class... F>
Vok::String8 valueText(X const& v, char const* fullName, std::tuple<F...> const& fields) {
  if constexpr (sizeof...(F) == 1) {
    return fieldText(std::invoke(std::get<0>(fields).get, v));
  } else {
    Vok::String8 r = Vok::String8("Value('") + fullName + "', ** {";
    char const* separator = "";
    std::apply(
        [&](auto const&... f) {
          ((r = r + separator + "'" + f.name + "': " + fieldText(std::invoke(f.get, v)),
            separator = ", "),
           ...);
        },
        fields);
    return r + "})";
  }
}

// The one field of a single-field type, read as the value of the key its name gives.
template <class X, class F>
X readSingleField(TextIt& it, TextIt const& end, F const& f) {
  if constexpr (BoundedNumberType<X>) {
    long long const n =
        Vok::deserializeAttr(it, end, static_cast<long long*>(nullptr), Vok::String8(f.name));
    return X(X::checked(n));
  } else {
    using T = FieldType<X, F>;
    return X(Vok::deserializeAttr(it, end, static_cast<T*>(nullptr), Vok::String8(f.name)));
  }
}

// Each literal begins with a blank, so white space may stand before it, or nothing.
template <class X, class... F>
X readRecord(TextIt& it, TextIt const& end, char const* fullName, char const* shortName,
             std::tuple<F...> const& fields) {
  Vok::String8 const quotedName = Vok::String8(" '") + fullName + "'";
  for (char const* opening : {" Value", " (", quotedName.charPtr(), " ,", " **", " {"}) {
    Vok::needString(it, end, opening);
  }
  X const made{};
  std::tuple<FieldType<X, F>...> values =
      std::apply([&](auto const&... f) { return std::tuple{std::invoke(f.get, made)...}; }, fields);
  bool known = false;
  Vok::String8 key;
  auto readKey = [&]<std::size_t I>() {
    if (known || !(key == std::get<I>(fields).name)) return;
    using T = std::tuple_element_t<I, decltype(values)>;
    std::get<I>(values) = Vok::deserializeAttr(it, end, static_cast<T*>(nullptr), key);
    known = true;
  };
  for (bool first = true;; first = false) {
    Vok::needString(it, end, " ");
    if (it.position() >= end.position() || it.eot()) {
      Vok::throwRangeException(Vok::String8("premature end of value type ") + shortName);
    }
    if (*it == '}') {
      Vok::needString(it, end, "} ");
      Vok::needString(it, end, ") ");
      return std::make_from_tuple<X>(std::move(values));
    }
    if (!first) Vok::needString(it, end, ", ");
    key = Vok::sequenceToValue(it, end, static_cast<Vok::String8*>(nullptr));
    Vok::needString(it, end, " : ");
    known = false;
    [&]<std::size_t... I>(std::index_sequence<I...>) { (readKey.template operator()<I>(), ...); }
    (std::index_sequence_for<F...>{});
    if (!known)
      Vok::throwRangeException(Vok::String8(shortName) + " has no such attribute: " + key);
  }
}

template <class X, class... F>
X readValue(TextIt& it, TextIt const& end, char const* fullName, char const* shortName,
            std::tuple<F...> const& fields) {
  if constexpr (sizeof...(F) == 1) {
    return readSingleField<X>(it, end, std::get<0>(fields));
  } else {
    return readRecord<X>(it, end, fullName, shortName, fields);
  }
}

}  // namespace Dovrin

// The declarations of what DOVRIN_VALUE_TEXT_DEFINITIONS defines, in X's namespace.
#define DOVRIN_VALUE_TEXT(X)                           \
  DOVRIN_EXPORT Vok::String8 valueToStrep(X const& v); \
  DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, X const& v)

#define DOVRIN_VALUE_TEXT_DEFINITIONS(NS, X)                       \
  Vok::String8 valueToStrep(X const& v) {                          \
    return Dovrin::valueText(v, #NS "::" #X, Dovrin::fieldsOf<X>); \
  }                                                                \
  std::ostream& operator<<(std::ostream& os, X const& v) {         \
    return Dovrin::writeText(os, valueToStrep(v));                 \
  }                                                                \
  X::X(Dovrin::TextIt& it, Dovrin::TextIt const& end)              \
      : X(Dovrin::readValue<X>(it, end, #NS "::" #X, #X, Dovrin::fieldsOf<X>)) {}
