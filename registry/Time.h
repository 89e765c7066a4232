// Registry table of the module Time: the one module that fetches Vok::Entity's descriptor
// before its own.
#pragma once

#include "entity/Time.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_TIME_TYPES);

namespace tables {

inline constexpr char const* timeNamespaces[] = {"Time", "Zone"};
inline constexpr TypeRegistration timeTypes[] = {DOVRIN_REGISTRY_TYPES(DOVRIN_TIME_TYPES)};
inline constexpr ModuleRegistration time{"Time", timeNamespaces, timeTypes,
                                         /*entityDescriptorFirst=*/true};

}  // namespace tables

}  // namespace Dovrin::registry
