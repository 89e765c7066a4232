// Registry table of the module SessionTimeout: two value types with the same rows and no
// value attribute.
#pragma once

#include "entity/SessionTimeout.h"
#include "registry/Rows.h"

namespace Dovrin::registry {

DOVRIN_REGISTRY_TABLES(DOVRIN_SESSION_TIMEOUT_TYPES);

namespace tables {

inline constexpr char const* sessionTimeoutNamespaces[] = {"Mgmt", "SessionTimeout"};
inline constexpr TypeRegistration sessionTimeoutTypes[] = {
    DOVRIN_REGISTRY_TYPES(DOVRIN_SESSION_TIMEOUT_TYPES)};
inline constexpr ModuleRegistration sessionTimeout{"SessionTimeout", sessionTimeoutNamespaces,
                                                   sessionTimeoutTypes};

}  // namespace tables

}  // namespace Dovrin::registry
