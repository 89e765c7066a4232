// Registry table of the module DovrinSystem: namespace System; the two core-dump enumerations
// are declared inside their entities.
#pragma once

#include "entity/DovrinSystem.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_SYSTEM_TYPES);

namespace tables {

inline constexpr char const* dovrinSystemNamespaces[] = {"System"};
inline constexpr TypeRegistration dovrinSystemTypes[] = {
    DOVRIN_REGISTRY_TYPES(DOVRIN_SYSTEM_TYPES)};
inline constexpr ModuleRegistration dovrinSystem{"DovrinSystem", dovrinSystemNamespaces,
                                                 dovrinSystemTypes};

}  // namespace tables

}  // namespace Dovrin::registry
