// Registry table of the module Time: the one module that fetches Vok::Entity's descriptor
// before its own.
#pragma once

#include "entity/Time.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_ENTITY(zoneConfig, Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES);
DOVRIN_REGISTRY_ENTITY(zoneStatus, Time::Zone::Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES);

inline constexpr char const* timeNamespaces[] = {"Time", "Zone"};
inline constexpr TypeRegistration timeTypes[] = {zoneConfig, zoneStatus};
inline constexpr ModuleRegistration time{"Time", timeNamespaces, timeTypes,
                                         /*entityDescriptorFirst=*/true};

}  // namespace Dovrin::registry::tables
