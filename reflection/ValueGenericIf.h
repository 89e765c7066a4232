// The reflective interfaces of values and enumeration values, written once: each holds its
// own copy of the value and observes nothing (no notifier, no adapter). A type's interface
// class Self derives from ValueGenericIf<Self, T> (a value type) or EnumerationGenericIf<Self,
// E> (an enumeration) and gives what differs:
//
//   static Vok::VokType const* typeObject();  // the type's accessor
//   static constexpr char const* shortName;   // the text of its refusals
//
// The notification and zombie switches are the reactor base's and the framework's: with no
// notifier they change only flags. Also here: the enumeration descriptors' two entry points.
//
// A module binds each of its types with one line in its reflection header:
//
//   DOVRIN_ENUMERATION_GENERIC_IF(KeyType);                              // Mgmt::Ssh
//   DOVRIN_NESTED_ENUMERATION_GENERIC_IF(CoredumpControlConfig, CoredumpConfigEnum);  // System
//   DOVRIN_VALUE_GENERIC_IF(ServerPort, DOVRIN_SSH_SERVER_PORT_FIELDS);   // Mgmt::Ssh
//
// (KeyType_GenericIf_ answering to _fwkType_KeyType() with "KeyType", ServerPort::GenericIf_
// to ServerPort::_fwkType() with "ServerPort", each with its factory ..._GenericIf_Is; an
// enumeration's class is ReflectiveInterface<E>) and one in its source:
// DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(KeyType), and so on.
#pragma once

#include <type_traits>

#include <vok/GenericIf.h>
#include <vok/TextForm.h>
#include <vok/VokType.h>

#include "entity/ScalarSetter.h"

namespace Dovrin {

namespace reflection {

// The id of a name that the type's registration declared in its attribute scope, reading the
// type descriptor once and the attribute found once; any other name is other()'s to answer.
template <class Other>
Vok::AttributeId declaredAttributeId(Vok::VokType const* type, Vok::String8 const& name,
                                     Other&& other) {
  Vok::Name const key(name);
  if (Vok::VokTypeAttr const* scope = type->attrScope()) {
    if (Vok::Ptr<Vok::VokAttr const> a = scope->attr(key)) return a->id();
  }
  return other();
}

}  // namespace reflection

// Numbers and enumerations by value, the timeouts and the known host by constant reference.
template <class T>
using ValueParam = std::conditional_t<std::is_trivially_copyable_v<T>, Param<T>, T const&>;

template <class Self, class T>
class ValueGenericIf : public Vok::GenericIf {
 public:
  using Value = T;

  ValueGenericIf(ValueParam<T> value, bool readOnly) : GenericIf(readOnly), value_(value) {}

  // Allocated, counted, then switched on (which finds notification already active).
  static Vok::Ptr<Self> make(ValueParam<T> value, bool readOnly) {
    Vok::Ptr<Self> r = Vok::adoptCreated(new Self(value, readOnly));
    r->hasNotificationActiveIs(true);
    return r;
  }

  Vok::VokType const* type() const override { return Self::typeObject(); }

  // Only the type's own object: another type of the same representation is still another type.
  void const* voidPtrIs(Vok::Ptr<Vok::VokType const> const& t) const override {
    if (t.ptr() != Self::typeObject()) throwTypeException(Self::shortName);
    return &value_;
  }

  // The names the type's registration declared, else the framework's.
  Vok::AttributeId attributeId(Vok::String8 name) const override {
    return reflection::declaredAttributeId(type(), name,
                                           [&] { return Vok::GenericIf::attributeId(name); });
  }

  Vok::String8 strRep() const override { return valueToStrep(value_); }

  using GenericIf::clone;
  Vok::Ptr<Vok::GenericIf> clone() override { return Self::make(value_, readOnly()); }

  T const& value() const { return value_; }
  // The copy is the interface's own: no check, no notification, read-only or not.
  void valIs(ValueParam<T> value) { value_ = value; }

 private:
  T value_;
};

// An enumeration's one attribute is its value, id 1; the enumerators are no attributes.
template <class Self, class E>
class EnumerationGenericIf : public ValueGenericIf<Self, E> {
 public:
  static constexpr Vok::AttributeId valueId = 1;

  using ValueGenericIf<Self, E>::ValueGenericIf;

  Vok::AttributeId attributeId(Vok::String8 name) const override {
    if (name == "value") return valueId;
    return Vok::GenericIf::attributeId(name);
  }

  // Whatever the kind, and on a read-only interface too: a new writable interface of the held
  // value. The arguments are not looked at and nothing changes.
  Vok::Ptr<Vok::GenericIf> attributeOp(Vok::GenericIf::AttributeOp const& op,
                                       Vok::Ptr<Vok::GenericIf const> const&,
                                       Vok::Ptr<Vok::GenericIf> const&) override {
    if (op.attributeId() != valueId) Vok::GenericIf::throwUnknownAttrException(Self::shortName);
    return Self::make(this->value(), false);
  }
};

// The interface class of the enumeration E, as its binding declares it.
template <class E>
using ReflectiveInterface = std::remove_pointer_t<decltype(reflectiveInterfaceOf(E{}))>;

// The enumeration descriptors' genericIf(void const*, bool): the value at the address, or the
// first enumerator for none, wrapped unchecked.
template <class Interface>
Vok::Ptr<Vok::GenericIf> enumerationGenericIf(void const* value, bool readOnly) {
  using E = typename Interface::Value;
  return Interface::make(value ? *static_cast<E const*>(value) : E{}, readOnly);
}

// The enumeration descriptors' genericIf(Vok::String8 const&, bool): the whole text must be
// one value's text form; a refusal creates nothing.
template <class Interface>
Vok::Ptr<Vok::GenericIf> enumerationGenericIf(Vok::String8 const& text, bool readOnly) {
  using E = typename Interface::Value;
  return Interface::make(Vok::strepToValue(text, static_cast<E*>(nullptr)), readOnly);
}

}  // namespace Dovrin

#define DOVRIN_GENERIC_IF_CLASS_(CLASS, NAME, BASE, TYPE, ACCESSOR, SHORT, ...)                 \
  class CLASS final : public Dovrin::BASE<CLASS, TYPE> {                                        \
   public:                                                                                      \
    static constexpr char const* shortName = SHORT;                                             \
    static Vok::VokType const* typeObject() { return ACCESSOR(); }                              \
    static Vok::Ptr<NAME> NAME##Is(Dovrin::ValueParam<TYPE> v, bool readOnly) {                 \
      return make(v, readOnly);                                                                 \
    }                                                                                           \
    NAME(Dovrin::ValueParam<TYPE> v, bool readOnly) : Dovrin::BASE<CLASS, TYPE>(v, readOnly) {} \
    ~NAME() override;                                                                           \
    __VA_ARGS__                                                                                 \
  }

#define DOVRIN_ENUMERATION_GENERIC_IF(E)                                                          \
  DOVRIN_GENERIC_IF_CLASS_(E##_GenericIf_, E##_GenericIf_, EnumerationGenericIf, E, _fwkType_##E, \
                           #E);                                                                   \
  E##_GenericIf_* reflectiveInterfaceOf(E)
#define DOVRIN_NESTED_ENUMERATION_GENERIC_IF(X, E)                                        \
  DOVRIN_GENERIC_IF_CLASS_(X::E##_GenericIf_, E##_GenericIf_, EnumerationGenericIf, X::E, \
                           X::_fwkType_##E, #E);                                          \
  X::E##_GenericIf_* reflectiveInterfaceOf(X::E)
// A value type's binding also takes its field list (entity/Attributes.h), whose rows are its
// attributes (reflection/AttributeOp.h, which the binding's header includes); its list
// constructor is bound with its type object (registry/TypeObjects.h).
#define DOVRIN_VALUE_GENERIC_IF(X, X_FIELDS)                                                \
  DOVRIN_GENERIC_IF_CLASS_(X::GenericIf_, GenericIf_, reflection::ValueFieldsGenericIf, X,  \
                           X::_fwkType, #X,                                                 \
                           static Vok::Ptr<Vok::GenericIf> genericIfListConstructor(        \
                               Vok::Ptr<Vok::GenericIf const> const& arguments););          \
  inline auto const& valueOperationsOf(X const*) {                                          \
    using Valued = X;                                                                       \
    static constexpr Dovrin::reflection::OpRow<X> rows[] = {X_FIELDS(DOVRIN_VALUE_OP_ROW)}; \
    return rows;                                                                            \
  }                                                                                         \
  static_assert(true)

#define DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(E) E##_GenericIf_::~E##_GenericIf_() = default;
#define DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(X, E) \
  X::E##_GenericIf_::~E##_GenericIf_() = default;
#define DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(X) X::GenericIf_::~GenericIf_() = default;
