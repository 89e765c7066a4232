// Module Ssh: the SSH server's configuration (global and per VRF, tunnels, key-reset
// requests, the default algorithm lists) and its status, with the module's value types and
// enumerations.
#pragma once

#include "entity/DovrinSystem.h"
#include "entity/Enumeration.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"

namespace Mgmt::Ssh {

enum class AuthenticationMode : int { password, keyboardInteractive };
enum class PermitEmptyPasswords : int { automatic, permit, deny };
enum class RekeyUnit : int { kbytes, mbytes, gbytes };
enum class KeyType : int { rsa, dsa, ed25519, ecdsa_nistp256, ecdsa_nistp521 };
enum class LogLevel : int { quiet, fatal, error, info, verbose, debug, debug1, debug2, debug3 };

DOVRIN_EXPORT AuthenticationMode AuthenticationModeInstance(unsigned int v);
DOVRIN_EXPORT PermitEmptyPasswords PermitEmptyPasswordsInstance(unsigned int v);
DOVRIN_EXPORT RekeyUnit RekeyUnitInstance(unsigned int v);
DOVRIN_EXPORT KeyType KeyTypeInstance(unsigned int v);
DOVRIN_EXPORT LogLevel LogLevelInstance(unsigned int v);

// A port of the SSH server or of a tunnel: 0 (invalid, accepted) to 32767.
class DOVRIN_EXPORT ServerPort {
 public:
  static constexpr unsigned short invalid = 0;
  static constexpr unsigned short min = 1;
  static constexpr unsigned short max = 32767;
  static constexpr unsigned short defaultPort = 22;

  ServerPort() = default;
  explicit ServerPort(unsigned short value);

  unsigned short value() const { return value_; }
  bool operator==(ServerPort const&) const = default;

 private:
  unsigned short value_ = invalid;
};

// A known host, stored under its host name.
class DOVRIN_EXPORT KnownHost {
 public:
  KnownHost() = default;
  KnownHost(Vok::String8 host, KeyType type, Vok::String8 publicKey)
      : host_(std::move(host)), type_(type), publicKey_(std::move(publicKey)) {}

  Vok::String8 host() const { return host_; }
  KeyType type() const { return type_; }
  Vok::String8 publicKey() const { return publicKey_; }
  // Field by field in declaration order, stopping at the first that differs.
  bool operator==(KnownHost const&) const = default;

 private:
  Vok::String8 host_;
  KeyType type_ = KeyType::rsa;
  Vok::String8 publicKey_;
};

// One SSH tunnel; a child of Config or of one VrfConfig.
class DOVRIN_EXPORT TunnelConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<TunnelConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Enable);
    DOVRIN_ON(LocalPort);
    DOVRIN_ON(RemotePort);
    DOVRIN_ON(RemoteHost);
    DOVRIN_ON(SshServerUsername);
    DOVRIN_ON(SshServerAddress);
    DOVRIN_ON(SshServerPort);
    DOVRIN_ON(UnlimitedRestarts);
    DOVRIN_ON(ServerAliveInterval);
    DOVRIN_ON(ServerAliveMaxLost);
  };

  DOVRIN_SCALAR(258, enable, Enable, bool, false);
  DOVRIN_SCALAR(259, localPort, LocalPort, ServerPort, ServerPort(ServerPort::invalid));
  DOVRIN_SCALAR(260, remotePort, RemotePort, ServerPort, ServerPort(ServerPort::invalid));
  DOVRIN_SCALAR(261, remoteHost, RemoteHost, Vok::String8, "");
  DOVRIN_SCALAR(262, sshServerUsername, SshServerUsername, Vok::String8, "");
  DOVRIN_SCALAR(263, sshServerAddress, SshServerAddress, Vok::String8, "");
  DOVRIN_SCALAR(264, sshServerPort, SshServerPort, ServerPort, ServerPort(ServerPort::defaultPort));
  DOVRIN_SCALAR(265, unlimitedRestarts, UnlimitedRestarts, bool, false);
  DOVRIN_CONSTANT(266, serverAliveIntervalDefault, unsigned char, 10);
  DOVRIN_SCALAR(267, serverAliveInterval, ServerAliveInterval, unsigned char,
                serverAliveIntervalDefault);
  DOVRIN_CONSTANT(268, serverAliveMaxLostDefault, unsigned char, 3);
  DOVRIN_SCALAR(269, serverAliveMaxLost, ServerAliveMaxLost, unsigned char,
                serverAliveMaxLostDefault);

  DOVRIN_ENTITY(TunnelConfig);
};

// The tunnels, known hosts and server state of one VRF; a child of Config.
class DOVRIN_EXPORT VrfConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<VrfConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON_COLLECTION(Tunnel, tunnel, Vok::Name);
    DOVRIN_ON_COLLECTION(KnownHost, knownHost, Vok::String8);
    DOVRIN_ON(ServerState);
  };

  // 258 tunnel: child collection; 259 knownHost: value-keyed collection.
  DOVRIN_SCALAR(260, serverState, ServerState, System::ServerState,
                System::ServerState::globalDefault);

  DOVRIN_ENTITY(VrfConfig);
};

// The global SSH server configuration. The algorithm lists are free text, never parsed.
class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(IdleTimeout);
    DOVRIN_ON(SuccessfulLoginTimeout);
    DOVRIN_ON(AuthenticationMode);
    DOVRIN_ON(Cipher);
    DOVRIN_ON(Kex);
    DOVRIN_ON(Mac);
    DOVRIN_ON(Hostkey);
    DOVRIN_ON(FipsRestrictions);
    DOVRIN_ON_COLLECTION(Tunnel, tunnel, Vok::Name);
    DOVRIN_ON_COLLECTION(KnownHost, knownHost, Vok::String8);
    DOVRIN_ON(EnforceCheckHostKeys);
    DOVRIN_ON(ServerPort);
    DOVRIN_ON(ServerState);
    DOVRIN_ON(LogLevel);
    DOVRIN_ON_COLLECTION(VrfConfig, vrfConfig, Vok::Name);
    DOVRIN_ON(PermitEmptyPasswords);
    DOVRIN_ON(RekeyDataAmount);
    DOVRIN_ON(RekeyDataUnit);
    DOVRIN_ON(DscpValue);
    DOVRIN_ON(ServiceAclTypeVrfMap);
  };

  DOVRIN_SCALAR(258, idleTimeout, IdleTimeout, SessionTimeout::IdleSessionTimeout,
                SessionTimeout::IdleSessionTimeout());
  DOVRIN_SCALAR(259, successfulLoginTimeout, SuccessfulLoginTimeout,
                SessionTimeout::SuccessfulLoginTimeout, SessionTimeout::SuccessfulLoginTimeout());
  DOVRIN_SCALAR(260, authenticationMode, AuthenticationMode, Ssh::AuthenticationMode,
                Ssh::AuthenticationMode::keyboardInteractive);
  // The three longer default lists are built anew by each call.
  DOVRIN_BUILT_CONSTANT(261, cipherDefault);
  DOVRIN_SCALAR(262, cipher, Cipher, Vok::String8, cipherDefault());
  DOVRIN_BUILT_CONSTANT(263, kexDefault);
  DOVRIN_SCALAR(264, kex, Kex, Vok::String8, kexDefault());
  DOVRIN_BUILT_CONSTANT(265, macDefault);
  DOVRIN_SCALAR(266, mac, Mac, Vok::String8, macDefault());
  DOVRIN_TEXT_CONSTANT(267, hostkeyDefault, "ed25519 rsa ecdsa-nistp521");
  DOVRIN_SCALAR(268, hostkey, Hostkey, Vok::String8, hostkeyDefault);
  DOVRIN_SCALAR(269, fipsRestrictions, FipsRestrictions, bool, false);
  // 270 tunnel: child collection; 271 knownHost: value-keyed collection.
  DOVRIN_SCALAR(272, enforceCheckHostKeys, EnforceCheckHostKeys, bool, false);
  DOVRIN_SCALAR(273, serverPort, ServerPort, Ssh::ServerPort,
                Ssh::ServerPort(Ssh::ServerPort::defaultPort));
  DOVRIN_CONSTANT(274, serverStateDefault, System::ServerState, System::ServerState::enabled);
  DOVRIN_SCALAR(275, serverState, ServerState, System::ServerState, serverStateDefault);
  DOVRIN_CONSTANT(276, logLevelDefault, Ssh::LogLevel, Ssh::LogLevel::info);
  DOVRIN_SCALAR(277, logLevel, LogLevel, Ssh::LogLevel, logLevelDefault);
  // 278 vrfConfig: child collection.
  DOVRIN_CONSTANT(279, permitEmptyPasswordsDefault, Ssh::PermitEmptyPasswords,
                  Ssh::PermitEmptyPasswords::automatic);
  DOVRIN_SCALAR(280, permitEmptyPasswords, PermitEmptyPasswords, Ssh::PermitEmptyPasswords,
                permitEmptyPasswordsDefault);
  DOVRIN_CONSTANT(281, rekeyDataAmountDefault, unsigned int, 3);
  DOVRIN_SCALAR(282, rekeyDataAmount, RekeyDataAmount, unsigned int, rekeyDataAmountDefault);
  DOVRIN_CONSTANT(283, rekeyDataUnitDefault, Ssh::RekeyUnit, Ssh::RekeyUnit::gbytes);
  DOVRIN_SCALAR(284, rekeyDataUnit, RekeyDataUnit, Ssh::RekeyUnit, rekeyDataUnitDefault);
  DOVRIN_CONSTANT(285, dscpValueDefault, unsigned int, 0);
  DOVRIN_SCALAR_CHECKED(286, dscpValue, DscpValue, unsigned int, dscpValueDefault,
                        Dovrin::DscpValueCheck());
  // 287 serviceAclTypeVrfMap: single child.

  DOVRIN_ENTITY(Config);
};

// Requests to reset the SSH key of a key type.
class DOVRIN_EXPORT ConfigReq : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<ConfigReq, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON_COLLECTION(SshKeyResetRequest, sshKeyResetRequest, KeyType);
  };

  // 258 sshKeyResetRequest: value-keyed collection.

  DOVRIN_ENTITY(ConfigReq);
};

// The state of one tunnel; a child of Status or of one VrfStatus. Nothing here counts
// restarts: the writer decides what follows 65535.
class DOVRIN_EXPORT TunnelStatus : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<TunnelStatus, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Enabled);
    DOVRIN_ON(FullyConfigured);
    DOVRIN_ON(Active);
    DOVRIN_ON(Established);
    DOVRIN_ON(RestartCount);
    DOVRIN_ON(LastRestartTime);
    DOVRIN_ON(LastRestartCause);
  };

  DOVRIN_SCALAR(258, enabled, Enabled, bool, false);
  DOVRIN_SCALAR(259, fullyConfigured, FullyConfigured, bool, false);
  DOVRIN_SCALAR(260, active, Active, bool, false);
  DOVRIN_SCALAR(261, established, Established, bool, false);
  DOVRIN_SCALAR(262, restartCount, RestartCount, unsigned short, 0);
  DOVRIN_SCALAR(263, lastRestartTime, LastRestartTime, double, 0.0);
  DOVRIN_SCALAR(264, lastRestartCause, LastRestartCause, Vok::String8, "");

  DOVRIN_ENTITY(TunnelStatus);
};

// Whether the server is enabled in one VRF; a child of Status.
class DOVRIN_EXPORT VrfStatus : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<VrfStatus, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Enabled);
    DOVRIN_ON_COLLECTION(Tunnel, tunnel, Vok::Name);
  };

  DOVRIN_SCALAR(258, enabled, Enabled, bool, false);
  // 259 tunnel: child collection.

  DOVRIN_ENTITY(VrfStatus);
};

// What the SSH server is doing.
class DOVRIN_EXPORT Status : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Status, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON_COLLECTION(SshKeyResetProcessed, sshKeyResetProcessed, KeyType);
    DOVRIN_ON_COLLECTION(SshKeygenInProgress, sshKeygenInProgress, KeyType);
    DOVRIN_ON(Enabled);
    DOVRIN_ON_COLLECTION(Tunnel, tunnel, Vok::Name);
    DOVRIN_ON_COLLECTION(VrfStatus, vrfStatus, Vok::Name);
  };

  // 258 sshKeyResetProcessed, 259 sshKeygenInProgress: value-keyed collections.
  DOVRIN_SCALAR(260, enabled, Enabled, bool, false);
  // 261 tunnel, 262 vrfStatus: child collections.

  DOVRIN_ENTITY(Status);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<VrfConfig> vrfConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<TunnelConfig> tunnelConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<ConfigReq> configReqFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<Status> statusFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<VrfStatus> vrfStatusFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<TunnelStatus> tunnelStatusFactory(Vok::Name name);

}  // namespace Mgmt::Ssh
