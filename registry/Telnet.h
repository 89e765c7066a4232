// Registry table of the module Telnet: the child type is declared before its owner.
#pragma once

#include "entity/Telnet.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

// clang-format off
DOVRIN_REGISTRY_ENTITY(telnetVrfConfig, Mgmt::Telnet::VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES, .keyedChild = true);
DOVRIN_REGISTRY_ENTITY(telnetConfig, Mgmt::Telnet::Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES);
// clang-format on

inline constexpr char const* telnetNamespaces[] = {"Mgmt", "Telnet"};
inline constexpr TypeRegistration telnetTypes[] = {telnetVrfConfig, telnetConfig};
inline constexpr ModuleRegistration telnet{"Telnet", telnetNamespaces, telnetTypes};

}  // namespace Dovrin::registry::tables
