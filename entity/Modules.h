// Every module's entity header, and the types of all modules in start-up order
// (entity/TypeRows.h), for code that walks every type: typed test suites, fuzz targets.
#pragma once

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/SessionTimeout.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"

#define DOVRIN_ALL_TYPES(TYPE)       \
  DOVRIN_SYSTEM_TYPES(TYPE)          \
  DOVRIN_TIME_TYPES(TYPE)            \
  DOVRIN_SESSION_TIMEOUT_TYPES(TYPE) \
  DOVRIN_TELNET_TYPES(TYPE)          \
  DOVRIN_SSH_TYPES(TYPE)             \
  DOVRIN_CONSOLE_TYPES(TYPE)         \
  DOVRIN_NETWORK_URL_TYPES(TYPE)     \
  DOVRIN_MGMT_DEFAULTS_TYPES(TYPE)
