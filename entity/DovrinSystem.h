// Module DovrinSystem: the host name and resolver, the host-address entries, outgoing
// e-mail, banners, core-dump and trace control, with the module's value types and
// enumerations.
#pragma once

#include <l3/VrfName.h>
#include <quelm/Quelm.h>

#include "collections/KeyKinds.h"
#include "entity/AttrLogDeclarations.h"
#include "entity/BoundedNumber.h"
#include "entity/Enumeration.h"
#include "entity/Members.h"
#include "entity/StreamDecoding.h"
#include "entity/ValueFields.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_SYSTEM_TYPES(TYPE) \
  TYPE(ENUMERATION,        System, ServerState) \
  TYPE(VALUE,              System, NameServerId,          DOVRIN_SYSTEM_NAME_SERVER_ID_FIELDS) \
  TYPE(ENTITY,             System, HostAddr,              DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES,               ,                             keyedChild) \
  TYPE(ENTITY,             System, NetConfig,             DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES,              netConfigFactory) \
  TYPE(ENTITY,             System, EmailConfig,           DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES,            emailConfigFactory) \
  TYPE(ENTITY,             System, NetStatus,             DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES,              netStatusFactory) \
  TYPE(ENTITY,             System, BannerConfig,          DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES,           bannerConfigFactory) \
  TYPE(NESTED_ENUMERATION, System, CoredumpControlConfig, CoredumpConfigEnum) \
  TYPE(ENTITY,             System, CoredumpControlConfig, DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES, coredumpControlConfigFactory) \
  TYPE(NESTED_ENUMERATION, System, CoredumpControlStatus, CoredumpStatusEnum) \
  TYPE(ENTITY,             System, CoredumpControlStatus, DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES, coredumpControlStatusFactory) \
  TYPE(ENTITY,             System, TraceControlConfig,    DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES,    traceControlConfigFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_SYSTEM_TYPES)

namespace System {

// clang-format off
#define DOVRIN_SYSTEM_SERVER_STATE_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(disabled) ENUMERATOR(enabled) ENUMERATOR(globalDefault)
#define DOVRIN_SYSTEM_COREDUMP_CONFIG_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(defercompress) ENUMERATOR(compressed) ENUMERATOR(disabled)
#define DOVRIN_SYSTEM_COREDUMP_STATUS_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(compressedDeferred) ENUMERATOR(compressed) ENUMERATOR(disabled)
// clang-format on

DOVRIN_ENUMERATION(ServerState, DOVRIN_SYSTEM_SERVER_STATE_ENUMERATORS);

// clang-format off
//      KIND      ID NAME            TYPE                 FRAMEWORK TYPE
#define DOVRIN_SYSTEM_NAME_SERVER_ID_FIELDS(ROW) \
  ROW(FIELD,    2, value,          unsigned char,       "U8") \
  ROW(CONSTANT, 3, min,            unsigned char) \
  ROW(CONSTANT, 4, max,            unsigned char) \
  ROW(HASH,     5, hash,           unsigned char)
// clang-format on

// The number of a name-server slot, 1 to 3.
class DOVRIN_EXPORT NameServerId
    : public Dovrin::BoundedNumber<
          unsigned char, 1, 3,
          "NameServerId::value < NameServerId::min or > NameServerId::max not allowed"> {
 public:
  static constexpr unsigned char min = lowest;
  static constexpr unsigned char max = highest;

  class __attribute__((visibility("hidden"))) GenericIf_;
  // Reads the text form (reflection/DovrinSystem.cpp).
  NameServerId(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end);
  // Reads one value from the attribute log, unchecked (attrlog/DovrinSystemIn.cpp).
  NameServerId(Vok::NboAttrLog::In* in, Vok::StreamBogon);

  NameServerId() = default;
  explicit NameServerId(unsigned char value);
  DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS;

  unsigned char hash() const { return value(); }
  bool operator==(NameServerId const&) const = default;
};
DOVRIN_VALUE_FIELDS(NameServerId, DOVRIN_SYSTEM_NAME_SERVER_ID_FIELDS);

}  // namespace System

template <>
struct Vok::HashKeyKind<System::NameServerId> : Dovrin::SlotKeyKind<System::NameServerId> {};

namespace System {

// clang-format off
//      KIND            ID   NAME                    CALLBACK            TYPE or KEY                                        DEFAULT or ELEMENT, FLAGS
#define DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES(ROW) \
  ROW(KEYED,          258, ipAddr,                 IpAddr,             Quelm::IpAddr,                                     bool) \
  ROW(KEYED,          259, ip6Addr,                Ip6Addr,            Quelm::Ip6Addr,                                    bool, keyByReference)

#define DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, hostname,               Hostname,           Vok::String8,                                      "") \
  ROW(KEYED,          259, nameServer,             NameServer,         System::NameServerId,                              Quelm::IpAddr) \
  ROW(KEYED,          260, v6NameServer,           V6NameServer,       System::NameServerId,                              Quelm::Ip6Addr) \
  ROW(CONSTANT,       261, maxNameServers,         -,                  unsigned char,                                     3) \
  ROW(SCALAR,         262, externalDnsProxy,       ExternalDnsProxy,   bool,                                              false) \
  ROW(SCALAR,         263, domainName,             DomainName,         Vok::String8,                                      "") \
  ROW(QUEUE_METADATA, 264, domainListMetadata,     DomainListMetadata, System::NetConfig::DomainListMetadata,             unnamed) \
  ROW(QUEUE,          265, domainList,             DomainList,         unsigned int,                                      Vok::String8) \
  ROW(CONSTANT,       266, maxSearchDomains,       -,                  unsigned char,                                     6) \
  ROW(CONSTANT,       267, maxSearchChars,         -,                  unsigned short,                                    256) \
  ROW(CHILDREN,       268, hostAddr,               HostAddr,           Vok::Name,                                         System::HostAddr) \
  ROW(SCALAR,         269, vrfName,                VrfName,            L3::VrfName,                                       "default") \
  ROW(KEYED,          270, sourceIntf,             SourceIntf,         L3::VrfName,                                       Quelm::IntfId) \
  ROW(SCALAR,         271, hostnameTimeout,        HostnameTimeout,    double,                                            20.0) \
  ROW(CONSTANT,       272, defaultHostnameTimeout, -,                  double,                                            20.0)

#define DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, hostname,               Hostname,           Vok::String8,                                      "") \
  ROW(KEYED,          259, nameServer,             NameServer,         System::NameServerId,                              Quelm::IpAddr) \
  ROW(KEYED,          260, v6NameServer,           V6NameServer,       System::NameServerId,                              Quelm::Ip6Addr) \
  ROW(SCALAR,         261, domainName,             DomainName,         Vok::String8,                                      "") \
  ROW(SCALAR,         262, fqdn,                   Fqdn,               Vok::String8,                                      "") \
  ROW(CHILDREN,       263, hostAddr,               HostAddr,           Vok::Name,                                         System::HostAddr) \
  ROW(SCALAR,         264, externalDnsProxy,       ExternalDnsProxy,   bool,                                              false) \
  ROW(SCALAR,         265, vrfName,                VrfName,            L3::VrfName,                                       "default") \
  ROW(KEYED,          266, sourceIntf,             SourceIntf,         L3::VrfName,                                       Quelm::IntfId) \
  ROW(SCALAR,         267, dnsmasqEnabled,         DnsmasqEnabled,     bool,                                              false)

#define DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, fromUser,               FromUser,           Vok::String8,                                      "") \
  ROW(SCALAR,         259, host,                   Host,               Vok::String8,                                      "") \
  ROW(SCALAR,         260, port,                   Port,               Quelm::Port,                                       Quelm::Port(25)) \
  ROW(SCALAR,         261, user,                   User,               Vok::String8,                                      "") \
  ROW(SCALAR,         262, password,               Password,           Vok::String8,                                      "") \
  ROW(SCALAR,         263, useTls,                 UseTls,             bool,                                              false) \
  ROW(SCALAR,         264, vrfName,                VrfName,            L3::VrfName,                                       "default")

#define DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, loginBanner,            LoginBanner,        Vok::String8,                                      "") \
  ROW(SCALAR,         259, motd,                   Motd,               Vok::String8,                                      "")

#define DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES(ROW) \
  ROW(CONSTANT,       258, coredumpDefault,        -,                  System::CoredumpControlConfig::CoredumpConfigEnum, CoredumpConfigEnum::compressed) \
  ROW(SCALAR,         259, mode,                   Mode,               System::CoredumpControlConfig::CoredumpConfigEnum, coredumpDefault)

#define DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, mode,                   Mode,               System::CoredumpControlStatus::CoredumpStatusEnum, CoredumpStatusEnum::compressedDeferred)

#define DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, timeout,                Timeout,            double,                                            15.0) \
  ROW(CONSTANT,       259, defaultTimeout,         -,                  double,                                            15.0)
// clang-format on

// One named host with its IPv4 and IPv6 addresses; a child of NetConfig or NetStatus.
class DOVRIN_EXPORT HostAddr : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// The configured host name, resolver and search domains.
class DOVRIN_EXPORT NetConfig : public Vok::Entity {
 public:
  // The first and next index of the domain-list queue.
  class DOVRIN_EXPORT DomainListMetadata {
   public:
    DomainListMetadata() = default;
    DomainListMetadata(unsigned int first, unsigned int next) : first_(first), next_(next) {}
    // Reads first, then next from the attribute log (attrlog/DovrinSystemIn.cpp).
    DomainListMetadata(Vok::NboAttrLog::In* in, Vok::StreamBogon);
    unsigned int first() const { return first_; }
    unsigned int next() const { return next_; }
    bool operator==(DomainListMetadata const&) const = default;

   private:
    unsigned int first_ = 0;
    unsigned int next_ = 0;
  };

  DOVRIN_ENTITY_TYPE(NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// The host name and resolver in effect.
class DOVRIN_EXPORT NetStatus : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// Outgoing e-mail. The password is an ordinary string attribute.
class DOVRIN_EXPORT EmailConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

class DOVRIN_EXPORT BannerConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

class DOVRIN_EXPORT CoredumpControlConfig : public Vok::Entity {
 public:
  DOVRIN_NESTED_ENUMERATION(CoredumpConfigEnum, DOVRIN_SYSTEM_COREDUMP_CONFIG_ENUMERATORS);
  DOVRIN_ENTITY_TYPE(CoredumpControlConfig, DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

class DOVRIN_EXPORT CoredumpControlStatus : public Vok::Entity {
 public:
  DOVRIN_NESTED_ENUMERATION(CoredumpStatusEnum, DOVRIN_SYSTEM_COREDUMP_STATUS_ENUMERATORS);
  DOVRIN_ENTITY_TYPE(CoredumpControlStatus, DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

class DOVRIN_EXPORT TraceControlConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_SYSTEM_TYPES)

}  // namespace System
