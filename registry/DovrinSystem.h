// Registry table of the module DovrinSystem: namespace System; the two core-dump enumerations
// are declared inside their entities.
#pragma once

#include "entity/DovrinSystem.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENUMERATION(serverState, System::ServerState);

DOVRIN_REGISTRY_VALUE(nameServerId, System::NameServerId, DOVRIN_SYSTEM_NAME_SERVER_ID_FIELDS);

// clang-format off
DOVRIN_REGISTRY_ENTITY(hostAddr, System::HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES, .keyedChild = true, .listConstructor = false);
DOVRIN_REGISTRY_ENTITY(netConfig, System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(emailConfig, System::EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(netStatus, System::NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(bannerConfig, System::BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES);
DOVRIN_REGISTRY_NESTED_ENUMERATION(coredumpConfigEnum, System::CoredumpControlConfig::CoredumpConfigEnum);
DOVRIN_REGISTRY_ENTITY(coredumpControlConfig, System::CoredumpControlConfig, DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES, .nested = coredumpConfigEnumNested);
DOVRIN_REGISTRY_NESTED_ENUMERATION(coredumpStatusEnum, System::CoredumpControlStatus::CoredumpStatusEnum);
DOVRIN_REGISTRY_ENTITY(coredumpControlStatus, System::CoredumpControlStatus, DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES, .nested = coredumpStatusEnumNested);
DOVRIN_REGISTRY_ENTITY(traceControlConfig, System::TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES);
// clang-format on

inline constexpr char const* dovrinSystemNamespaces[] = {"System"};
inline constexpr TypeRegistration dovrinSystemTypes[] = {
    serverState,           nameServerId,       hostAddr,     netConfig,
    emailConfig,           netStatus,          bannerConfig, coredumpControlConfig,
    coredumpControlStatus, traceControlConfig,
};
inline constexpr ModuleRegistration dovrinSystem{"DovrinSystem", dovrinSystemNamespaces,
                                                 dovrinSystemTypes};

}  // namespace Dovrin::registry::tables
