// Construction from a generic argument list, written once: the static genericIfListConstructor
// of every entity type's and value type's reflective interface is one of the two engines here,
// bound to its type's facts.
//
//   entity: one element, the name (a Vok::Name); the type's factory makes the entity, and the
//           interface returned is the one its descriptor hands out, writable. The binding line
//           of the type names the factory (reflection/EntityGenericIf.h); a type bound without
//           one has no list constructor.
//   value:  the value's constructor fields, in order, as its type object hands them over
//           (registry/TypeObjects.h, from its table entry; each read as the field's type); no
//           element gives what the type's descriptor makes for a null address. A value type
//           without constructor fields takes no element at all.
//
// Refusals, in this order: an argument that is no generic list; a missing or null element, or
// one without a value of the field's type, named by its field ("name" for an entity); an
// element too many, with the type's short name;
// last, what the value's own constructor refuses (its range). Every check comes before the
// entity or value is made, so a refused list makes nothing. The caller's list is read through a
// copy of its queue, which shares the elements.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/Ssh.h"
#include "entity/TypeObject.h"

namespace Dovrin {

// X::GenericIf_::genericIfListConstructor, for X's descriptor, to which the interface class is
// not visible. Instantiated by the binding of every entity type that has a list constructor.
template <class X>
Vok::Ptr<Vok::GenericIf> listConstructorOf(Vok::Ptr<Vok::GenericIf const> const& arguments);

// What a value type's descriptor and list constructor make when given nothing: the type's own
// default, but for the port, whose default member is the invalid 0.
template <class X>
X givenNothing() {
  return X();
}
template <>
inline Mgmt::Ssh::ServerPort givenNothing<Mgmt::Ssh::ServerPort>() {
  return Mgmt::Ssh::ServerPort(Mgmt::Ssh::ServerPort::defaultPort);
}

namespace reflection {

// The elements of a generic argument list, read in order from a copy of its queue.
class ArgumentList {
 public:
  using Queue = Vok::GenericIf::List::Queue;

  explicit ArgumentList(Vok::Ptr<Vok::GenericIf const> const& arguments) : at_(nullptr) {
    elements_ = listOf(arguments).elements();
    at_ = Queue::IteratorConst(&elements_);
  }

  bool empty() const { return elements_.empty(); }

  // The next element, which must be there and not null; else the type refusal naming it.
  Vok::GenericIf const& next(char const* name) {
    if (at_.atEnd() || !at_->vokValue()) Vok::GenericIf::throwTypeException(name);
    Vok::GenericIf const& e = *at_->vokValue();
    ++at_;
    return e;
  }

  // The address of the next element's value of type t: the element refuses another type, and
  // one that answers with no value is refused as a missing one.
  void const* next(char const* name, Vok::VokType const* t) {
    void const* const at = next(name).voidPtrIs(Vok::Ptr<Vok::VokType const>(t));
    if (!at) Vok::GenericIf::throwTypeException(name);
    return at;
  }

  // Nothing may follow, not even a null element.
  void end(char const* shortName) const {
    if (!at_.atEnd()) Vok::GenericIf::throwUnknownArgException(shortName);
  }

 private:
  static Vok::GenericIf::List const& listOf(Vok::Ptr<Vok::GenericIf const> const& arguments) {
    if (!dynamic_cast<Vok::GenericIf::List_ const*>(arguments.ptr())) {
      Vok::GenericIf::throwTypeException("Vok::GenericIf::List_");
    }
    return *static_cast<Vok::GenericIf::List const*>(
        arguments->voidPtrIs(Vok::Ptr<Vok::VokType const>(Vok::GenericIf::List::_fwkType())));
  }

  Queue elements_;
  Queue::IteratorConst at_;
};

// An entity type's list constructor: its name, then its factory, then its descriptor's
// interface of the new entity, writable.
template <class X, auto Factory>
Vok::Ptr<Vok::GenericIf> entityFromList(Vok::Ptr<Vok::GenericIf const> const& arguments,
                                        char const* shortName) {
  ArgumentList list(arguments);
  Vok::Name const name =
      *static_cast<Vok::Name const*>(list.next("name", typeObjectOf<Vok::Name>()));
  list.end(shortName);
  Vok::Ptr<X> const entity = Factory(name);
  return Vok::VokType::genericIf(entity.ptr(), false);
}

// One field that a value type's constructor takes: its name and its type.
struct ListField {
  std::string_view name;
  Accessor type;
};

// One field read from its element, handed to the value's constructor as the parameter type
// there, which must be the row's type. Never the value itself, so X's copy is no candidate.
template <class X>
class FieldValue {
 public:
  FieldValue(void const* address, Accessor type) : address_(address), type_(type) {}

  template <class U>
  requires(!std::is_same_v<U, X>) operator U() const {
    assert(typeObjectOf<U>() == type_());
    return *static_cast<U const*>(address_);
  }

 private:
  void const* address_;
  Accessor type_;
};

// A value type's list constructor: no element gives the value given nothing; otherwise each
// constructor field in turn, then nothing more, then the value through its constructor.
template <class Self, auto const& Fields>
Vok::Ptr<Vok::GenericIf> valueFromList(Vok::Ptr<Vok::GenericIf const> const& arguments) {
  using X = typename Self::Value;
  static constexpr auto const& fields = Fields;
  ArgumentList list(arguments);
  if constexpr (fields.empty()) list.end(Self::shortName);
  if (list.empty()) return Self::make(givenNothing<X>(), false);
  std::array<void const*, fields.size()> at{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Row names are spelled as literals, so each view ends in a NUL.
    at[i] = list.next(fields[i].name.data(), fields[i].type());
  }
  list.end(Self::shortName);
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return Self::make(X(FieldValue<X>(at[I], fields[I].type)...), false);
  }
  (std::make_index_sequence<fields.size()>());
}

}  // namespace reflection
}  // namespace Dovrin
