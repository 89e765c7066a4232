// Type objects: the descriptor classes of this library's types, the accessor that makes each
// type object on its first call, and the macros that define X::_Type, X::_fwkType() and
// X::fwkType() (E__Type and _fwkType_E() of an enumeration) for every type of a module's type
// list, in its registry file after its DOVRIN_MODULE:
//
//   DOVRIN_TYPE_OBJECTS(DOVRIN_SYSTEM_TYPES);
//
// A descriptor's short name is the last component of the full name in its table entry. The
// descriptors hand out their types' reflective interfaces: an entity's from the entity, from
// a generic argument list and from the text form of a reference; a value type's from an
// address, from a generic argument list and from the text form; an enumeration's from an
// address and from the text form. A value type's interface is the module's reflection header's
// (included before the macro); an entity's is made by its reflection source, reached through
// Dovrin::entityGenericIf<X> and Dovrin::listConstructorOf<X>. Every entity descriptor also
// makes its entity from an attribute-log input, named by the input's next string.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include <vok/Builtin.h>
#include <vok/Dir.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/NboAttrLog.h>
#include <vok/VokType.h>

#include "entity/Factory.h"
#include "reflection/EntityInterface.h"
#include "reflection/ListConstructor.h"
#include "reflection/ValueGenericIf.h"
#include "registry/Registration.h"

namespace Dovrin::registry {

// --- The descriptor classes.

class EntityDescriptorRoot : public Vok::VokType {
 public:
  using VokType::genericIf;
  using VokType::newEntity;

 protected:
  explicit EntityDescriptorRoot(std::string_view shortName)
      : VokType(Vok::Name(shortName), nullptr, Vok::Entity::_fwkType(), 0) {}
};

// The root of every entity descriptor, named by its table entry, and the interfaces of its
// entities.
template <TypeRegistration const& R, class X>
class NamedEntityDescriptor : public EntityDescriptorRoot {
 public:
  // An object that is no X, like none, gives an interface on no entity: nothing is reported.
  Vok::Ptr<Vok::GenericIf> genericIf_(Vok::PtrInterface* object, bool readOnly) const override {
    return entityGenericIf<X>(Vok::Ptr<X>(dynamic_cast<X*>(object)), readOnly);
  }
  // The whole text must be one reference to an X, or the null reference (no entity); a
  // refusal creates nothing.
  Vok::Ptr<Vok::GenericIf> genericIf(Vok::String8 const& text, bool readOnly) const override {
    return entityGenericIf<X>(Vok::strepToValue(text, static_cast<Vok::Ptr<X>*>(nullptr)),
                              readOnly);
  }
  // The name is the input's next string, taken as it is; the bit set, the number and the
  // entry play no part. A missing input is refused before anything is read or made.
  Vok::Ptr<Vok::Entity> newEntity(Vok::Ptr<Vok::NboAttrLog::In> const& in,
                                  Vok::PtrInterface::NotifieeConst::Vok_BitSet, unsigned int,
                                  Vok::PtrInterface*) const override {
    if (!in) Vok::throwRangeException("null ValidPtr");
    Vok::Name const name(in->nextString());
    if constexpr (requires { X::ConfigIs(name); }) {
      return X::ConfigIs(name);
    } else {
      return Dovrin::newEntity<X>(name);
    }
  }

 protected:
  NamedEntityDescriptor() : EntityDescriptorRoot(shortName(R.fullName)) {}
};

// The rows of a value type's table entry that its constructor takes, in order, for its list
// constructor (reflection/ListConstructor.h).
template <TypeRegistration const& R>
constexpr std::size_t constructorFieldCount() {
  std::size_t n = 0;
  for (AttrRow const& r : R.rows) n += r.kind == RegKind::constructorField;
  return n;
}
template <TypeRegistration const& R>
inline constexpr auto constructorFieldsOf = [] {
  std::array<reflection::ListField, constructorFieldCount<R>()> fields{};
  std::size_t i = 0;
  for (AttrRow const& r : R.rows) {
    if (r.kind == RegKind::constructorField) fields[i++] = {r.name, r.value};
  }
  return fields;
}();

// Chosen at run time: a sanitized build cannot compare function addresses while compiling.
inline CreateByName madeBy(CreateByName own, CreateByName construct) {
  return own ? own : construct;
}

// A new, parentless entity of the type at its defaults, whatever the directory: through the
// table entry's own way of making one, else the constructor.
template <class Base, TypeRegistration const& R>
class CreatedByName : public Base {
 public:
  using Base::Base;
  using Base::newEntity;
  Vok::Ptr<Vok::Entity> newEntity(Vok::Name const& name, Vok::Dir*) const override {
    return madeBy(R.create, R.construct)(name);
  }
};

}  // namespace Dovrin::registry

namespace Dovrin::attrlog {
// Over X's child rows, with the attribute log (attrlog/ChildWriter.h); made for each type in
// its module's output source.
template <class X>
bool mountNamedChild(Vok::Ptr<Vok::VokAttr const> const& attr,
                     Vok::Ptr<Vok::PtrInterface> const& child,
                     Vok::Ptr<Vok::NboAttrLog::Out> const& out);
}  // namespace Dovrin::attrlog

namespace Dovrin::registry {

// With the attribute log: mounting a child that the framework names by its attribute; any
// other attribute goes to the base.
template <class X>
struct MountsChildren {
  template <class Base>
  class Mixin : public Base {
   public:
    using Base::Base;
    void childAttrLogIs(Vok::Ptr<Vok::VokAttr const> const& attr,
                        Vok::Ptr<Vok::PtrInterface> const& child,
                        Vok::Ptr<Vok::NboAttrLog::Out> const& out) const override {
      if (!attrlog::mountNamedChild<X>(attr, child, out)) {
        Vok::VokType::childAttrLogIs(attr, child, out);
      }
    }
  };
};

// An entity built from a generic argument list. The list holds for the call; the flag is not
// used, as the new entity is the caller's own.
template <class X>
struct FromList {
  template <class Base>
  class Mixin : public Base {
   public:
    using Base::Base;
    using Base::genericIf;
    Vok::Ptr<Vok::GenericIf> genericIf(Vok::GenericIf const* arguments, bool) const override {
      return listConstructorOf<X>(Vok::Ptr<Vok::GenericIf const>(arguments));
    }
  };
};

template <class X>
Vok::Ptr<Vok::Entity> byConstructor(Vok::Name const& name) {
  return Dovrin::newEntity<X>(name);
}

template <bool On, template <class> class Mixin, class Base>
using With = std::conditional_t<On, Mixin<Base>, Base>;
template <TypeRegistration const& R>
struct ByName {
  template <class Base>
  using Mixin = CreatedByName<Base, R>;
};

// The operations an entity descriptor defines follow from its table entry: a keyed child is
// not made by name, an owner of children mounts them, one without a list constructor keeps
// the framework's.
template <TypeRegistration const& R, class X>
using EntityDescriptor =
    With<!R.keyedChild, ByName<R>::template Mixin,
         With<ownsChildren(R.rows), MountsChildren<X>::template Mixin,
              With<R.listConstructor, FromList<X>::template Mixin, NamedEntityDescriptor<R, X>>>>;

// Value types and enumerations: no base, enrolled nowhere. A value type's interfaces are made
// by its factory X::GenericIf_::GenericIf_Is, which also switches notification on.
template <TypeRegistration const& R, class X>
class ValueDescriptor : public Vok::VokType {
 public:
  using VokType::genericIf;
  // A copy of the value at the address, as read: no range test.
  Vok::Ptr<Vok::GenericIf> genericIf(void const* value, bool readOnly) const override {
    return X::GenericIf_::GenericIf_Is(value ? *static_cast<X const*>(value) : givenNothing<X>(),
                                       readOnly);
  }
  // The list holds for the call; the new value is the caller's own, never read-only.
  Vok::Ptr<Vok::GenericIf> genericIf(Vok::GenericIf const* arguments, bool) const override {
    return X::GenericIf_::genericIfListConstructor(Vok::Ptr<Vok::GenericIf const>(arguments));
  }
  // The whole text must be one value's text form; a refusal creates nothing.
  Vok::Ptr<Vok::GenericIf> genericIf(Vok::String8 const& text, bool readOnly) const override {
    return X::GenericIf_::GenericIf_Is(Vok::strepToValue(text, static_cast<X*>(nullptr)), readOnly);
  }

 protected:
  ValueDescriptor() : VokType(Vok::Name(shortName(R.fullName))) {}
};

template <TypeRegistration const& R, class E>
class EnumerationDescriptor : public Vok::VokType {
 public:
  using VokType::genericIf;
  Vok::Ptr<Vok::GenericIf> genericIf(void const* value, bool readOnly) const override {
    return enumerationGenericIf<ReflectiveInterface<E>>(value, readOnly);
  }
  Vok::Ptr<Vok::GenericIf> genericIf(Vok::String8 const& text, bool readOnly) const override {
    return enumerationGenericIf<ReflectiveInterface<E>>(text, readOnly);
  }

 protected:
  EnumerationDescriptor() : VokType(Vok::Name(shortName(R.fullName))) {}
};

// The accessor of every type. No lock and no once-guard: every first call is made while the
// library loads. The cache is set before the reference is leaked and before the base hears of
// the new type, so a call made meanwhile returns this object; a constructor that throws
// leaves the cache empty.
template <class D>
Vok::VokType* typeObject(Vok::VokType*& cache, void (*init)()) {
  if (cache) [[likely]]
    return cache;
  init();
  if (cache) return cache;
  D* const d = new D;
  cache = d;
  d->referencesLeak();
  if constexpr (std::is_base_of_v<EntityDescriptorRoot, D>) {
    d->base()->derivedTypeQEnq(Vok::Ptr<Vok::VokType>(d));
  }
  return cache;
}

}  // namespace Dovrin::registry

// The accessor ACCESSOR of the descriptor class CLASS.
#define DOVRIN_TYPE_OBJECT_ACCESSOR(ACCESSOR, CLASS, INIT)   \
  Vok::VokType* ACCESSOR() {                                 \
    static Vok::VokType* cache;                              \
    return Dovrin::registry::typeObject<CLASS>(cache, INIT); \
  }                                                          \
  static_assert(true)

// X::_Type, X::_fwkType() and X::fwkType() of an entity type, in its module's registry file.
#define DOVRIN_ENTITY_TYPE_OBJECT(X, RECORD, INIT)                              \
  class X::_Type final : public Dovrin::registry::EntityDescriptor<RECORD, X> { \
   public:                                                                      \
    ~_Type() override;                                                          \
  };                                                                            \
  X::_Type::~_Type() = default;                                                 \
  DOVRIN_TYPE_OBJECT_ACCESSOR(X::_fwkType, X::_Type, INIT);                     \
  Vok::Ptr<Vok::VokType const> X::fwkType() const { return _fwkType(); }        \
  static_assert(true)

// The same for a value type, with its list constructor, whose fields are its table entry's;
// its fwkType() is a plain member.
#define DOVRIN_VALUE_TYPE_OBJECT(X, RECORD, INIT)                                            \
  class X::_Type final : public Dovrin::registry::ValueDescriptor<RECORD, X> {               \
   public:                                                                                   \
    ~_Type() override;                                                                       \
  };                                                                                         \
  X::_Type::~_Type() = default;                                                              \
  Vok::Ptr<Vok::GenericIf> X::GenericIf_::genericIfListConstructor(                          \
      Vok::Ptr<Vok::GenericIf const> const& arguments) {                                     \
    return Dovrin::reflection::valueFromList<X::GenericIf_,                                  \
                                             Dovrin::registry::constructorFieldsOf<RECORD>>( \
        arguments);                                                                          \
  }                                                                                          \
  DOVRIN_TYPE_OBJECT_ACCESSOR(X::_fwkType, X::_Type, INIT);                                  \
  Vok::VokType* X::fwkType() const { return _fwkType(); }                                    \
  static_assert(true)

// The descriptor class CLASS of the enumeration E in namespace NS (E__Type, or X_E__Type beside
// the entity X that nests E) and its accessor ACCESSOR.
#define DOVRIN_ENUMERATION_TYPE_OBJECT(NS, CLASS, E, ACCESSOR, RECORD, INIT)      \
  namespace NS {                                                                  \
  class CLASS final : public Dovrin::registry::EnumerationDescriptor<RECORD, E> { \
   public:                                                                        \
    ~CLASS() override;                                                            \
  };                                                                              \
  CLASS::~CLASS() = default;                                                      \
  }                                                                               \
  DOVRIN_TYPE_OBJECT_ACCESSOR(ACCESSOR, NS::CLASS, INIT)

// The type objects of every type of the list TYPES, in a module's registry source after its
// DOVRIN_MODULE: an entity's and a value type's X::_Type, X::_fwkType() and X::fwkType(),
// an enumeration's E__Type (X_E__Type when nested in X) and _fwkType_E().
#define DOVRIN_TYPE_OBJECTS(TYPES) TYPES(DOVRIN_TYPE_OBJECT_ROW) static_assert(true)
#define DOVRIN_TYPE_OBJECT_ROW(KIND, ...) DOVRIN_TYPE_OBJECT_##KIND(__VA_ARGS__)
#define DOVRIN_TYPE_OBJECT_ENUMERATION(NS, E)                            \
  DOVRIN_ENUMERATION_TYPE_OBJECT(NS, E##__Type, NS::E, NS::_fwkType_##E, \
                                 Dovrin::registry::Table<NS::E>::entry, moduleInit);
#define DOVRIN_TYPE_OBJECT_NESTED_ENUMERATION(NS, OWNER, E)                                      \
  DOVRIN_ENUMERATION_TYPE_OBJECT(NS, OWNER##_##E##__Type, NS::OWNER::E, NS::OWNER::_fwkType_##E, \
                                 Dovrin::registry::Table<NS::OWNER::E>::entry, moduleInit);
#define DOVRIN_TYPE_OBJECT_VALUE(NS, NAME, ...) \
  DOVRIN_VALUE_TYPE_OBJECT(NS::NAME, Dovrin::registry::Table<NS::NAME>::entry, moduleInit);
#define DOVRIN_TYPE_OBJECT_ENTITY(NS, NAME, ...) \
  DOVRIN_ENTITY_TYPE_OBJECT(NS::NAME, Dovrin::registry::Table<NS::NAME>::entry, moduleInit);
