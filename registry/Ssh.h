// Registry table of the module Ssh: five enumerations and two value types ahead of the
// entities; the child types ahead of their owners.
#pragma once

#include "entity/Ssh.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENUMERATION(authenticationMode, Mgmt::Ssh::AuthenticationMode);
DOVRIN_REGISTRY_ENUMERATION(keyType, Mgmt::Ssh::KeyType);
DOVRIN_REGISTRY_ENUMERATION(rekeyUnit, Mgmt::Ssh::RekeyUnit);

DOVRIN_REGISTRY_VALUE(serverPort, Mgmt::Ssh::ServerPort, DOVRIN_SSH_SERVER_PORT_FIELDS);
DOVRIN_REGISTRY_VALUE(knownHost, Mgmt::Ssh::KnownHost, DOVRIN_SSH_KNOWN_HOST_FIELDS);

DOVRIN_REGISTRY_ENUMERATION(logLevel, Mgmt::Ssh::LogLevel);
DOVRIN_REGISTRY_ENUMERATION(permitEmptyPasswords, Mgmt::Ssh::PermitEmptyPasswords);

// clang-format off
DOVRIN_REGISTRY_ENTITY(tunnelConfig, Mgmt::Ssh::TunnelConfig, DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES, .keyedChild = true);
DOVRIN_REGISTRY_ENTITY(tunnelStatus, Mgmt::Ssh::TunnelStatus, DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES, .keyedChild = true);
DOVRIN_REGISTRY_ENTITY(sshVrfConfig, Mgmt::Ssh::VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES, .keyedChild = true);
DOVRIN_REGISTRY_ENTITY(sshVrfStatus, Mgmt::Ssh::VrfStatus, DOVRIN_SSH_VRF_STATUS_ATTRIBUTES, .keyedChild = true);
DOVRIN_REGISTRY_ENTITY(sshConfig, Mgmt::Ssh::Config, DOVRIN_SSH_CONFIG_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(configReq, Mgmt::Ssh::ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(sshStatus, Mgmt::Ssh::Status, DOVRIN_SSH_STATUS_ATTRIBUTES);
// clang-format on

inline constexpr char const* sshNamespaces[] = {"Mgmt", "Ssh"};
inline constexpr TypeRegistration sshTypes[] = {
    authenticationMode,
    keyType,
    rekeyUnit,
    serverPort,
    knownHost,
    logLevel,
    permitEmptyPasswords,
    tunnelConfig,
    tunnelStatus,
    sshVrfConfig,
    sshVrfStatus,
    sshConfig,
    configReq,
    sshStatus,
};
inline constexpr ModuleRegistration ssh{"Ssh", sshNamespaces, sshTypes};

}  // namespace Dovrin::registry::tables
