// Registry table of the module Telnet: the child type is declared before its owner.
#pragma once

#include "entity/Telnet.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_TELNET_TYPES);

namespace tables {

inline constexpr char const* telnetNamespaces[] = {"Mgmt", "Telnet"};
inline constexpr TypeRegistration telnetTypes[] = {DOVRIN_REGISTRY_TYPES(DOVRIN_TELNET_TYPES)};
inline constexpr ModuleRegistration telnet{"Telnet", telnetNamespaces, telnetTypes};

}  // namespace tables

}  // namespace Dovrin::registry
