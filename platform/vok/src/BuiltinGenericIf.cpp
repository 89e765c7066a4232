// Reflective interfaces of the built-in values.
#include <vok/BuiltinGenericIf.h>

#include <vok/TextForm.h>

namespace Vok {

template <class T>
BuiltinGenericIf<T>::BuiltinGenericIf(T const& value, bool readOnly, VokType const* type)
    : GenericIf(readOnly), value_(value), type_(type) {}

template <class T>
BuiltinGenericIf<T>::~BuiltinGenericIf() = default;

template <class T>
Ptr<BuiltinGenericIf<T>> BuiltinGenericIf<T>::genericIfIs(T const& value, bool readOnly,
                                                          VokType const* type) {
  Ptr<BuiltinGenericIf> r = adoptCreated(new BuiltinGenericIf(value, readOnly, type));
  r->hasNotificationActiveIs(true);
  return r;
}

template <class T>
VokType const* BuiltinGenericIf<T>::type() const {
  return type_;
}

template <class T>
void const* BuiltinGenericIf<T>::voidPtrIs(Ptr<VokType const> const& t) const {
  if (!type_ || t.ptr() != type_) throwTypeException(shortName());
  return &value_;
}

template <class T>
String8 BuiltinGenericIf<T>::strRep() const {
  if constexpr (std::is_same_v<T, bool>) {
    return String8(value_ ? "true" : "false");
  } else if constexpr (std::is_same_v<T, double>) {
    return valueToStrep(value_);
  } else if constexpr (std::is_integral_v<T>) {
    return valueToStrep(static_cast<unsigned long long>(value_));
  } else {
    return valueToStrep(static_cast<String8 const&>(value_));
  }
}

template <class T>
Ptr<GenericIf> BuiltinGenericIf<T>::clone() {
  return genericIfIs(value_, readOnly(), type_);
}

template <class T>
char const* BuiltinGenericIf<T>::shortName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
  if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
  if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
  if constexpr (std::is_same_v<T, double>) return "double";
  if constexpr (std::is_same_v<T, Name>) return "Name";
  if constexpr (std::is_same_v<T, String8>) return "String8";
}

template class BuiltinGenericIf<bool>;
template class BuiltinGenericIf<unsigned char>;
template class BuiltinGenericIf<unsigned short>;
template class BuiltinGenericIf<unsigned int>;
template class BuiltinGenericIf<double>;
template class BuiltinGenericIf<String8>;
template class BuiltinGenericIf<Name>;

}  // namespace Vok
