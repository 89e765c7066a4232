// Registry table of the module NetworkUrl: the enumeration before the collection it keys.
#pragma once

#include "entity/NetworkUrl.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENUMERATION(protocol, Mgmt::NetworkUrl::Protocol);
DOVRIN_REGISTRY_ENTITY(networkUrlConfig, Mgmt::NetworkUrl::Config,
                       DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES);

inline constexpr char const* networkUrlNamespaces[] = {"Mgmt", "NetworkUrl"};
inline constexpr TypeRegistration networkUrlTypes[] = {protocol, networkUrlConfig};
inline constexpr ModuleRegistration networkUrl{"NetworkUrl", networkUrlNamespaces, networkUrlTypes};

}  // namespace Dovrin::registry::tables
