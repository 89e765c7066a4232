// Registry table of the module Console: the console's configuration is made through ConfigIs.
#pragma once

#include "entity/Console.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_CONSOLE_TYPES);

namespace tables {

inline constexpr char const* consoleNamespaces[] = {"Mgmt", "Console"};
inline constexpr TypeRegistration consoleTypes[] = {DOVRIN_REGISTRY_TYPES(DOVRIN_CONSOLE_TYPES)};
inline constexpr ModuleRegistration console{"Console", consoleNamespaces, consoleTypes};

}  // namespace tables

}  // namespace Dovrin::registry
