// Registry table of the module Ssh: five enumerations and two value types ahead of the
// entities; the child types ahead of their owners.
#pragma once

#include "entity/Ssh.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_VALUE_FACTS(Mgmt::Ssh::ServerPort, true, {"value", "U16"});
DOVRIN_REGISTRY_VALUE_FACTS(Mgmt::Ssh::KnownHost, false, {"host", "Vok::String"},
                            {"type", "Mgmt::Ssh::KeyType"}, {"publicKey", "Vok::String"});

DOVRIN_REGISTRY_TABLES(DOVRIN_SSH_TYPES);

namespace tables {

inline constexpr char const* sshNamespaces[] = {"Mgmt", "Ssh"};
inline constexpr TypeRegistration sshTypes[] = {DOVRIN_REGISTRY_TYPES(DOVRIN_SSH_TYPES)};
inline constexpr ModuleRegistration ssh{"Ssh", sshNamespaces, sshTypes};

}  // namespace tables

}  // namespace Dovrin::registry
