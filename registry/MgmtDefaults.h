// Registry table of the module MgmtDefaults: an enumeration, and the one attribute whose
// setter is virtual. Its registration is the engine's like every other's.
#pragma once

#include "entity/MgmtDefaults.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENUMERATION(hashAlgorithm, Mgmt::Defaults::HashAlgorithm);
DOVRIN_REGISTRY_ENTITY(defaultsConfig, Mgmt::Defaults::Config,
                       DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES);

inline constexpr char const* mgmtDefaultsNamespaces[] = {"Mgmt", "Defaults"};
inline constexpr TypeRegistration mgmtDefaultsTypes[] = {hashAlgorithm, defaultsConfig};
inline constexpr ModuleRegistration mgmtDefaults{"MgmtDefaults", mgmtDefaultsNamespaces,
                                                 mgmtDefaultsTypes};

}  // namespace Dovrin::registry::tables
