// Module MgmtDefaults on the attribute log: the state adapter of the management defaults.
#pragma once

#include "attrlog/StateAdapter.h"
#include "entity/MgmtDefaults.h"

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_MGMT_DEFAULTS_TYPES(TYPE) \
  TYPE(Mgmt::Defaults::Config, DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES);

DOVRIN_ATTRLOG_MGMT_DEFAULTS_TYPES(DOVRIN_ATTRLOG_ADAPTER)
