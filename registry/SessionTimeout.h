// Registry table of the module SessionTimeout: two value types with the same rows and no
// value attribute.
#pragma once

#include "entity/SessionTimeout.h"
#include "registry/Rows.h"

namespace Dovrin::registry::tables {

inline constexpr AttrRow timeoutRows[] = {DOVRIN_SESSION_TIMEOUT_FIELDS(DOVRIN_REGISTRY_FIELD)};
DOVRIN_REGISTRY_VALUE(idleSessionTimeout, Mgmt::SessionTimeout::IdleSessionTimeout, timeoutRows);
DOVRIN_REGISTRY_VALUE(successfulLoginTimeout, Mgmt::SessionTimeout::SuccessfulLoginTimeout,
                      timeoutRows);

inline constexpr char const* sessionTimeoutNamespaces[] = {"Mgmt", "SessionTimeout"};
inline constexpr TypeRegistration sessionTimeoutTypes[] = {idleSessionTimeout,
                                                           successfulLoginTimeout};
inline constexpr ModuleRegistration sessionTimeout{"SessionTimeout", sessionTimeoutNamespaces,
                                                   sessionTimeoutTypes};

}  // namespace Dovrin::registry::tables
