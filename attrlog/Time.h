// Module Time on the attribute log: the state adapters of the time-zone entities.
#pragma once

#include "attrlog/StateAdapter.h"
#include "entity/Time.h"

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_TIME_TYPES(TYPE)                         \
  TYPE(Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES); \
  TYPE(Time::Zone::Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES);

DOVRIN_ATTRLOG_TIME_TYPES(DOVRIN_ATTRLOG_ADAPTER)
