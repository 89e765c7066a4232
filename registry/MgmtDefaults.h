// Registry table of the module MgmtDefaults: an enumeration, and the one attribute whose
// setter is virtual. Its registration is the engine's like every other's.
#pragma once

#include "entity/MgmtDefaults.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_MGMT_DEFAULTS_TYPES);

namespace tables {

inline constexpr char const* mgmtDefaultsNamespaces[] = {"Mgmt", "Defaults"};
inline constexpr TypeRegistration mgmtDefaultsTypes[] = {
    DOVRIN_REGISTRY_TYPES(DOVRIN_MGMT_DEFAULTS_TYPES)};
inline constexpr ModuleRegistration mgmtDefaults{"MgmtDefaults", mgmtDefaultsNamespaces,
                                                 mgmtDefaultsTypes};

}  // namespace tables

}  // namespace Dovrin::registry
