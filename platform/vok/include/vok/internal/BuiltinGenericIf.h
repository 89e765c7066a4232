// Reflective interfaces of the framework's built-in values, Vok::BuiltinGenericIf<T>, for
// bool, unsigned char, unsigned short, unsigned int, double, Vok::String8 and Vok::Name: the
// value interfaces of vok/internal/ValueGenericIf.h on these types.
//
// A built-in type object passes itself at creation. The type refusal names T ("bool",
// "unsigned char", ..., "String8", "Name"). strRep is the framework's text of the value; a
// bool is true or false.
//
// Internal to the stand-in (vok/internal/): libDovrin never includes it; the sibling
// libraries' sources and the stand-in's own tests do.
#pragma once

#include <type_traits>

#include <vok/BuiltinTypes.h>
#include <vok/TextForm.h>
#include <vok/internal/ValueGenericIf.h>

namespace Vok {

template <class T>
concept BuiltinValue = std::is_same_v<T, bool> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, unsigned short> || std::is_same_v<T, unsigned int> ||
    std::is_same_v<T, double> || std::is_same_v<T, String8> || std::is_same_v<T, Name>;

template <BuiltinValue T>
struct ValueText<T> {
  static char const* shortName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
    if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
    if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
    if constexpr (std::is_same_v<T, double>) return "double";
    if constexpr (std::is_same_v<T, Name>) return "Name";
    if constexpr (std::is_same_v<T, String8>) return "String8";
  }
  static String8 strRep(T const& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return String8(value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, double>) {
      return valueToStrep(value);
    } else if constexpr (std::is_integral_v<T>) {
      return valueToStrep(static_cast<unsigned long long>(value));
    } else {
      return valueToStrep(static_cast<String8 const&>(value));
    }
  }
};

template <BuiltinValue T>
using BuiltinGenericIf = ValueGenericIf<T>;

#define VOK_EXTERN_VALUEGENERICIF_INSTANCE(T) extern template class ValueGenericIf<T>;
VOK_BUILTIN_VALUE_TYPES(VOK_EXTERN_VALUEGENERICIF_INSTANCE)
#undef VOK_EXTERN_VALUEGENERICIF_INSTANCE

}  // namespace Vok
