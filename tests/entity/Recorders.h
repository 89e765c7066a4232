// A recording reactor for every entity type, overriding each of its callbacks, generated from
// the type's attribute list.
#pragma once

#include "entity/Modules.h"
#include "support/RecordingReactor.h"

// What each row kind records.
#define RECORDING_ROW(KIND, ...) RECORDING_##KIND(__VA_ARGS__)
// Scalar, checked and virtual rows all announce a change through a callback without a key, so they
// record alike. The trailing dots swallow the columns a macro has no use for.
#define RECORDING_SCALAR(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_CHECKED(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_VIRTUAL(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
// Constants never change and have no callback. The empty expansions are still needed, because the
// whole attribute list is run through RECORDING_ROW.
#define RECORDING_CONSTANT(...)
#define RECORDING_TEXT_CONSTANT(...)
#define RECORDING_BUILT_CONSTANT(...)
// The callback's parameter type depends on the row's flags as well as on its key, so both go into
// CallbackKey; the recorded override must have the same parameter as the callback it overrides.
#define RECORDING_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<KEY, DOVRIN_FLAGS(__VA_ARGS__)>)
#define RECORDING_CHILDREN(ID, NAME, CALLBACK, KEY, CHILD, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<KEY, DOVRIN_FLAGS(__VA_ARGS__)>)
#define RECORDING_CHILD(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
// A queue announces its members by index, so INDEX stands where a keyed row has its key type.
#define RECORDING_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<INDEX, DOVRIN_FLAGS(__VA_ARGS__)>)
// Every row kind needs both a RECORDING_ and a VISIT_ macro. A new kind lacking either leaves an
// unexpanded name inside the recorder and fails to compile.
#define RECORDING_QUEUE_METADATA(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)

// What each row kind shows a row visitor: a scalar its reader and setter, a collection its
// keyed callback's member pointer and its key slot and then its operations, every row its
// id.
#define VISIT_ROW(KIND, ...) VISIT_##KIND(__VA_ARGS__)
// For a row named hostname this passes "hostname", Entity::hostnameId, &Entity::hostname and
// &Entity::hostnameIs. It relies on the names v and Entity, which visitRows and the recorder class
// supply.
#define VISIT_SCALAR_MEMBERS(NAME) \
  v.scalar(#NAME, Entity::NAME##Id, &Entity::NAME, &Entity::NAME##Is);
#define VISIT_SCALAR(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
#define VISIT_CHECKED(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
#define VISIT_VIRTUAL(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
// Constants have no setter or callback to exercise, so a visitor learns just their name and id.
#define VISIT_OTHER(NAME) v.other(#NAME, Entity::NAME##Id);
#define VISIT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
#define VISIT_TEXT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
#define VISIT_BUILT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
// For tunnel with callback Tunnel this names onTunnelByKey and tunnelSlot of NotifieeConst. The
// first is passed without an ampersand because it is itself a value; the slot is passed as a
// member pointer.
#define VISIT_COLLECTION(NAME, CALLBACK)                                            \
  v.collection(#NAME, Entity::NAME##Id, Entity::NotifieeConst::on##CALLBACK##ByKey, \
               &Entity::NotifieeConst::NAME##Slot);
// The store takes the value alone where the row is keyed by the value's host.
#define VISIT_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...)                          \
  VISIT_COLLECTION(NAME, CALLBACK)                                                \
  v.template keyed<KEY, VALUE>(                                                   \
      #NAME, Entity::NAME##Id, [](Entity& e, KEY const& k) { return e.NAME(k); }, \
      [](auto& e, KEY const& k, VALUE const& value) {                             \
        if constexpr (requires { e.NAME##Is(value); }) {                          \
          e.NAME##Is(value);                                                      \
        } else {                                                                  \
          e.NAME##Is(k, value);                                                   \
        }                                                                         \
      },                                                                          \
      [](Entity& e, KEY const& k) { return e.NAME##Del(k); });
// The stored child is returned as a pointer to the base Vok::Entity, so a visitor can handle
// children of every type in one way. The reader keeps the type that the entity's own accessor
// returns.
#define VISIT_CHILDREN(ID, NAME, CALLBACK, ...)                                    \
  VISIT_COLLECTION(NAME, CALLBACK)                                                 \
  v.children(                                                                      \
      #NAME, Entity::NAME##Id, [](Entity& e, Vok::Name n) { return e.NAME(n); },   \
      [](Entity& e, Vok::Name n) { return Vok::Ptr<Vok::Entity>(e.NAME##Is(n)); }, \
      [](Entity& e, Vok::Name n) { return e.NAME##Del(n); });
// A single child has no key: reading and deleting take the entity alone, and a name is needed just
// to create it. There is no keyed callback or slot either, hence no VISIT_COLLECTION.
#define VISIT_CHILD(ID, NAME, ...)                                                 \
  v.child(                                                                         \
      #NAME, Entity::NAME##Id, [](Entity& e) { return e.NAME(); },                 \
      [](Entity& e, Vok::Name n) { return Vok::Ptr<Vok::Entity>(e.NAME##Is(n)); }, \
      [](Entity& e) { return e.NAME##Del(); });
// The value type is an explicit template argument, since a visitor cannot deduce it from a lambda.
// Enqueuing takes the value alone, while deletion needs the index.
#define VISIT_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...)                                \
  VISIT_COLLECTION(NAME, CALLBACK)                                                        \
  v.template queue<VALUE>(                                                                \
      #NAME, Entity::NAME##Id, [](Entity& e, VALUE const& value) { e.NAME##Enq(value); }, \
      [](Entity& e, INDEX i) { return e.NAME##Del(i); });
// The two numbers are packed into the row's own RECORD type inside the lambda, so a visitor can
// set the metadata without knowing that type.
#define VISIT_QUEUE_METADATA(ID, NAME, CALLBACK, RECORD, ...)                             \
  v.queueMetadata(#NAME, Entity::NAME##Id, [](Entity& e, unsigned first, unsigned next) { \
    e.NAME##Is(RECORD(first, next));                                                      \
  });

// Each entity type's recorder, with visitRows(v) walking the type's rows in list order, from
// the modules' type lists.
#define RECORDER_TYPE_ROW(KIND, ...) DOVRIN_ON_ENTITY(RECORDER, KIND, __VA_ARGS__)
// The attribute list is expanded twice, once into callback overrides in the class body and once
// into visitor calls inside visitRows, so both stay in step with the entity. As an explicit
// specialization it must be expanded in the namespace that declares the primary template.
#define RECORDER(X, X_ATTRIBUTES)                               \
  template <>                                                   \
  class Recorder<X> : public testsupport::RecordingReactor<X> { \
   public:                                                      \
    using Entity = X;                                           \
    static constexpr char const typeName[] = #X;                \
    using RecordingReactor::RecordingReactor;                   \
    X_ATTRIBUTES(RECORDING_ROW)                                 \
    template <class V>                                          \
    static void visitRows(V& v) {                               \
      X_ATTRIBUTES(VISIT_ROW)                                   \
    }                                                           \
  };

namespace recorders {

// Declared but never defined: naming a recorder for a type that is absent from the modules' lists
// is a compile error instead of a reactor that records nothing.
template <class X>
class Recorder;
DOVRIN_ALL_TYPES(RECORDER_TYPE_ROW)

// Short names for the tests of one type.
using HostAddr = Recorder<System::HostAddr>;
using NetConfig = Recorder<System::NetConfig>;
using NetStatus = Recorder<System::NetStatus>;
using EmailConfig = Recorder<System::EmailConfig>;
using BannerConfig = Recorder<System::BannerConfig>;
using CoredumpControlConfig = Recorder<System::CoredumpControlConfig>;
using CoredumpControlStatus = Recorder<System::CoredumpControlStatus>;
using TraceControlConfig = Recorder<System::TraceControlConfig>;
using ZoneConfig = Recorder<Time::Zone::Config>;
using ZoneStatus = Recorder<Time::Zone::Status>;
using TelnetConfig = Recorder<Mgmt::Telnet::Config>;
using TelnetVrfConfig = Recorder<Mgmt::Telnet::VrfConfig>;
using SshConfig = Recorder<Mgmt::Ssh::Config>;
using SshVrfConfig = Recorder<Mgmt::Ssh::VrfConfig>;
using SshTunnelConfig = Recorder<Mgmt::Ssh::TunnelConfig>;
using SshConfigReq = Recorder<Mgmt::Ssh::ConfigReq>;
using SshStatus = Recorder<Mgmt::Ssh::Status>;
using SshVrfStatus = Recorder<Mgmt::Ssh::VrfStatus>;
using SshTunnelStatus = Recorder<Mgmt::Ssh::TunnelStatus>;
using ConsoleConfig = Recorder<Mgmt::Console::Config>;
using NetworkUrlConfig = Recorder<Mgmt::NetworkUrl::Config>;
using DefaultsConfig = Recorder<Mgmt::Defaults::Config>;

}  // namespace recorders
