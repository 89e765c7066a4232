// Module Console on the attribute log: the state adapter of the console configuration.
#pragma once

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "entity/Console.h"

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_CONSOLE_TYPES(TYPE) \
  TYPE(Mgmt::Console::Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES);

DOVRIN_ATTRLOG_CONSOLE_TYPES(DOVRIN_ATTRLOG_ADAPTER)
