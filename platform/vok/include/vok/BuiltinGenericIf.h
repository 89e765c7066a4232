// Reflective interfaces of the framework's built-in values, Vok::BuiltinGenericIf<T>, for
// bool, unsigned char, unsigned short, unsigned int, double, Vok::String8 and Vok::Name.
//
// Like every value interface it holds its own copy of the value and observes nothing. It
// answers to the type object that made it, given at creation (a built-in type object passes
// itself): voidPtrIs accepts that object alone and refuses every other, and an interface made
// with no type object, with the type refusal naming T ("bool", "unsigned char", ...,
// "String8", "Name"). strRep is the framework's text of the value; a bool is true or false.
#pragma once

#include <vok/GenericIf.h>

namespace Vok {

template <class T>
class VOK_EXPORT BuiltinGenericIf : public GenericIf {
 public:
  BuiltinGenericIf(T const& value, bool readOnly, VokType const* type);
  ~BuiltinGenericIf() override;
  // A counted reference to a new interface, notification switched on.
  static Ptr<BuiltinGenericIf> genericIfIs(T const& value, bool readOnly, VokType const* type);

  VokType const* type() const override;
  void const* voidPtrIs(Ptr<VokType const> const& t) const override;
  String8 strRep() const override;
  using GenericIf::clone;
  Ptr<GenericIf> clone() override;

  T const& value() const { return value_; }
  // Replaces the held copy, whatever the read-only flag.
  void valIs(T const& v) { value_ = v; }
  // The name of T in the type refusal.
  static char const* shortName();

 private:
  T value_;
  VokType const* type_;
};

extern template class BuiltinGenericIf<bool>;
extern template class BuiltinGenericIf<unsigned char>;
extern template class BuiltinGenericIf<unsigned short>;
extern template class BuiltinGenericIf<unsigned int>;
extern template class BuiltinGenericIf<double>;
extern template class BuiltinGenericIf<String8>;
extern template class BuiltinGenericIf<Name>;

}  // namespace Vok
