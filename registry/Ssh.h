// Registry table of the module Ssh: five enumerations and two value types ahead of the
// entities; the child types ahead of their owners.
#pragma once

#include "entity/Ssh.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_SSH_TYPES);

namespace tables {

inline constexpr char const* sshNamespaces[] = {"Mgmt", "Ssh"};
inline constexpr TypeRegistration sshTypes[] = {DOVRIN_REGISTRY_TYPES(DOVRIN_SSH_TYPES)};
inline constexpr ModuleRegistration ssh{"Ssh", sshNamespaces, sshTypes};

}  // namespace tables

}  // namespace Dovrin::registry
