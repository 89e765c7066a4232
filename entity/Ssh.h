// Module Ssh: the SSH server's configuration (global and per VRF, tunnels, key-reset
// requests, the default algorithm lists) and its status, with the module's value types and
// enumerations.
#pragma once

#include <acl/ServiceAclTypeVrfMap.h>

#include "entity/AttrLogDeclarations.h"
#include "entity/BoundedNumber.h"
#include "entity/DovrinSystem.h"
#include "entity/DscpValue.h"
#include "entity/Enumeration.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"
#include "entity/ValueFields.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_SSH_TYPES(TYPE) \
  TYPE(ENUMERATION, Mgmt::Ssh, AuthenticationMode) \
  TYPE(ENUMERATION, Mgmt::Ssh, KeyType) \
  TYPE(ENUMERATION, Mgmt::Ssh, RekeyUnit) \
  TYPE(VALUE,       Mgmt::Ssh, ServerPort,           DOVRIN_SSH_SERVER_PORT_FIELDS) \
  TYPE(VALUE,       Mgmt::Ssh, KnownHost,            DOVRIN_SSH_KNOWN_HOST_FIELDS) \
  TYPE(ENUMERATION, Mgmt::Ssh, LogLevel) \
  TYPE(ENUMERATION, Mgmt::Ssh, PermitEmptyPasswords) \
  TYPE(ENTITY,      Mgmt::Ssh, TunnelConfig,         DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES, tunnelConfigFactory, keyedChild) \
  TYPE(ENTITY,      Mgmt::Ssh, TunnelStatus,         DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES, tunnelStatusFactory, keyedChild) \
  TYPE(ENTITY,      Mgmt::Ssh, VrfConfig,            DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES,    vrfConfigFactory,    keyedChild) \
  TYPE(ENTITY,      Mgmt::Ssh, VrfStatus,            DOVRIN_SSH_VRF_STATUS_ATTRIBUTES,    vrfStatusFactory,    keyedChild) \
  TYPE(ENTITY,      Mgmt::Ssh, Config,               DOVRIN_SSH_CONFIG_ATTRIBUTES,        configFactory) \
  TYPE(ENTITY,      Mgmt::Ssh, ConfigReq,            DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES,    configReqFactory) \
  TYPE(ENTITY,      Mgmt::Ssh, Status,               DOVRIN_SSH_STATUS_ATTRIBUTES,        statusFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_SSH_TYPES)

namespace Mgmt::Ssh {

// clang-format off
#define DOVRIN_SSH_AUTHENTICATION_MODE_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(password) ENUMERATOR(keyboardInteractive)
#define DOVRIN_SSH_PERMIT_EMPTY_PASSWORDS_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(automatic) ENUMERATOR(permit) ENUMERATOR(deny)
#define DOVRIN_SSH_REKEY_UNIT_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(kbytes) ENUMERATOR(mbytes) ENUMERATOR(gbytes)
#define DOVRIN_SSH_KEY_TYPE_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(rsa) ENUMERATOR(dsa) ENUMERATOR(ed25519) ENUMERATOR(ecdsa_nistp256) ENUMERATOR(ecdsa_nistp521)
#define DOVRIN_SSH_LOG_LEVEL_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(quiet) ENUMERATOR(fatal) ENUMERATOR(error) ENUMERATOR(info) ENUMERATOR(verbose) \
  ENUMERATOR(debug) ENUMERATOR(debug1) ENUMERATOR(debug2) ENUMERATOR(debug3)
// clang-format on

DOVRIN_ENUMERATION(AuthenticationMode, DOVRIN_SSH_AUTHENTICATION_MODE_ENUMERATORS);
DOVRIN_ENUMERATION(PermitEmptyPasswords, DOVRIN_SSH_PERMIT_EMPTY_PASSWORDS_ENUMERATORS);
DOVRIN_ENUMERATION(RekeyUnit, DOVRIN_SSH_REKEY_UNIT_ENUMERATORS);
DOVRIN_ENUMERATION(KeyType, DOVRIN_SSH_KEY_TYPE_ENUMERATORS);
DOVRIN_ENUMERATION(LogLevel, DOVRIN_SSH_LOG_LEVEL_ENUMERATORS);

// clang-format off
//      KIND      ID NAME            TYPE                 FRAMEWORK TYPE
#define DOVRIN_SSH_SERVER_PORT_FIELDS(ROW) \
  ROW(EQUALITY, 0, -,              -) \
  ROW(FIELD,    2, value,          unsigned short,      "U16") \
  ROW(CONSTANT, 3, invalid,        unsigned short) \
  ROW(CONSTANT, 4, min,            unsigned short) \
  ROW(CONSTANT, 5, max,            unsigned short) \
  ROW(CONSTANT, 6, defaultPort,    unsigned short)

#define DOVRIN_SSH_KNOWN_HOST_FIELDS(ROW) \
  ROW(EQUALITY, 0, -,              -) \
  ROW(FIELD,    2, host,           Vok::String8,        "Vok::String") \
  ROW(FIELD,    3, type,           Mgmt::Ssh::KeyType,  "Mgmt::Ssh::KeyType") \
  ROW(FIELD,    4, publicKey,      Vok::String8,        "Vok::String")
// clang-format on

// A port of the SSH server or of a tunnel: 0 (invalid, accepted) to 32767.
class DOVRIN_EXPORT ServerPort
    : public Dovrin::BoundedNumber<
          unsigned short, 0, 32767,
          "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed"> {
 public:
  static constexpr unsigned short invalid = lowest;
  static constexpr unsigned short min = 1;
  static constexpr unsigned short max = highest;
  static constexpr unsigned short defaultPort = 22;

  class __attribute__((visibility("hidden"))) GenericIf_;
  // Reads the text form (reflection/Ssh.cpp).
  ServerPort(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end);
  // Reads one value from the attribute log, unchecked (attrlog/SshIn.cpp).
  ServerPort(Vok::NboAttrLog::In* in, Vok::StreamBogon);

  ServerPort() = default;
  explicit ServerPort(unsigned short value);
  DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS;

  bool operator==(ServerPort const&) const = default;
};
DOVRIN_VALUE_FIELDS(ServerPort, DOVRIN_SSH_SERVER_PORT_FIELDS);

// A known host, stored under its host name.
class DOVRIN_EXPORT KnownHost {
 public:
  class __attribute__((visibility("hidden"))) GenericIf_;
  // Reads the text form (reflection/Ssh.cpp).
  KnownHost(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end);
  // Reads one value from the attribute log; an undefined key type is refused
  // (attrlog/SshIn.cpp).
  KnownHost(Vok::NboAttrLog::In* in, Vok::StreamBogon);

  KnownHost() = default;
  KnownHost(Vok::String8 host, KeyType type, Vok::String8 publicKey)
      : host_(std::move(host)), type_(type), publicKey_(std::move(publicKey)) {}
  DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS;

  Vok::String8 const& host() const { return host_; }
  KeyType type() const { return type_; }
  Vok::String8 const& publicKey() const { return publicKey_; }
  // Field by field in declaration order, stopping at the first that differs.
  bool operator==(KnownHost const&) const = default;

 private:
  Vok::String8 host_;
  KeyType type_ = KeyType::rsa;
  Vok::String8 publicKey_;
};
DOVRIN_VALUE_FIELDS(KnownHost, DOVRIN_SSH_KNOWN_HOST_FIELDS);

// clang-format off
//      KIND            ID   NAME                         CALLBACK                TYPE or KEY                                   DEFAULT or ELEMENT, CHECK
#define DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, enable,                      Enable,                 bool,                                         false) \
  ROW(SCALAR,         259, localPort,                   LocalPort,              Mgmt::Ssh::ServerPort,                        ServerPort(ServerPort::invalid)) \
  ROW(SCALAR,         260, remotePort,                  RemotePort,             Mgmt::Ssh::ServerPort,                        ServerPort(ServerPort::invalid)) \
  ROW(SCALAR,         261, remoteHost,                  RemoteHost,             Vok::String8,                                 "") \
  ROW(SCALAR,         262, sshServerUsername,           SshServerUsername,      Vok::String8,                                 "") \
  ROW(SCALAR,         263, sshServerAddress,            SshServerAddress,       Vok::String8,                                 "") \
  ROW(SCALAR,         264, sshServerPort,               SshServerPort,          Mgmt::Ssh::ServerPort,                        ServerPort(ServerPort::defaultPort)) \
  ROW(SCALAR,         265, unlimitedRestarts,           UnlimitedRestarts,      bool,                                         false) \
  ROW(CONSTANT,       266, serverAliveIntervalDefault,  -,                      unsigned char,                                10) \
  ROW(SCALAR,         267, serverAliveInterval,         ServerAliveInterval,    unsigned char,                                serverAliveIntervalDefault) \
  ROW(CONSTANT,       268, serverAliveMaxLostDefault,   -,                      unsigned char,                                3) \
  ROW(SCALAR,         269, serverAliveMaxLost,          ServerAliveMaxLost,     unsigned char,                                serverAliveMaxLostDefault)

#define DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES(ROW) \
  ROW(CHILDREN,       258, tunnel,                      Tunnel,                 Vok::Name,                                    Mgmt::Ssh::TunnelConfig) \
  ROW(KEYED,          259, knownHost,                   KnownHost,              Vok::String8,                                 Mgmt::Ssh::KnownHost, keyedByHost) \
  ROW(SCALAR,         260, serverState,                 ServerState,            System::ServerState,                          System::ServerState::globalDefault)

#define DOVRIN_SSH_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, idleTimeout,                 IdleTimeout,            Mgmt::SessionTimeout::IdleSessionTimeout,     Mgmt::SessionTimeout::IdleSessionTimeout()) \
  ROW(SCALAR,         259, successfulLoginTimeout,      SuccessfulLoginTimeout, Mgmt::SessionTimeout::SuccessfulLoginTimeout, Mgmt::SessionTimeout::SuccessfulLoginTimeout()) \
  ROW(SCALAR,         260, authenticationMode,          AuthenticationMode,     Mgmt::Ssh::AuthenticationMode,                Mgmt::Ssh::AuthenticationMode::keyboardInteractive) \
  ROW(BUILT_CONSTANT, 261, cipherDefault,               -) \
  ROW(SCALAR,         262, cipher,                      Cipher,                 Vok::String8,                                 cipherDefault()) \
  ROW(BUILT_CONSTANT, 263, kexDefault,                  -) \
  ROW(SCALAR,         264, kex,                         Kex,                    Vok::String8,                                 kexDefault()) \
  ROW(BUILT_CONSTANT, 265, macDefault,                  -) \
  ROW(SCALAR,         266, mac,                         Mac,                    Vok::String8,                                 macDefault()) \
  ROW(TEXT_CONSTANT,  267, hostkeyDefault,              -,                      "ed25519 rsa ecdsa-nistp521") \
  ROW(SCALAR,         268, hostkey,                     Hostkey,                Vok::String8,                                 hostkeyDefault) \
  ROW(SCALAR,         269, fipsRestrictions,            FipsRestrictions,       bool,                                         false) \
  ROW(CHILDREN,       270, tunnel,                      Tunnel,                 Vok::Name,                                    Mgmt::Ssh::TunnelConfig) \
  ROW(KEYED,          271, knownHost,                   KnownHost,              Vok::String8,                                 Mgmt::Ssh::KnownHost, keyedByHost) \
  ROW(SCALAR,         272, enforceCheckHostKeys,        EnforceCheckHostKeys,   bool,                                         false) \
  ROW(SCALAR,         273, serverPort,                  ServerPort,             Mgmt::Ssh::ServerPort,                        Mgmt::Ssh::ServerPort(Mgmt::Ssh::ServerPort::defaultPort)) \
  ROW(CONSTANT,       274, serverStateDefault,          -,                      System::ServerState,                          System::ServerState::enabled) \
  ROW(SCALAR,         275, serverState,                 ServerState,            System::ServerState,                          serverStateDefault) \
  ROW(CONSTANT,       276, logLevelDefault,             -,                      Mgmt::Ssh::LogLevel,                          Mgmt::Ssh::LogLevel::info) \
  ROW(SCALAR,         277, logLevel,                    LogLevel,               Mgmt::Ssh::LogLevel,                          logLevelDefault) \
  ROW(CHILDREN,       278, vrfConfig,                   VrfConfig,              Vok::Name,                                    Mgmt::Ssh::VrfConfig) \
  ROW(CONSTANT,       279, permitEmptyPasswordsDefault, -,                      Mgmt::Ssh::PermitEmptyPasswords,              Mgmt::Ssh::PermitEmptyPasswords::automatic) \
  ROW(SCALAR,         280, permitEmptyPasswords,        PermitEmptyPasswords,   Mgmt::Ssh::PermitEmptyPasswords,              permitEmptyPasswordsDefault) \
  ROW(CONSTANT,       281, rekeyDataAmountDefault,      -,                      unsigned int,                                 3) \
  ROW(SCALAR,         282, rekeyDataAmount,             RekeyDataAmount,        unsigned int,                                 rekeyDataAmountDefault) \
  ROW(CONSTANT,       283, rekeyDataUnitDefault,        -,                      Mgmt::Ssh::RekeyUnit,                         Mgmt::Ssh::RekeyUnit::gbytes) \
  ROW(SCALAR,         284, rekeyDataUnit,               RekeyDataUnit,          Mgmt::Ssh::RekeyUnit,                         rekeyDataUnitDefault) \
  ROW(CONSTANT,       285, dscpValueDefault,            -,                      unsigned int,                                 0) \
  ROW(CHECKED,        286, dscpValue,                   DscpValue,              unsigned int,                                 dscpValueDefault, Dovrin::DscpValueCheck) \
  ROW(CHILD,          287, serviceAclTypeVrfMap,        ServiceAclTypeVrfMap,   Acl::ServiceAclTypeVrfMap)

#define DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES(ROW) \
  ROW(KEYED,          258, sshKeyResetRequest,          SshKeyResetRequest,     Mgmt::Ssh::KeyType,                           double)

#define DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, enabled,                     Enabled,                bool,                                         false) \
  ROW(SCALAR,         259, fullyConfigured,             FullyConfigured,        bool,                                         false) \
  ROW(SCALAR,         260, active,                      Active,                 bool,                                         false) \
  ROW(SCALAR,         261, established,                 Established,            bool,                                         false) \
  ROW(SCALAR,         262, restartCount,                RestartCount,           unsigned short,                               0) \
  ROW(SCALAR,         263, lastRestartTime,             LastRestartTime,        double,                                       0.0) \
  ROW(SCALAR,         264, lastRestartCause,            LastRestartCause,       Vok::String8,                                 "")

#define DOVRIN_SSH_VRF_STATUS_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, enabled,                     Enabled,                bool,                                         false) \
  ROW(CHILDREN,       259, tunnel,                      Tunnel,                 Vok::Name,                                    Mgmt::Ssh::TunnelStatus)

#define DOVRIN_SSH_STATUS_ATTRIBUTES(ROW) \
  ROW(KEYED,          258, sshKeyResetProcessed,        SshKeyResetProcessed,   Mgmt::Ssh::KeyType,                           double) \
  ROW(KEYED,          259, sshKeygenInProgress,         SshKeygenInProgress,    Mgmt::Ssh::KeyType,                           bool) \
  ROW(SCALAR,         260, enabled,                     Enabled,                bool,                                         false) \
  ROW(CHILDREN,       261, tunnel,                      Tunnel,                 Vok::Name,                                    Mgmt::Ssh::TunnelStatus) \
  ROW(CHILDREN,       262, vrfStatus,                   VrfStatus,              Vok::Name,                                    Mgmt::Ssh::VrfStatus)
// clang-format on

// One SSH tunnel; a child of Config or of one VrfConfig.
class DOVRIN_EXPORT TunnelConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(TunnelConfig, DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// The tunnels, known hosts and server state of one VRF; a child of Config.
class DOVRIN_EXPORT VrfConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// The global SSH server configuration. The algorithm lists are free text, never parsed; the
// three longer default lists are built anew by each call.
class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_SSH_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// Requests to reset the SSH key of a key type.
class DOVRIN_EXPORT ConfigReq : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// The state of one tunnel; a child of Status or of one VrfStatus. Nothing here counts
// restarts: the writer decides what follows 65535.
class DOVRIN_EXPORT TunnelStatus : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(TunnelStatus, DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// Whether the server is enabled in one VRF; a child of Status.
class DOVRIN_EXPORT VrfStatus : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(VrfStatus, DOVRIN_SSH_VRF_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// What the SSH server is doing.
class DOVRIN_EXPORT Status : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Status, DOVRIN_SSH_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_SSH_TYPES)

}  // namespace Mgmt::Ssh
