// The macros that give each entity type its named members, one line per attribute; all
// behaviour is in the templates they call. An entity type reads like its attribute table:
//
//   class DOVRIN_EXPORT TraceControlConfig : public Vok::Entity {
//    public:
//     class DOVRIN_EXPORT NotifieeConst
//         : public Dovrin::EntityReactor<TraceControlConfig, NotifieeConst> {
//      public:
//       ~NotifieeConst() override;
//       DOVRIN_ON(Timeout);              // virtual void onTimeout() {}
//     };
//
//     DOVRIN_SCALAR(258, timeout, Timeout, double, 15.0);  // timeoutId, timeout(), timeoutIs()
//     DOVRIN_CONSTANT(259, defaultTimeout, double, 15.0);  // defaultTimeoutId, defaultTimeout
//
//     DOVRIN_ENTITY(TraceControlConfig);  // Notifiee, constructor, destructor, reactor list
//   };
//
// and in the module's source, in the type's namespace:
// DOVRIN_ENTITY_DEFINITIONS(TraceControlConfig);
//
// A collection's callbacks and key slot: DOVRIN_ON_COLLECTION(NameServer, nameServer, NameServerId)
// declares onNameServer(NameServerId), onNameServervokImmediate(), onNameServer() and the
// field nameServerSlot. Each attribute macro sets its own access; fields stay private.
#pragma once

#include <type_traits>
#include <utility>

#include <vok/Entity.h>
#include <vok/ListRaw.h>

#include "entity/Export.h"
#include "entity/Factory.h"
#include "entity/Notification.h"
#include "entity/Reactor.h"
#include "entity/ScalarSetter.h"

// The attribute's id, as Id after its name.
#define DOVRIN_ATTRIBUTE_ID(id, name) static constexpr Vok::AttributeId name##Id = id

// A scalar: its id, its reader (which counts the read), its setter and its field with the
// default. `prefix` is empty or virtual; `check` runs before a change is stored.
#define DOVRIN_SCALAR_MEMBERS(prefix, id, name, Name, Type, init, check)                       \
 public:                                                                                       \
  DOVRIN_ATTRIBUTE_ID(id, name);                                                               \
  Type name() const {                                                                          \
    readCountInc();                                                                            \
    return name##_;                                                                            \
  }                                                                                            \
  prefix void name##Is(Dovrin::Param<Type> v) {                                                \
    Dovrin::scalarIs<&NotifieeConst::on##Name>(*this, name##_, std::move(v), name##Id, check); \
  }                                                                                            \
                                                                                               \
 private:                                                                                      \
  Type name##_ = init

#define DOVRIN_SCALAR(id, name, Name, Type, init) \
  DOVRIN_SCALAR_MEMBERS(, id, name, Name, Type, init, Dovrin::NoCheck())
#define DOVRIN_SCALAR_CHECKED(id, name, Name, Type, init, check) \
  DOVRIN_SCALAR_MEMBERS(, id, name, Name, Type, init, check)
#define DOVRIN_VIRTUAL_SCALAR(id, name, Name, Type, init) \
  DOVRIN_SCALAR_MEMBERS(virtual, id, name, Name, Type, init, Dovrin::NoCheck())

// A constant: no storage, no callback.
#define DOVRIN_CONSTANT(id, name, Type, value) \
 public:                                       \
  DOVRIN_ATTRIBUTE_ID(id, name);               \
  static constexpr Type name = value
#define DOVRIN_TEXT_CONSTANT(id, name, text) \
 public:                                     \
  DOVRIN_ATTRIBUTE_ID(id, name);             \
  static constexpr char const name[] = text

// A constant whose value a static function builds on each call.
#define DOVRIN_BUILT_CONSTANT(id, name) \
 public:                                \
  DOVRIN_ATTRIBUTE_ID(id, name);        \
  static Vok::String8 name()

// Reactor callbacks, in the NotifieeConst of the type. All are empty by default.
#define DOVRIN_ON(Name) \
  virtual void on##Name() {}
#define DOVRIN_ON_COLLECTION(Name, name, Key) \
  virtual void on##Name(Key) {}               \
  virtual void on##Name##vokImmediate() {}    \
  virtual void on##Name() {}                  \
  Dovrin::KeySlot<std::remove_cvref_t<Key>> name##Slot

// The members every entity type has, last in its class (the reactor list is its last field).
#define DOVRIN_ENTITY(X)                                                                           \
 public:                                                                                           \
  class DOVRIN_EXPORT Notifiee : public NotifieeConst {                                            \
   public:                                                                                         \
    ~Notifiee() override;                                                                          \
  };                                                                                               \
                                                                                                   \
  explicit X(Vok::Name name);                                                                      \
  ~X() override;                                                                                   \
                                                                                                   \
  void zeroReferencesIs(bool) override {                                                           \
    Dovrin::notifyReactors<&NotifieeConst::onZeroReferences>(reactors_, Dovrin::zeroReferencesId); \
  }                                                                                                \
  /* For inspection: reactors change the list through their registration. */                       \
  Vok::ListRaw<NotifieeConst> const& reactorList() const { return reactors_; }                     \
                                                                                                   \
 private:                                                                                          \
  friend struct Dovrin::EntityAccess;                                                              \
  mutable Vok::ListRaw<NotifieeConst> reactors_

// The out-of-line members of an entity type, in its module's source.
#define DOVRIN_ENTITY_DEFINITIONS(X)                           \
  X::NotifieeConst::~NotifieeConst() { leaveOnDestruction(); } \
  X::Notifiee::~Notifiee() = default;                          \
  X::X(Vok::Name name) : Vok::Entity(std::move(name)) {}       \
  X::~X() = default

// A factory function of an entity type (or its static ConfigIs), in its module's source.
#define DOVRIN_FACTORY(X, factory) \
  Vok::Ptr<X> factory(Vok::Name name) { return Dovrin::newEntity<X>(std::move(name)); }
