// Registry table of the module SessionTimeout: two value types with the same rows and no
// value attribute.
#pragma once

#include "entity/SessionTimeout.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

DOVRIN_REGISTRY_VALUE(idleSessionTimeout, Mgmt::SessionTimeout::IdleSessionTimeout,
                      DOVRIN_SESSION_TIMEOUT_FIELDS);
DOVRIN_REGISTRY_VALUE(successfulLoginTimeout, Mgmt::SessionTimeout::SuccessfulLoginTimeout,
                      DOVRIN_SESSION_TIMEOUT_FIELDS);

inline constexpr char const* sessionTimeoutNamespaces[] = {"Mgmt", "SessionTimeout"};
inline constexpr TypeRegistration sessionTimeoutTypes[] = {idleSessionTimeout,
                                                           successfulLoginTimeout};
inline constexpr ModuleRegistration sessionTimeout{"SessionTimeout", sessionTimeoutNamespaces,
                                                   sessionTimeoutTypes};

}  // namespace Dovrin::registry::tables
