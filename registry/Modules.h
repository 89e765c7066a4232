// The eight modules in start-up order, each with its registry table.
#pragma once

#include "registry/Console.h"
#include "registry/DovrinSystem.h"
#include "registry/MgmtDefaults.h"
#include "registry/NetworkUrl.h"
#include "registry/SessionTimeout.h"
#include "registry/Ssh.h"
#include "registry/Telnet.h"
#include "registry/Time.h"

namespace Dovrin::registry {

inline constexpr ModuleRegistration modules[] = {
    tables::dovrinSystem, tables::time,    tables::sessionTimeout, tables::telnet,
    tables::ssh,          tables::console, tables::networkUrl,     tables::mgmtDefaults,
};

// The initialisation priority of a module's start-up: the loader runs them in module order.
constexpr int startupPriority(std::string_view module) {
  int priority = 1001;
  for (ModuleRegistration const& each : modules) {
    if (each.name == module) return priority;
    ++priority;
  }
  return 0;  // not a module: refused by the attribute
}

}  // namespace Dovrin::registry
