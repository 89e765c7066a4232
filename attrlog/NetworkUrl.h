// Module NetworkUrl on the attribute log: the state adapter of the source interfaces of the
// URL protocols.
#pragma once

#include "attrlog/StateAdapter.h"
#include "entity/NetworkUrl.h"

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_NETWORK_URL_TYPES(TYPE) \
  TYPE(Mgmt::NetworkUrl::Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES);

DOVRIN_ATTRLOG_NETWORK_URL_TYPES(DOVRIN_ATTRLOG_ADAPTER)
