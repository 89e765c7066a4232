// Registry table of the module NetworkUrl: the enumeration before the collection it keys.
#pragma once

#include "entity/NetworkUrl.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_NETWORK_URL_TYPES);

namespace tables {

inline constexpr char const* networkUrlNamespaces[] = {"Mgmt", "NetworkUrl"};
inline constexpr TypeRegistration networkUrlTypes[] = {
    DOVRIN_REGISTRY_TYPES(DOVRIN_NETWORK_URL_TYPES)};
inline constexpr ModuleRegistration networkUrl{"NetworkUrl", networkUrlNamespaces, networkUrlTypes};

}  // namespace tables

}  // namespace Dovrin::registry
