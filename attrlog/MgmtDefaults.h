// Module MgmtDefaults on the attribute log: the state adapter of the management defaults.
#pragma once

#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/MgmtDefaults.h"

DOVRIN_MGMT_DEFAULTS_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
