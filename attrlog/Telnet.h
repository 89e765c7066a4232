// Module Telnet on the attribute log: the state adapters of the Telnet entities.
#pragma once

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "entity/Telnet.h"

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_TELNET_TYPES(TYPE)                             \
  TYPE(Mgmt::Telnet::VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES); \
  TYPE(Mgmt::Telnet::Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES);

DOVRIN_ATTRLOG_TELNET_TYPES(DOVRIN_ATTRLOG_ADAPTER)
