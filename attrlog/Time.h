// Module Time on the attribute log: the state adapters of the time-zone entities.
#pragma once

#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/Time.h"

DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
