// Registry table of the module Console: the console's configuration is made through ConfigIs.
#pragma once

#include "entity/Console.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENTITY(consoleConfig, Mgmt::Console::Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES,
                       .create = &through<&Mgmt::Console::Config::ConfigIs>);

inline constexpr char const* consoleNamespaces[] = {"Mgmt", "Console"};
inline constexpr TypeRegistration consoleTypes[] = {consoleConfig};
inline constexpr ModuleRegistration console{"Console", consoleNamespaces, consoleTypes};

}  // namespace Dovrin::registry::tables
