// Reflective interfaces of the built-in values.
#include <vok/BuiltinGenericIf.h>

#include <vok/TextForm.h>

namespace Vok {

template <BuiltinValue T>
char const* ValueText<T>::shortName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
  if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
  if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
  if constexpr (std::is_same_v<T, double>) return "double";
  if constexpr (std::is_same_v<T, Name>) return "Name";
  if constexpr (std::is_same_v<T, String8>) return "String8";
}

template <BuiltinValue T>
String8 ValueText<T>::strRep(T const& value) {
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

template struct ValueText<bool>;
template struct ValueText<unsigned char>;
template struct ValueText<unsigned short>;
template struct ValueText<unsigned int>;
template struct ValueText<double>;
template struct ValueText<String8>;
template struct ValueText<Name>;

template class ValueGenericIf<bool>;
template class ValueGenericIf<unsigned char>;
template class ValueGenericIf<unsigned short>;
template class ValueGenericIf<unsigned int>;
template class ValueGenericIf<double>;
template class ValueGenericIf<String8>;
template class ValueGenericIf<Name>;

}  // namespace Vok
