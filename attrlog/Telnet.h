// Module Telnet on the attribute log: the state adapters of the Telnet entities.
#pragma once

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/Telnet.h"

DOVRIN_TELNET_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
