// A recording reactor for every entity type, overriding each of its callbacks, generated from
// the type's attribute list.
#pragma once

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "support/RecordingReactor.h"

// What each row kind records.
#define RECORDING_ROW(KIND, ...) RECORDING_##KIND(__VA_ARGS__)
#define RECORDING_SCALAR(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_CHECKED(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_VIRTUAL(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_CONSTANT(...)
#define RECORDING_TEXT_CONSTANT(...)
#define RECORDING_BUILT_CONSTANT(...)
#define RECORDING_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<KEY, DOVRIN_FLAGS(__VA_ARGS__)>)
#define RECORDING_CHILDREN(ID, NAME, CALLBACK, KEY, CHILD, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<KEY, DOVRIN_FLAGS(__VA_ARGS__)>)
#define RECORDING_CHILD(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)
#define RECORDING_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...) \
  RECORDING_ON_COLLECTION(CALLBACK, Dovrin::CallbackKey<INDEX, DOVRIN_FLAGS(__VA_ARGS__)>)
#define RECORDING_QUEUE_METADATA(ID, NAME, CALLBACK, ...) RECORDING_ON(CALLBACK)

// What each row kind shows a row visitor: a scalar its reader and setter, a collection its
// keyed callback's member pointer and its key slot and then its operations, every row its
// id.
#define VISIT_ROW(KIND, ...) VISIT_##KIND(__VA_ARGS__)
#define VISIT_SCALAR_MEMBERS(NAME) \
  v.scalar(#NAME, Entity::NAME##Id, &Entity::NAME, &Entity::NAME##Is);
#define VISIT_SCALAR(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
#define VISIT_CHECKED(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
#define VISIT_VIRTUAL(ID, NAME, ...) VISIT_SCALAR_MEMBERS(NAME)
#define VISIT_OTHER(NAME) v.other(#NAME, Entity::NAME##Id);
#define VISIT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
#define VISIT_TEXT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
#define VISIT_BUILT_CONSTANT(ID, NAME, ...) VISIT_OTHER(NAME)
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
#define VISIT_CHILDREN(ID, NAME, CALLBACK, ...)                                    \
  VISIT_COLLECTION(NAME, CALLBACK)                                                 \
  v.children(                                                                      \
      #NAME, Entity::NAME##Id, [](Entity& e, Vok::Name n) { return e.NAME(n); },   \
      [](Entity& e, Vok::Name n) { return Vok::Ptr<Vok::Entity>(e.NAME##Is(n)); }, \
      [](Entity& e, Vok::Name n) { return e.NAME##Del(n); });
#define VISIT_CHILD(ID, NAME, ...)                                                 \
  v.child(                                                                         \
      #NAME, Entity::NAME##Id, [](Entity& e) { return e.NAME(); },                 \
      [](Entity& e, Vok::Name n) { return Vok::Ptr<Vok::Entity>(e.NAME##Is(n)); }, \
      [](Entity& e) { return e.NAME##Del(); });
#define VISIT_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...)                                \
  VISIT_COLLECTION(NAME, CALLBACK)                                                        \
  v.template queue<VALUE>(                                                                \
      #NAME, Entity::NAME##Id, [](Entity& e, VALUE const& value) { e.NAME##Enq(value); }, \
      [](Entity& e, INDEX i) { return e.NAME##Del(i); });
#define VISIT_QUEUE_METADATA(ID, NAME, CALLBACK, RECORD, ...)                             \
  v.queueMetadata(#NAME, Entity::NAME##Id, [](Entity& e, unsigned first, unsigned next) { \
    e.NAME##Is(RECORD(first, next));                                                      \
  });

// A type's recorder, with visitRows(v) walking the type's rows in list order.
#define RECORDER(RECORDER_NAME, X, X_ATTRIBUTES)                  \
  class RECORDER_NAME : public testsupport::RecordingReactor<X> { \
   public:                                                        \
    using Entity = X;                                             \
    static constexpr char const typeName[] = #RECORDER_NAME;      \
    using RecordingReactor::RecordingReactor;                     \
    X_ATTRIBUTES(RECORDING_ROW)                                   \
    template <class V>                                            \
    static void visitRows(V& v) {                                 \
      X_ATTRIBUTES(VISIT_ROW)                                     \
    }                                                             \
  }

namespace recorders {

RECORDER(HostAddr, System::HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES);
RECORDER(NetConfig, System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES);
RECORDER(NetStatus, System::NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES);
RECORDER(EmailConfig, System::EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES);
RECORDER(BannerConfig, System::BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES);
RECORDER(CoredumpControlConfig, System::CoredumpControlConfig,
         DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES);
RECORDER(CoredumpControlStatus, System::CoredumpControlStatus,
         DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES);
RECORDER(TraceControlConfig, System::TraceControlConfig,
         DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES);
RECORDER(ZoneConfig, Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES);
RECORDER(ZoneStatus, Time::Zone::Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES);
RECORDER(TelnetConfig, Mgmt::Telnet::Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES);
RECORDER(TelnetVrfConfig, Mgmt::Telnet::VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES);
RECORDER(SshConfig, Mgmt::Ssh::Config, DOVRIN_SSH_CONFIG_ATTRIBUTES);
RECORDER(SshVrfConfig, Mgmt::Ssh::VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES);
RECORDER(SshTunnelConfig, Mgmt::Ssh::TunnelConfig, DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES);
RECORDER(SshConfigReq, Mgmt::Ssh::ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES);
RECORDER(SshStatus, Mgmt::Ssh::Status, DOVRIN_SSH_STATUS_ATTRIBUTES);
RECORDER(SshVrfStatus, Mgmt::Ssh::VrfStatus, DOVRIN_SSH_VRF_STATUS_ATTRIBUTES);
RECORDER(SshTunnelStatus, Mgmt::Ssh::TunnelStatus, DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES);
RECORDER(ConsoleConfig, Mgmt::Console::Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES);
RECORDER(NetworkUrlConfig, Mgmt::NetworkUrl::Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES);
RECORDER(DefaultsConfig, Mgmt::Defaults::Config, DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES);

}  // namespace recorders
