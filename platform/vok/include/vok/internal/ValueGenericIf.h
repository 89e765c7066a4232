// Reflective interfaces of plain values, Vok::ValueGenericIf<T>, and the type object that
// hands them out, Vok::ValueType<T>: written once for the framework's built-in values and for
// the value types of the sibling libraries.
//
// An interface holds its own copy of the value and observes nothing. It answers to the type
// object that made it, given at creation: voidPtrIs accepts that object alone and refuses
// every other, and an interface made with no type object, with the type refusal naming
// ValueText<T>::shortName().
//
// Each T supplies Vok::ValueText<T>, visible where ValueGenericIf<T> is instantiated:
//   static char const* shortName();             // the name in the type refusal
//   static String8 strRep(T const& value);      // the interface's text of the value
// The library that owns T instantiates both templates for it once, in its own source.
//
// Internal to the stand-in (vok/internal/): libDovrin never includes it; the sibling
// libraries' sources and the stand-in's own tests do.
#pragma once

#include <vok/GenericIf.h>
#include <vok/VokType.h>

namespace Vok {

template <class T>
struct ValueText;

template <class T>
class VOK_EXPORT ValueGenericIf : public GenericIf {
 public:
  ValueGenericIf(T const& value, bool readOnly, VokType const* type);
  ~ValueGenericIf() override;
  // A counted reference to a new interface, notification switched on.
  static Ptr<ValueGenericIf> genericIfIs(T const& value, bool readOnly, VokType const* type);

  VokType const* type() const override;
  void const* voidPtrIs(Ptr<VokType const> const& t) const override;
  String8 strRep() const override;
  using GenericIf::clone;
  Ptr<GenericIf> clone() override;

  T const& value() const { return value_; }
  // Replaces the held copy, whatever the read-only flag.
  void valIs(T const& v) { value_ = v; }
  static char const* shortName();

 private:
  T value_;
  VokType const* type_;
};

// A value type's type object: genericIf(value, readOnly) wraps a copy of *value, of T() when
// value is null. Every other operation is the base's.
template <class T>
class VOK_EXPORT ValueType : public VokType {
 public:
  explicit ValueType(Name name) : VokType(std::move(name)) {}
  ~ValueType() override;
  using VokType::genericIf;
  Ptr<GenericIf> genericIf(void const* value, bool readOnly) const override;
};

template <class T>
ValueGenericIf<T>::ValueGenericIf(T const& value, bool readOnly, VokType const* type)
    : GenericIf(readOnly), value_(value), type_(type) {}

template <class T>
ValueGenericIf<T>::~ValueGenericIf() = default;

template <class T>
Ptr<ValueGenericIf<T>> ValueGenericIf<T>::genericIfIs(T const& value, bool readOnly,
                                                      VokType const* type) {
  Ptr<ValueGenericIf> r = adoptCreated(new ValueGenericIf(value, readOnly, type));
  r->hasNotificationActiveIs(true);
  return r;
}

template <class T>
VokType const* ValueGenericIf<T>::type() const {
  return type_;
}

template <class T>
void const* ValueGenericIf<T>::voidPtrIs(Ptr<VokType const> const& t) const {
  if (!type_ || t.ptr() != type_) throwTypeException(shortName());
  return &value_;
}

template <class T>
String8 ValueGenericIf<T>::strRep() const {
  return ValueText<T>::strRep(value_);
}

template <class T>
Ptr<GenericIf> ValueGenericIf<T>::clone() {
  return genericIfIs(value_, readOnly(), type_);
}

template <class T>
char const* ValueGenericIf<T>::shortName() {
  return ValueText<T>::shortName();
}

template <class T>
ValueType<T>::~ValueType() = default;

template <class T>
Ptr<GenericIf> ValueType<T>::genericIf(void const* value, bool readOnly) const {
  return ValueGenericIf<T>::genericIfIs(value ? *static_cast<T const*>(value) : T(), readOnly,
                                        this);
}

}  // namespace Vok
